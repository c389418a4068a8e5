/*
 * Takes X handles from SDL and, for a scope's length, swaps Xlib's process-wide error handler for
 * one that ignores errors.
 */
#include "platform/sdl/x11_access.h"

#include <SDL2/SDL_syswm.h>

namespace plat::sdl {
namespace {

int Expected(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool X11WindowOf(SDL_Window* window, Display** display, Window* xWindow) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills in the rest.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  if (xWindow) *xWindow = info.info.x11.window;
  return true;
}

ExpectedXErrors::ExpectedXErrors(Display* display)
    : m_display(display), m_previous(XSetErrorHandler(Expected)) {}

ExpectedXErrors::~ExpectedXErrors() {
  // Errors arrive late; without this round trip one could reach the restored handler.
  XSync(m_display, False);
  XSetErrorHandler(m_previous);
}

}  // namespace plat::sdl
