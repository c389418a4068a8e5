// Writes the board's cells, where the game lays them out, as awk for the
// end-to-end harness: its clicks and its samples of the flat view go where
// the game's cells are. Made at build time from game/board_geometry.h.
//   tessarok_board_awk OUT
// OUT holds a BEGIN block with ROWS, MIDDLE, REACH_X, REACH_Z (the pointer's
// reach on the board plane), ROWLEN[r], CELLZ[r] and CELLX[r, c], and the
// function rowlen(r).
#include <cstdio>

#include "game/board_geometry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  using namespace geometry;
  std::fprintf(out, "# Made from game/board_geometry.h by tessarok_board_awk.\nBEGIN {\n");
  std::fprintf(out, "  ROWS = %u; MIDDLE = %u\n", kRows, kMiddleRow);
  std::fprintf(out, "  REACH_X = %.9g; REACH_Z = %.9g\n", kPointerReachX, kPointerReachZ);
  // The same float sums as the board's layout.
  float z = kRow0Z, firstX = kRow0FirstX;
  for (unsigned r = 0; r < kRows; ++r) {
    std::fprintf(out, "  ROWLEN[%u] = %u; CELLZ[%u] = %.9g\n", r, kRowLength[r], r, z);
    float x = firstX;
    for (unsigned c = 0; c < kRowLength[r]; ++c) {
      std::fprintf(out, "  CELLX[%u, %u] = %.9g\n", r, c, x);
      x += kPitch;
    }
    z += kRowStep;
    firstX += r < kMiddleRow ? -kHalfPitch : kHalfPitch;
  }
  std::fprintf(out, "}\nfunction rowlen(r) { return ROWLEN[r] }\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
