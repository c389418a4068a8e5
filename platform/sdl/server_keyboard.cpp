// The questions of server_keyboard.h that a keyboard map answers, asked of
// the map of the window system SDL runs on.
#include "platform/sdl/server_keyboard.h"

#include "platform/sdl/keyboard_maps.h"
#include "platform/sdl/video_start.h"

namespace plat::sdl {

bool RightAltIsAltGr(SDL_Window* window) {
  return OnWayland() ? WaylandRightAltIsAltGr(window) : X11RightAltIsAltGr(window);
}

std::uint32_t ServerSymbolOf(SDL_Window* window, unsigned keycode, unsigned group) {
  return OnWayland() ? WaylandSymbolOf(window, keycode, group) : X11SymbolOf(window, keycode, group);
}

void ForgetServerKeys() {
  ForgetX11Keys();
  ForgetWaylandKeyboard();
}

}  // namespace plat::sdl
