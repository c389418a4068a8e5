#include "game/view.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFovY = 45.0;

double TanHalfDegrees(double degrees) { return std::tan(degrees * kPi / 360.0); }

// How much wider than 640:600 the viewport is: width:height against
// 640:600, from whole-number products, so that 640:600 in any size gives
// exactly 1. 0 for a viewport with no width or height.
double Across(std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) return 0;
  return static_cast<double>(width * kViewDesignHeight) /
         static_cast<double>(height * kViewDesignWidth);
}

// tan(fov / 2): 45 degrees down to the shape of 640:600; below it the
// horizontal view stays that of 640:600 (tan 22.5 degrees times 640 / 600)
// and the vertical one grows by as much as the shape is narrower. Every
// camera angle the game reaches shows its whole board at 640x600, so it
// does in every narrower shape too.
double TanHalfFovY(int width, int height) {
  static const double kTan45 = TanHalfDegrees(kFovY);
  if (height <= 0) height = 1;
  if (width <= 0) return kTan45;
  const double across = Across(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
  return across >= 1 ? kTan45 : kTan45 / across;
}

}  // namespace

double ViewFieldOfViewY(int width, int height) {
  const double t = TanHalfFovY(width, height);
  if (t == TanHalfDegrees(kFovY)) return kFovY;
  return std::atan(t) * 360.0 / kPi;
}

void PointerScale(std::uint32_t width, std::uint32_t height, float* scaleX, float* scaleZ) {
  *scaleX = 1.0f;
  *scaleZ = 1.0f;
  const double across = Across(width, height);
  if (across == 0) return;
  // A wider viewport shows more of the plane to the sides, a narrower one
  // more above and below; the other direction is that of 640x600.
  if (across >= 1)
    *scaleX = static_cast<float>(across);
  else
    *scaleZ = static_cast<float>(1 / across);
}
