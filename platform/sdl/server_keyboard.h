// What the window system knows about the keyboard and SDL's key events
// leave out: the only questions the key path (keyboard.cpp) asks past SDL.
// On X11 the server's own events and keyboard map answer them
// (x11_keyboard.cpp); on Wayland the compositor's keymap does
// (wayland_keyboard.cpp), where SDL itself follows the group of each key
// and repeats keys of its own; under any other window system nothing is
// known, each answer says so, and SDL's own word stands. Key symbols are
// numbered as X numbers them, which is also xkbcommon's numbering.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace plat::sdl {

// Every window-system event passes here before SDL's own events made from
// it.
void NoteServerEvent(const SDL_SysWMmsg* msg);
// Whether the key press just noted was the server repeating a key held
// since before. Once per press; false where unknown.
bool TakeServerRepeat();
// What the key of the SDL key event now being read prints unshifted in the
// keyboard group it was typed in, from the server event it was made from:
// false (symbol left alone) when SDL made the key event of its own or the
// server's map is not at hand. Once per server event.
bool TakeServerPrinted(bool press, std::uint32_t* symbol);
// What the key of a server key code prints unshifted in keyboard group
// 0..3 of the layout the window's display has now; 0 where it prints
// nothing, or the window is on no server we can ask.
std::uint32_t ServerSymbolOf(SDL_Window* window, unsigned keycode, unsigned group);
// True when the layout in use makes the right Alt key AltGr (a key that
// picks characters, not a modifier of commands), in the keyboard group of
// the last key typed. Asked of the server once per layout; false where it
// cannot be told (no window, no server we can ask).
bool RightAltIsAltGr(SDL_Window* window);
// Forgets the keys the server was known to hold and its keyboard map: a
// display of its own comes next.
void ForgetServerKeys();

}  // namespace plat::sdl
