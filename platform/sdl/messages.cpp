// SDL events become the window messages the shell's procedure expects.
#include "platform/common/backend.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {
namespace sdl {
namespace {

constexpr WParam kActive = 1;
constexpr WParam kMinimisedFlag = WParam{1} << 16;

// Events for no window of ours are dropped.
void Post(WindowHandle window, Msg message, WParam wParam, LParam lParam) {
  if (window) plat::Post({window, message, wParam, lParam});
}

WParam MinimisedFlag(Uint32 sdlId) {
  SDL_Window* w = SDL_GetWindowFromID(sdlId);
  return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) ? kMinimisedFlag : 0;
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  WindowHandle window = WindowForSdlId(e.windowID, false);
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Post(window, Msg::Size, 0, MakeLParam(static_cast<unsigned>(e.data1), static_cast<unsigned>(e.data2)));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      Post(window, Msg::Activate, kMinimisedFlag, 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      Post(window, Msg::Activate, kActive, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Post(window, Msg::Activate, kActive | MinimisedFlag(e.windowID), 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Post(window, Msg::Activate, MinimisedFlag(e.windowID), 0);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Post(window, Msg::Close, 0, 0);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Post(window, Msg::Paint, 0, 0);
      break;
    default:
      break;
  }
}

LParam Point(int x, int y) { return MakeLParam(static_cast<unsigned>(x), static_cast<unsigned>(y)); }

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      break;
    case SDL_SYSWMEVENT:
      NoteServerEvent(e.syswm.msg);
      if (NoteMonitorEvent(e.syswm.msg)) FollowMonitors();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(e.key);
      break;
    case SDL_MOUSEMOTION: {
      WParam buttons = (e.motion.state & SDL_BUTTON_LMASK ? 1 : 0) | (e.motion.state & SDL_BUTTON_RMASK ? 2 : 0);
      Post(WindowForSdlId(e.motion.windowID, true), Msg::MouseMove, buttons, Point(e.motion.x, e.motion.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Msg message;
      if (e.button.button == SDL_BUTTON_LEFT)
        message = down ? Msg::LButtonDown : Msg::LButtonUp;
      else if (e.button.button == SDL_BUTTON_RIGHT)
        message = down ? Msg::RButtonDown : Msg::RButtonUp;
      else
        break;
      Post(WindowForSdlId(e.button.windowID, true), message, 0, Point(e.button.x, e.button.y));
      break;
    }
    case SDL_QUIT:
      // Only a signal brings this (the last window closing does not): end
      // the way the close box does.
      if (WindowHandle newest = S().windows.Newest())
        Post(newest, Msg::Close, 0, 0);
      else
        PostQuitMessage(0);
      break;
    default:
      break;
  }
}

}  // namespace
}  // namespace sdl

void backend::PollEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  while (!MessageWaiting() && SDL_PollEvent(&e)) sdl::Translate(e);
}

bool backend::WaitEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !sdl::S().pacing) return false;
  // SDL's own signal handlers (and those that pass theirs on to it, see
  // video.cpp) make a signal end this wait with the quit event.
  SDL_Event e;
  if (SDL_WaitEvent(&e)) sdl::Translate(e);
  // However long the wait, the next frame goes to the screen at once.
  sdl::S().pacer.Restart();
  return true;
}

}  // namespace plat
