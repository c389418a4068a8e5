// The monitors as they are now: SDL's numbering and modes, with the places
// and sizes the X server tells now where it can be asked.
#include "platform/sdl/sdl_internal.h"

namespace plat::sdl {
namespace {

long long Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both{};
  return SDL_IntersectRect(&a, &b, &both) ? static_cast<long long>(both.w) * both.h : 0;
}

// The server's monitor that SDL's display is: the one at the same top left
// (a mode change keeps a monitor's top left), else the one that has most
// of where SDL last saw it.
const ServerMonitor* SameMonitor(const std::vector<ServerMonitor>& server, const SDL_Rect& seen) {
  const ServerMonitor* best = nullptr;
  long long most = 0;
  for (const ServerMonitor& m : server) {
    if (m.bounds.x == seen.x && m.bounds.y == seen.y) return &m;
    const long long overlap = Overlap(m.bounds, seen);
    if (overlap > most) {
      most = overlap;
      best = &m;
    }
  }
  return best;
}

}  // namespace

bool MonitorNow(int display, Monitor* out) {
  Monitor m;
  m.display = display;
  SDL_ClearError();
  if (SDL_GetDisplayBounds(display, &m.bounds) != 0 || m.bounds.w <= 0 || m.bounds.h <= 0)
    return FailSdl("the size of display " + std::to_string(display) + " is unknown");
  if (SDL_GetDesktopDisplayMode(display, &m.mode) != 0 || m.mode.w <= 0 || m.mode.h <= 0)
    return FailSdl("the desktop's mode of display " + std::to_string(display) + " is unknown");
  if (SDL_GetDisplayUsableBounds(display, &m.usable) != 0 || m.usable.w <= 0 || m.usable.h <= 0)
    m.usable = m.bounds;
  std::vector<ServerMonitor> server;
  if (ServerMonitors(&server)) {
    if (const ServerMonitor* now = SameMonitor(server, m.bounds)) {
      m.bounds = now->bounds;
      m.mode.w = now->bounds.w;
      m.mode.h = now->bounds.h;
      m.mode.refresh_rate = now->refresh;
      SDL_Rect work{};
      if (!ServerWorkArea(&work) || !SDL_IntersectRect(&m.bounds, &work, &m.usable)) m.usable = m.bounds;
    }
  }
  *out = m;
  return true;
}

}  // namespace plat::sdl
