// The keyboard maps behind server_keyboard.h, one for each window system:
// the X server's, read through Xlib, and the Wayland compositor's, read
// with xkbcommon from the keymap it sends every client. Key codes and key
// symbols are numbered alike on both (XKB's).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace plat::sdl {

bool X11RightAltIsAltGr(SDL_Window* window);
std::uint32_t X11SymbolOf(SDL_Window* window, unsigned keycode, unsigned group);
void ForgetX11Keys();

bool WaylandRightAltIsAltGr(SDL_Window* window);
std::uint32_t WaylandSymbolOf(SDL_Window* window, unsigned keycode, unsigned group);
// Before SDL's video goes (the keyboard is one of its connection's).
void ForgetWaylandKeyboard();

}  // namespace plat::sdl
