// SDL events become the window messages the shell's procedure expects.
#include "platform/common/backend.h"
#include "platform/sdl/frame_watch.h"
#include "platform/sdl/output_scale.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {
namespace sdl {
namespace {

constexpr WParam kActive = 1;
// How often a wait for events looks for the answer to a frame callback.
constexpr int kAnswerLookMs = 25;
constexpr WParam kMinimisedFlag = WParam{1} << 16;

// Events for no window of ours are dropped.
void Post(WindowHandle window, Msg message, WParam wParam, LParam lParam) {
  if (window) plat::Post({window, message, wParam, lParam});
}

// A window nobody can see counts as minimised, however SDL has it.
WParam MinimisedFlag(Uint32 sdlId) {
  SDL_Window* w = SDL_GetWindowFromID(sdlId);
  return w && ((SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) || Unseen(w)) ? kMinimisedFlag : 0;
}

// A window that has become unseen, or is seen again, is told so as one
// that was minimised or restored. True when it was told.
bool TellSeenChange() {
  const WindowHandle window = S().windows.Newest();
  SDL_Window* w = SdlWindowOf(window);
  if (!w) return false;
  switch (SeenChange(w, MonotonicNs())) {
    case -1:
      Post(window, Msg::Activate, kMinimisedFlag, 0);
      return true;
    case 1:
      Post(window, Msg::Activate, kActive, 0);
      return true;
    default:
      return false;
  }
}

// A size event's points in the window's pixels. The event may be older than
// the window's size of now (it was resized again since): then only its own
// figures, at the output's scale, say what it was.
void SizeInPixels(SDL_Window* w, int* width, int* height) {
  if (!w || OutputScale() == 1.0) return;
  int nowW = 0, nowH = 0;
  SDL_GetWindowSize(w, &nowW, &nowH);
  if (nowW == *width && nowH == *height) {
    PixelSizeOf(w, width, height);
  } else {
    *width = ToPixels(*width);
    *height = ToPixels(*height);
  }
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  WindowHandle window = WindowForSdlId(e.windowID, false);
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int width = e.data1, height = e.data2;
      SizeInPixels(SdlWindowOf(window), &width, &height);
      Post(window, Msg::Size, 0, MakeLParam(static_cast<unsigned>(width), static_cast<unsigned>(height)));
      break;
    }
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
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      // Perhaps onto another monitor, of another refresh rate.
      if (SdlWindowRec* rec = S().windows.Find(window)) rec->refreshHz = -1;
      break;
    default:
      break;
  }
}

// A pointer position in the window's pixels: SDL gives points.
LParam Point(Uint32 sdlId, int x, int y) {
  PointToPixels(SDL_GetWindowFromID(sdlId), &x, &y);
  return MakeLParam(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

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
      Post(WindowForSdlId(e.motion.windowID, true), Msg::MouseMove, buttons, Point(e.motion.windowID, e.motion.x, e.motion.y));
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
      Post(WindowForSdlId(e.button.windowID, true), message, 0, Point(e.button.windowID, e.button.x, e.button.y));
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
  sdl::TellSeenChange();
}

bool backend::WaitEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !sdl::S().pacing) return false;
  // SDL's own signal handlers (and those that pass theirs on to it, see
  // video.cpp) make a signal end this wait with the quit event.
  SDL_Event e;
  // The answer to a frame callback brings no SDL event: while one is due,
  // the wait looks out for it too, every few refreshes, so that a window
  // seen again is drawn at once.
  SDL_Window* newest = sdl::SdlWindowOf(sdl::S().windows.Newest());
  bool waited = false;
  while (!waited && newest && sdl::AnswerAwaited(newest)) {
    if (SDL_WaitEventTimeout(&e, sdl::kAnswerLookMs)) {
      sdl::Translate(e);
      waited = true;
    } else {
      waited = sdl::TellSeenChange();
    }
  }
  if (!waited && SDL_WaitEvent(&e)) sdl::Translate(e);
  // However long the wait, the next frame goes to the screen at once.
  sdl::S().pacer.Restart();
  return true;
}

}  // namespace plat
