// Windows and the cursor on SDL2: made for their monitor, shown within it,
// following it when its mode changes.
#include <algorithm>
#include <cstdlib>

#include "platform/common/backend.h"
#include "platform/sdl/kept_window.h"
#include "platform/sdl/output_scale.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/video_start.h"

namespace plat {
namespace sdl {

SDL_Window* SdlWindowOf(WindowHandle window) {
  SdlWindowRec* w = S().windows.Find(window);
  return w ? w->window : nullptr;
}

WindowHandle WindowForSdlId(Uint32 id, bool fallBackToNewest) {
  for (const auto& w : S().windows)
    if (w.second.window && SDL_GetWindowID(w.second.window) == id) return w.first;
  return fallBackToNewest ? S().windows.Newest() : 0;
}

SDL_Window* MakeSdlWindow(const WindowRec& record) {
  SDL_ClearError();  // what SDL says if this fails is about this window
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  // On Wayland the drawable has the output's own pixels, not the
  // compositor's enlargement of one at a point a pixel (blurry).
  if (OnWayland()) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  // SDL places and sizes windows in points, and the monitors it tells of
  // are in points too.
  int x = ToPoints(record.x), y = ToPoints(record.y), width = ToPoints(record.width),
      height = ToPoints(record.height);
  const Monitor& fullscreen = S().fullscreenMonitor;
  if (record.style & kStylePopup) {
    flags |= SDL_WINDOW_BORDERLESS;
    if (S().haveFullscreenMode || S().desktopFullscreen) {
      // Made on the monitor it is to cover: SDL sets the mode of, and the
      // window manager (or, without one, SDL) keeps the window over, the
      // monitor that holds it.
      x = fullscreen.bounds.x;
      y = fullscreen.bounds.y;
    }
    if (S().haveFullscreenMode) {
      flags |= SDL_WINDOW_FULLSCREEN;
    } else if (S().desktopFullscreen) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      // SDL sizes a fullscreen window as it is shown by the desktop mode it
      // read when video started, which a mode change since has made wrong,
      // and then believes that size whatever the window has. Made at that
      // size, the window leaves SDL nothing to change; ShowWindow gives it
      // the monitor's size of now, which SDL then learns from the server.
      SDL_DisplayMode started{};
      if (fullscreen.display >= 0 && SDL_GetDesktopDisplayMode(fullscreen.display, &started) == 0 &&
          started.w > 0 && started.h > 0) {
        width = started.w;
        height = started.h;
      }
    }
  } else {
    if ((record.style & kStyleOverlappedWindow) == kStyleOverlappedWindow) flags |= SDL_WINDOW_RESIZABLE;
    // Placed from the top left of the game's monitor: F1 back from
    // fullscreen brings the window to the monitor the game was on.
    Monitor monitor;
    if (GameMonitor(&monitor)) {
      x += monitor.bounds.x;
      y += monitor.bounds.y;
    }
  }
  SDL_Window* window = SDL_CreateWindow(record.title.c_str(), x, y, width, height, flags);
  // The output SDL made it on may scale otherwise than the one read as
  // video started: the window keeps the pixels it was asked for.
  if (window && !(flags & SDL_WINDOW_FULLSCREEN_DESKTOP) && TakeScaleOf(window))
    SDL_SetWindowSize(window, ToPoints(record.width), ToPoints(record.height));
  if (window && (flags & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowDisplayMode(window, &S().fullscreenMode);
  if (window && record.minWidth > 0)
    SDL_SetWindowMinimumSize(window, ToPoints(record.minWidth), ToPoints(record.minHeight));
  return window;
}

void FollowMonitors() {
  const bool managed = ServerHasWindowManager();
  for (auto& entry : S().windows) {
    SdlWindowRec& rec = entry.second;
    rec.refreshHz = -1;
    const Uint32 flags = rec.window ? SDL_GetWindowFlags(rec.window) : 0;
    if (!(flags & SDL_WINDOW_SHOWN)) continue;
    Monitor monitor;
    if (!MonitorAt(PlaceOf(rec.window), &monitor)) continue;
    if ((flags & SDL_WINDOW_FULLSCREEN) && !managed) PlaceServerWindow(rec.window, monitor.bounds);
    if (SDL_RectEquals(&monitor.bounds, &rec.monitorSeen)) continue;
    rec.monitorSeen = monitor.bounds;
    plat::Post({entry.first, Msg::DisplayChange,
                static_cast<WParam>(SDL_BYTESPERPIXEL(monitor.mode.format) * 8),
                MakeLParam(static_cast<unsigned>(monitor.mode.w), static_cast<unsigned>(monitor.mode.h))});
  }
}

}  // namespace sdl

using namespace sdl;

namespace backend {

bool MakeWindow(WindowHandle window, const WindowRec& record) {
  SdlWindowRec rec;
  if (TakeKeptWindow(record, &rec)) {
    S().windows.Insert(window, rec);
    return true;
  }
  // Made at once for the pixel format the game asks for, so that setting it
  // later only checks. A display with no such visual still gets a window,
  // with SDL's defaults; setting the format then tries again, and says so
  // if it cannot.
  if (MakeWindowFor(record, PixelFormat{}, rec) < 0) {
    SDL_GL_ResetAttributes();
    rec.window = MakeSdlWindow(record);
    if (!rec.window) return FailSdl("the window could not be made");
  }
  WatchServerMonitors(rec.window);
  S().windows.Insert(window, rec);
  return true;
}

void SetMinimumSize(WindowHandle window, int width, int height) {
  SDL_SetWindowMinimumSize(SdlWindowOf(window), ToPoints(width), ToPoints(height));
}

void DropWindow(WindowHandle window) {
  SDL_Window* w = SdlWindowOf(window);
  // F1 makes the next window on the monitor this one was on.
  S().lastPlace = PlaceOf(w);
  if (CurrentContextOf(window)) SDL_GL_MakeCurrent(w, nullptr);
  if (!KeepWindow(*S().windows.Find(window))) SDL_DestroyWindow(w);
  S().windows.Erase(window);
}

void ShowWindow(WindowHandle window, int* width, int* height) {
  SdlWindowRec& rec = *S().windows.Find(window);
  SDL_Window* w = rec.window;
  SDL_ShowWindow(w);
  // SDL 2.26 passes a Wayland window's minimum on only once it is shown:
  // libdecor makes the frame that takes it as the window is shown, and
  // before, libdecor's own minimum (128x80) stands.
  if (OnWayland()) {
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(w, &minW, &minH);
    if (minW > 0 && minH > 0) SDL_SetWindowMinimumSize(w, minW, minH);
  }
  const bool desktop = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  Monitor monitor;
  if (!MonitorAt(PlaceOf(w), &monitor)) {
    PixelSizeOf(w, width, height);
    return;
  }
  rec.monitorSeen = monitor.bounds;
  if (desktop) {
    // It covers the monitor as it is now: the window manager sees to that,
    // or else we do.
    if (!ServerHasWindowManager()) PlaceServerWindow(w, monitor.bounds);
    *width = ToPixels(monitor.bounds.w);
    *height = ToPixels(monitor.bounds.h);
    return;
  }
  KeepFrameInside(w, monitor.usable);
  PixelSizeOf(w, width, height);
}

bool SizeWindow(WindowHandle window, int* width, int* height) {
  SDL_Window* w = SdlWindowOf(window);
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) return Fail("a fullscreen window keeps its size");
  const int pointsW = ToPoints(*width), pointsH = ToPoints(*height);
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(w, &minW, &minH);
  if (minW > pointsW || minH > pointsH)
    SDL_SetWindowMinimumSize(w, std::min(minW, pointsW), std::min(minH, pointsH));
  SDL_SetWindowSize(w, pointsW, pointsH);
  Monitor monitor;
  if (MonitorAt(PlaceOf(w), &monitor)) KeepFrameInside(w, monitor.usable);
  PixelSizeOf(w, width, height);
  return true;
}

void RaiseWindow(WindowHandle window) { SDL_RaiseWindow(SdlWindowOf(window)); }

WindowHandle FocusWindow(WindowHandle window) {
  WindowHandle previous = 0;
  if (SDL_Window* focus = SDL_GetKeyboardFocus()) previous = WindowForSdlId(SDL_GetWindowID(focus), false);
  SDL_Window* w = SdlWindowOf(window);
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) SDL_SetWindowInputFocus(w);
  return previous ? previous : window;
}

void ShowCursor(bool visible) {
  if (!EnsureVideo()) return;
  if (visible) {
    SDL_ShowCursor(SDL_ENABLE);
    return;
  }
  // SDL hides the cursor behind a blank bitmap cursor, and libX11 has
  // Xcursor look up every new bitmap cursor in the cursor themes: for a
  // blank one, along 17 theme folders, about 1 ms, to find nothing. Told to
  // keep to core cursors, which it reads when it first meets the display
  // (here, at this blank cursor), Xcursor makes it at once; the game shows
  // no other cursor of its own. A setting of the player's is left alone,
  // and the environment is as it was afterwards.
  const bool ours = std::getenv("XCURSOR_CORE") == nullptr;
  if (ours) setenv("XCURSOR_CORE", "1", 0);
  SDL_ShowCursor(SDL_DISABLE);
  if (ours) unsetenv("XCURSOR_CORE");
}

}  // namespace backend
}  // namespace plat
