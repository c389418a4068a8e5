// SDL's video beneath the core: started on the first call that needs a
// display, with the settings of the whole run read then.
#include <cstdlib>
#include <cstring>

#include "platform/common/backend.h"
#include "platform/sdl/frame_watch.h"
#include "platform/sdl/kept_window.h"
#include "platform/sdl/output_scale.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/video_start.h"
#include "platform/sdl/wayland_link.h"

namespace plat {
namespace sdl {

State& S() {
  static State s;
  return s;
}

bool FailSdl(const std::string& what) {
  const char* sdl = SDL_GetError();
  return Fail(sdl && *sdl ? what + ": " + sdl : what);
}

namespace {

// What stood in the way of a display, for a user who may not know that a
// game needs one.
bool FailNoDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland))
    return FailSdl("no display to open (DISPLAY is not set)");
  return FailSdl(std::string("cannot open the display ") + (x11 && *x11 ? x11 : wayland));
}

// How long an X server may take to greet a new connection: a loaded
// machine's answers come within a second.
constexpr int kXServerDeadlineMs = 10000;

// SDL's video on the driver the hint asks for (SDL's own order when none).
bool InitVideo() {
  // A server that never answers would hold SDL's own connection for good.
  const char* display = std::getenv("DISPLAY");
  if (X11TriedFirst() && display && *display && !XServerAnswers(kXServerDeadlineMs)) return false;
  SDL_ClearError();
  if (InitWithEndSignals(SDL_INIT_VIDEO) != 0) return FailNoDisplay();
  return true;
}

bool PacingWanted() {
  const char* v = std::getenv("TESSAROK_NO_PACING");
  return !(v && std::strcmp(v, "1") == 0);
}

}  // namespace

bool EnsureVideo() {
  State& s = S();
  if (s.videoUp) return true;
  // Closing the window is the game's own business (a close request), and a
  // signal from the terminal should end it the same way.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  UseQuietComposeTable();
  // In a Wayland session the game is a Wayland client where it can be; a
  // compositor that turns SDL away after all leaves SDL's own order.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  bool started = false;
  if (NativeWaylandWanted()) {
    SDL_ClearError();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    started = InitWithEndSignals(SDL_INIT_VIDEO) == 0;
    if (!started) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  if (!started && !InitVideo()) return false;
  // With no desktop SDL may settle for an invisible offscreen driver; a game
  // nobody can see must not run unless that was asked for by name.
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("only the invisible \"%s\" video driver is available", driver.c_str());
    return FailNoDisplay();
  }
  // Keys are read as keys; text events would only be noise.
  SDL_StopTextInput();
  SDL_EventState(SDL_TEXTINPUT, SDL_DISABLE);
  SDL_EventState(SDL_TEXTEDITING, SDL_DISABLE);
  // The window system's own events tell key repeats SDL loses track of.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  ReadOutputScale();
  s.pacing = PacingWanted();
  const char* fullscreen = std::getenv("TESSAROK_FULLSCREEN");
  s.exactFullscreenOnly = fullscreen && std::strcmp(fullscreen, "exact") == 0;
  s.videoUp = true;
  return true;
}

bool StopVideo() {
  State& s = S();
  if (!s.windows.Empty() || !s.contexts.Empty()) return false;
  if (!s.videoUp) return true;
  // What the game made on SDL's connection goes before the connection.
  ForgetFrameWatch();
  DropKeptWindow();
  ForgetServerKeys();
  DropLink();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoUp = false;
  s.haveFullscreenMode = false;
  s.desktopFullscreen = false;
  s.fullscreenMonitor = Monitor{};
  s.lastPlace = SDL_Rect{0, 0, 1, 1};
  s.modeBefore = ServerMode{};
  ForgetServerMonitors();
  s.pacer.Restart();
  return true;
}

}  // namespace sdl

namespace backend {

// The real layer logs nothing and fails only where SDL does.
bool Refuses(const char*, const CallArgs&) { return false; }
void Notes(const char*, const CallArgs&) {}

bool StartVideo() { return sdl::EnsureVideo(); }

}  // namespace backend
}  // namespace plat
