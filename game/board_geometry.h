#pragma once

// The board's geometry, written once for the rules, the drawing, the tests
// and the benchmarks. Units are those of the board plane (y = 0): x to the
// right, z towards the viewer of the default camera. Row 0 is the far edge,
// row 8 the near one; a row's cells run from left to right.
//
// Every value here is a float the game computes with; where one is written
// as a product or a quotient, the static_asserts below show it has the
// exact bits the layout, the pointer and the pictures are tuned to, and
// where a value must be written out, its comment says why.
namespace geometry {

inline constexpr unsigned kRows = 9;
// The longest row: the rows widen towards it and narrow after it.
inline constexpr unsigned kMiddleRow = 4;
inline constexpr unsigned kRowLength[kRows] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
inline constexpr unsigned kCells = 61;

// Cell centres lie kPitch apart along a row and kRowStep apart from row to
// row; each row towards the middle starts half a pitch further left, each
// after it half a pitch further right.
inline constexpr float kPitch = 0.26f;
inline constexpr float kHalfPitch = kPitch / 2;
inline constexpr float kRow0FirstX = -2 * kPitch;
// Both written out to keep their exact bits: each is one float step beyond
// the nearest float to -0.9 and to 0.225 (-0.9f and 0.225f would be
// -0.89999998 and 0.22499999), and every row's z is the float sum of them.
inline constexpr float kRow0Z = -0.90000004f;
inline constexpr float kRowStep = 0.22500001f;

// A tile is a flat hexagon with its corners to the far and the near side:
// kHalfPitch to either side of its centre, kTileCorner to its far and near
// corners, its side corners half that towards them, and its centre kTileDip
// below its rim.
inline constexpr float kTileCorner = 0.15f;
inline constexpr float kTileSideCorner = kTileCorner / 2;
inline constexpr float kTileDip = 0.05f;

// Window pixels to the board plane, at a fixed scale whatever the camera:
// the window's left and right edges are x = -+kPointerReachX, its top and
// bottom edges z = -+kPointerReachZ.
inline constexpr float kPointerReachX = 1.4f;
inline constexpr float kPointerReachZ = 1.1f;
// The hit area reaches kHitMargin beyond the centres of the first and last
// rows and is cut into kRows rows of equal height; a row's cells are kPitch
// wide from its left end.
inline constexpr float kHitMargin = 0.15f;
inline constexpr float kPerRow = 1.0f / kRows;
inline constexpr float kPerPitch = 1.0f / kPitch;

namespace detail {
constexpr unsigned Sum(const unsigned (&lengths)[kRows]) {
  unsigned n = 0;
  for (unsigned length : lengths) n += length;
  return n;
}
}  // namespace detail
static_assert(detail::Sum(kRowLength) == kCells);
static_assert(kRowLength[kMiddleRow] == kRows);
// The values the sums and quotients above must come to, bit for bit.
static_assert(kHalfPitch == 0.13f);
static_assert(kRow0FirstX == -0.52f);
static_assert(kTileSideCorner == 0.075f);
static_assert(kPerRow == 0.11111111f);
static_assert(kPerPitch == 3.846154f);
static_assert(kRow0Z != -0.9f && kRowStep != 0.225f);

}  // namespace geometry
