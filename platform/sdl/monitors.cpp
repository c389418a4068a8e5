// Which monitor the game is on, and that monitor as it is now. Every
// question about a monitor (the exact mode, the desktop's mode, the usable
// area, where a fullscreen window goes) is asked of this one monitor.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/common/backend.h"
#include "platform/sdl/output_scale.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/video_start.h"

namespace plat {
namespace sdl {
namespace {

long long Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both{};
  return SDL_IntersectRect(&a, &b, &both) ? static_cast<long long>(both.w) * both.h : 0;
}

// How far apart two rectangles lie, across and down; 0 when they touch.
long long Gap(const SDL_Rect& a, const SDL_Rect& b) {
  const long long across = std::max({0, a.x - (b.x + b.w), b.x - (a.x + a.w)});
  const long long down = std::max({0, a.y - (b.y + b.h), b.y - (a.y + a.h)});
  return across + down;
}

// SDL's number for the monitor at `bounds`: the display SDL read at the
// same top left (a mode change keeps a monitor's top left), else the one
// SDL saw most of it in; -1 for a monitor SDL does not know.
int SdlDisplayAt(const SDL_Rect& bounds) {
  int best = -1;
  long long most = 0;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect seen{};
    if (SDL_GetDisplayBounds(i, &seen) != 0) continue;
    if (seen.x == bounds.x && seen.y == bounds.y) return i;
    const long long overlap = Overlap(seen, bounds);
    if (overlap > most) {
      most = overlap;
      best = i;
    }
  }
  return best;
}

// The monitors lit now: as the X server tells them where it can be asked,
// else as SDL read them.
std::vector<Monitor> MonitorsNow() {
  std::vector<Monitor> monitors;
  std::vector<ServerMonitor> server;
  if (ServerMonitors(&server)) {
    SDL_Rect work{};
    const bool published = ServerWorkArea(&work);
    for (const ServerMonitor& s : server) {
      Monitor m;
      m.bounds = s.bounds;
      m.display = SdlDisplayAt(s.bounds);
      if (m.display < 0 || SDL_GetDesktopDisplayMode(m.display, &m.mode) != 0)
        m.mode = SDL_DisplayMode{SDL_PIXELFORMAT_RGB888, 0, 0, 0, nullptr};
      m.mode.w = s.bounds.w;
      m.mode.h = s.bounds.h;
      m.mode.refresh_rate = s.refresh;
      if (!published || !SDL_IntersectRect(&m.bounds, &work, &m.usable)) m.usable = m.bounds;
      monitors.push_back(m);
    }
    return monitors;
  }
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    Monitor m;
    m.display = i;
    if (SDL_GetDisplayBounds(i, &m.bounds) != 0 || m.bounds.w <= 0 || m.bounds.h <= 0 ||
        SDL_GetDesktopDisplayMode(i, &m.mode) != 0 || m.mode.w <= 0 || m.mode.h <= 0)
      continue;
    if (SDL_GetDisplayUsableBounds(i, &m.usable) != 0 || m.usable.w <= 0 || m.usable.h <= 0) m.usable = m.bounds;
    monitors.push_back(m);
  }
  return monitors;
}

}  // namespace

bool MonitorAt(const SDL_Rect& area, Monitor* out) {
  SDL_ClearError();
  const std::vector<Monitor> monitors = MonitorsNow();
  if (monitors.empty()) return FailSdl("the desktop has no monitor the game can tell");
  const Monitor* best = &monitors.front();
  long long most = 0, nearest = LLONG_MAX;
  for (const Monitor& m : monitors) {
    const long long overlap = Overlap(m.bounds, area);
    if (overlap > most) {
      most = overlap;
      best = &m;
    } else if (most == 0 && Gap(m.bounds, area) < nearest) {
      nearest = Gap(m.bounds, area);
      best = &m;
    }
  }
  *out = *best;
  return true;
}

SDL_Rect PlaceOf(SDL_Window* window) {
  SDL_Rect place{};
  SDL_GetWindowPosition(window, &place.x, &place.y);
  // A fullscreen window's size may be the one of a mode its monitor has
  // left; its top left stays the monitor's.
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
    place.w = place.h = 1;
  } else {
    SDL_GetWindowSize(window, &place.w, &place.h);
  }
  return place;
}

bool GameMonitor(Monitor* out) {
  SDL_Rect place = S().lastPlace;
  const WindowHandle newest = S().windows.Newest();
  if (SDL_Window* window = newest ? SdlWindowOf(newest) : nullptr) place = PlaceOf(window);
  return MonitorAt(place, out);
}

}  // namespace sdl

namespace {
// The height of the title bar libdecor's cairo plugin draws, in points.
constexpr int kLibdecorTitleHeight = 24;
}  // namespace

bool backend::WorkArea(Rect* area) {
  sdl::Monitor monitor;
  if (!sdl::GameMonitor(&monitor)) return false;
  SDL_Rect r = monitor.usable;
  // libdecor's title bar lies within the window's place, and SDL cannot
  // tell its size: room is left for it, so that the window's bottom edge
  // (and the status line) stays on the output.
  if (sdl::FramedByLibdecor()) {
    r.y += kLibdecorTitleHeight;
    r.h -= kLibdecorTitleHeight;
  }
  area->left = sdl::ToPixels(r.x);
  area->top = sdl::ToPixels(r.y);
  area->right = sdl::ToPixels(r.x + r.w);
  area->bottom = sdl::ToPixels(r.y + r.h);
  return true;
}

}  // namespace plat
