// The scale of window points to the drawable's pixels (output_scale.h).
#include "platform/sdl/output_scale.h"

#include <cmath>

#include "platform/sdl/video_start.h"

namespace plat::sdl {
namespace {

// The largest scale compositors offer is 4; more is a reading gone wrong.
constexpr double kLargestScale = 8.0;

double g_scale = 1.0;

bool Plausible(double scale) { return std::isfinite(scale) && scale >= 1.0 && scale <= kLargestScale; }

}  // namespace

void ReadOutputScale() {
  g_scale = 1.0;
  if (!OnWayland()) return;
  SDL_DisplayMode logical{}, native{};
  if (SDL_GetDesktopDisplayMode(0, &logical) != 0 || SDL_GetDisplayMode(0, 0, &native) != 0 || logical.w <= 0)
    return;
  const double scale = static_cast<double>(native.w) / logical.w;
  if (Plausible(scale)) g_scale = scale;
}

double OutputScale() { return g_scale; }

int ToPoints(int pixels) { return g_scale == 1.0 ? pixels : static_cast<int>(std::lround(pixels / g_scale)); }
int ToPixels(int points) { return g_scale == 1.0 ? points : static_cast<int>(std::lround(points * g_scale)); }

bool TakeScaleOf(SDL_Window* window) {
  if (!OnWayland() || !window) return false;
  int points = 0, pixels = 0, unused = 0;
  SDL_GetWindowSize(window, &points, &unused);
  SDL_GetWindowSizeInPixels(window, &pixels, &unused);
  if (points <= 0 || pixels <= 0) return false;
  const double scale = static_cast<double>(pixels) / points;
  // A drawable is a whole number of pixels: its ratio to the window's
  // points is the scale to within one pixel.
  if (!Plausible(scale) || std::fabs(scale - g_scale) * points < 1.0) return false;
  g_scale = scale;
  return true;
}

void PixelSizeOf(SDL_Window* window, int* width, int* height) { SDL_GetWindowSizeInPixels(window, width, height); }

void PointToPixels(SDL_Window* window, int* x, int* y) {
  if (g_scale == 1.0 || !window) return;
  int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window, &points, &pointsHigh);
  SDL_GetWindowSizeInPixels(window, &pixels, &pixelsHigh);
  if (points <= 0 || pointsHigh <= 0) return;
  // The first pixel of the point: SDL has already cut the compositor's
  // position to whole points.
  *x = static_cast<int>(static_cast<long long>(*x) * pixels / points);
  *y = static_cast<int>(static_cast<long long>(*y) * pixelsHigh / pointsHigh);
}

}  // namespace plat::sdl
