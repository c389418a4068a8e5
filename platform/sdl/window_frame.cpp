// The frame a window manager puts round a framed window, and a window kept
// inside the usable area with it.
#include <algorithm>

#include "platform/sdl/sdl_internal.h"
// After our own headers: Xlib's macros (None, Status) would clash with them.
#include "platform/sdl/x11_access.h"
#include "platform/sdl/x11_window_manager.h"

namespace plat::sdl {
namespace {

// The frame a window manager put round the window, as it tells it on the
// window (SDL learns it only from later events). False without one.
bool FrameExtents(SDL_Window* w, int* top, int* left, int* bottom, int* right) {
  Display* display = nullptr;
  Window xWindow = 0;
  long frame[4] = {};
  if (!X11WindowOf(w, &display, &xWindow) || !PublishedFrame(display, xWindow, frame)) return false;
  *left = static_cast<int>(frame[0]);
  *right = static_cast<int>(frame[1]);
  *top = static_cast<int>(frame[2]);
  *bottom = static_cast<int>(frame[3]);
  return true;
}

}  // namespace

void KeepFrameInside(SDL_Window* w, const SDL_Rect& usable) {
  const Uint32 flags = SDL_GetWindowFlags(w);
  int top = 0, left = 0, bottom = 0, right = 0;
  if ((flags & SDL_WINDOW_FULLSCREEN) || !(flags & SDL_WINDOW_RESIZABLE) ||
      !FrameExtents(w, &top, &left, &bottom, &right))
    return;
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w, &cw, &ch);
  const int roomW = usable.w - left - right, roomH = usable.h - top - bottom;
  if (cw <= 0 || ch <= 0 || roomW <= 0 || roomH <= 0 || (cw <= roomW && ch <= roomH)) return;
  const double scale = std::min(static_cast<double>(roomW) / cw, static_cast<double>(roomH) / ch);
  const int nw = std::max(1, static_cast<int>(cw * scale)), nh = std::max(1, static_cast<int>(ch * scale));
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(w, &minW, &minH);
  if (minW > nw || minH > nh) SDL_SetWindowMinimumSize(w, std::min(minW, nw), std::min(minH, nh));
  SDL_SetWindowSize(w, nw, nh);
}

}  // namespace plat::sdl
