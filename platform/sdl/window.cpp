// Windows, the cursor and the fullscreen display mode on SDL2.
#include <cstdlib>

#include "platform/common/backend.h"
#include "platform/sdl/sdl_internal.h"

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
  if (record.style & kStylePopup) {
    flags |= SDL_WINDOW_BORDERLESS;
    if (S().haveFullscreenMode) flags |= SDL_WINDOW_FULLSCREEN;
  } else if ((record.style & kStyleOverlappedWindow) == kStyleOverlappedWindow) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  SDL_Window* window = SDL_CreateWindow(record.title.c_str(), record.x, record.y, record.width,
                                        record.height, flags);
  if (window && (flags & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowDisplayMode(window, &S().fullscreenMode);
  if (window && record.minWidth > 0) SDL_SetWindowMinimumSize(window, record.minWidth, record.minHeight);
  return window;
}

}  // namespace sdl

using namespace sdl;

namespace backend {

bool MakeWindow(WindowHandle window, const WindowRec& record) {
  SdlWindowRec rec;
  // Made at once for the pixel format the game asks for, so that setting it
  // later only checks. A display with no such visual still gets a window,
  // with SDL's defaults; setting the format then tries again, and says so
  // if it cannot.
  if (MakeWindowFor(record, PixelFormat{}, rec) < 0) {
    SDL_GL_ResetAttributes();
    rec.window = MakeSdlWindow(record);
    if (!rec.window) return FailSdl("the window could not be made");
  }
  S().windows.Insert(window, rec);
  return true;
}

void SetMinimumSize(WindowHandle window, int width, int height) {
  SDL_SetWindowMinimumSize(SdlWindowOf(window), width, height);
}

void DropWindow(WindowHandle window) {
  SDL_Window* w = SdlWindowOf(window);
  if (CurrentContextOf(window)) SDL_GL_MakeCurrent(w, nullptr);
  SDL_DestroyWindow(w);
  S().windows.Erase(window);
}

void ShowWindow(WindowHandle window, int* width, int* height) {
  SDL_Window* w = SdlWindowOf(window);
  SDL_ShowWindow(w);
  SDL_GetWindowSize(w, width, height);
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

bool ChangeDisplayMode(const DisplayMode* mode) {
  if (!EnsureVideo()) return false;
  State& s = S();
  if (!mode) {
    s.haveFullscreenMode = false;
    for (const auto& w : s.windows) {
      if (SDL_GetWindowFlags(w.second.window) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(w.second.window, 0);
        // Without a window manager SDL may keep the fullscreen size.
        const WindowRec* rec = FindWindow(w.first);
        SDL_SetWindowSize(w.second.window, rec->width, rec->height);
      }
    }
    return true;
  }
  // SDL takes the nearest mode without complaint; only an exact one will do.
  SDL_DisplayMode want{};
  want.w = mode->width;
  want.h = mode->height;
  SDL_DisplayMode closest{};
  const std::string wanted = std::to_string(mode->width) + "x" + std::to_string(mode->height);
  if (!SDL_GetClosestDisplayMode(0, &want, &closest))
    return FailSdl("the display has no mode of " + wanted + " or larger");
  if (closest.w != mode->width || closest.h != mode->height)
    return Fail("the display has no " + wanted + " mode; the closest is " + std::to_string(closest.w) +
                "x" + std::to_string(closest.h));
  if (mode->bitsPerPixel && static_cast<int>(SDL_BYTESPERPIXEL(closest.format)) * 8 != mode->bitsPerPixel)
    return Fail("the display's " + wanted + " mode has " +
                std::to_string(SDL_BYTESPERPIXEL(closest.format) * 8) + " bits per pixel, not " +
                std::to_string(mode->bitsPerPixel));
  s.fullscreenMode = closest;
  s.haveFullscreenMode = true;
  return true;
}

}  // namespace backend
}  // namespace plat
