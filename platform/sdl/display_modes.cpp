// The fullscreen display modes on SDL2: the game's own mode where its
// monitor has it, else the monitor's mode of now, and the mode given back.
#include "platform/common/backend.h"
#include "platform/sdl/output_scale.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/video_start.h"

namespace plat {

using namespace sdl;

namespace backend {

bool ChangeDisplayMode(const DisplayMode* mode) {
  if (!EnsureVideo()) return false;
  State& s = S();
  if (!mode) {
    s.haveFullscreenMode = false;
    s.desktopFullscreen = false;
    for (const auto& w : s.windows) {
      if (SDL_GetWindowFlags(w.second.window) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(w.second.window, 0);
        // Without a window manager SDL may keep the fullscreen size.
        const WindowRec* rec = FindWindow(w.first);
        SDL_SetWindowSize(w.second.window, ToPoints(rec->width), ToPoints(rec->height));
      }
    }
    // SDL gives back the desktop mode it read when video started; the
    // monitor gets the one it had when F1 came.
    SetServerMode(s.modeBefore);
    s.modeBefore = ServerMode{};
    return true;
  }
  // A compositor shows fullscreen windows at the output's own size, and
  // SDL's modes of other sizes there are its own enlargements.
  if (OnWayland()) return Fail("Wayland shows fullscreen at the output's own size, in no other mode");
  Monitor monitor;
  if (!GameMonitor(&monitor)) return false;
  if (monitor.display < 0) return Fail("the game's monitor came after the game started: its modes are unknown");
  // SDL takes the nearest mode without complaint; only an exact one will do.
  SDL_DisplayMode want{};
  want.w = mode->width;
  want.h = mode->height;
  SDL_DisplayMode closest{};
  const std::string wanted = std::to_string(mode->width) + "x" + std::to_string(mode->height);
  if (!SDL_GetClosestDisplayMode(monitor.display, &want, &closest))
    return FailSdl("the display has no mode of " + wanted + " or larger");
  if (closest.w != mode->width || closest.h != mode->height)
    return Fail("the display has no " + wanted + " mode; the closest is " + std::to_string(closest.w) +
                "x" + std::to_string(closest.h));
  if (mode->bitsPerPixel && static_cast<int>(SDL_BYTESPERPIXEL(closest.format)) * 8 != mode->bitsPerPixel)
    return Fail("the display's " + wanted + " mode has " +
                std::to_string(SDL_BYTESPERPIXEL(closest.format) * 8) + " bits per pixel, not " +
                std::to_string(mode->bitsPerPixel));
  if (!ServerModeAt(monitor.bounds, &s.modeBefore)) s.modeBefore = ServerMode{};
  s.fullscreenMonitor = monitor;
  s.fullscreenMode = closest;
  s.haveFullscreenMode = true;
  s.desktopFullscreen = false;
  return true;
}

bool UseDesktopDisplayMode(DisplayMode* desktop) {
  if (!EnsureVideo()) return false;
  State& s = S();
  if (s.exactFullscreenOnly)
    return Fail("fullscreen is taken only in the game's own mode (TESSAROK_FULLSCREEN=exact)");
  const int displays = SDL_GetNumVideoDisplays();
  if (displays < 1) return FailSdl("the desktop has no display to be fullscreen on");
  Monitor monitor;
  if (!GameMonitor(&monitor)) return false;
  desktop->width = ToPixels(monitor.mode.w);
  desktop->height = ToPixels(monitor.mode.h);
  desktop->bitsPerPixel = static_cast<int>(SDL_BYTESPERPIXEL(monitor.mode.format)) * 8;
  s.haveFullscreenMode = false;
  s.desktopFullscreen = true;
  s.fullscreenMonitor = monitor;
  return true;
}

}  // namespace backend
}  // namespace plat
