#include "game/view.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFovY = 45.0;
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 600;

double TanHalfDegrees(double degrees) { return std::tan(degrees * kPi / 360.0); }

// How wide the board looks from the camera: the largest |x| / depth of
// any tile's corner, at every tilt the camera can take (the arrow keys'
// 20 to 90 degrees; 50 at start, 90 in the flat view), 3 units from the
// board's centre. The cells lie as the board lays them out; each tile is
// a hexagon 0.26 wide and 0.3 deep.
double BoardTanHalfWidth() {
  constexpr int kRows = 9;
  constexpr double kRow0Z = -0.90000004, kRowStep = 0.22500001, kPitch = 0.26;
  constexpr double kCornerX[6] = {0.13, 0.13, 0, -0.13, -0.13, 0};
  constexpr double kCornerZ[6] = {0.075, -0.075, -0.15, -0.075, 0.075, 0.15};
  constexpr double kCameraDistance = 3;
  double widest = 0;
  for (int tilt = 20; tilt <= 90; ++tilt) {
    const double c = std::cos(tilt * kPi / 180.0);
    for (int r = 0; r < kRows; ++r) {
      const int length = 9 - std::abs(r - 4);
      const double z = kRow0Z + r * kRowStep;
      const double lastX = (length - 1) * kPitch / 2;
      for (int k = 0; k < 6; ++k) {
        // Rotated about x by the tilt: x stays, z goes into depth.
        const double depth = kCameraDistance - (z + kCornerZ[k]) * c;
        widest = std::max(widest, (lastX + kCornerX[k]) / depth);
      }
    }
  }
  // A hair of room, for the outline drawn over the tiles' rims.
  return widest * 1.02;
}

// tan(fov / 2) and the aspect for the viewport.
double TanHalfFovY(int width, int height, double* aspect) {
  if (height == 0) height = 1;
  *aspect = static_cast<double>(width) / static_cast<double>(height);
  static const double kNeeded = BoardTanHalfWidth();
  static const double kTan45 = TanHalfDegrees(kFovY);
  if (*aspect <= 0 || kNeeded <= kTan45 * *aspect) return kTan45;
  return kNeeded / *aspect;
}

}  // namespace

double ViewFieldOfViewY(int width, int height) {
  double aspect = 0;
  const double t = TanHalfFovY(width, height, &aspect);
  if (t == TanHalfDegrees(kFovY)) return kFovY;
  return std::atan(t) * 360.0 / kPi;
}

void PointerScale(std::uint32_t width, std::uint32_t height, float* scaleX, float* scaleZ) {
  *scaleX = 1.0f;
  *scaleZ = 1.0f;
  if (width == 0 || height == 0) return;
  double aspect = 0;
  const double grow = TanHalfFovY(static_cast<int>(width), static_cast<int>(height), &aspect) /
                      TanHalfDegrees(kFovY);
  // The share of the design's width this viewport shows, in whole-number
  // products so that 640:600 in any size gives exactly 1.
  const double across = static_cast<double>(std::uint64_t{width} * kDesignHeight) /
                        static_cast<double>(std::uint64_t{height} * kDesignWidth);
  *scaleX = static_cast<float>(grow * across);
  *scaleZ = static_cast<float>(grow);
}
