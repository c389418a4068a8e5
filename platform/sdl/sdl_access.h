// What the SDL backend's own tests reach past platform.h for: the SDL side
// of our handles, the key map, and starting runs afresh. The backend's
// internal header includes it. What the window system says about the
// keyboard (AltGr among it) is in server_keyboard.h.
#pragma once

#include <SDL2/SDL.h>

#include "platform/platform.h"

namespace plat::sdl {

// The SDL window of a handle; nullptr for a handle that is not a window.
SDL_Window* SdlWindowOf(WindowHandle window);
// The game's code for a key: by what the layout prints on it (key), except
// 1, 2 and 3 on the digit row, and keys that print nothing the game has a
// code for, which go by their position (scancode). 0 for keys the game has
// no code for.
unsigned VirtualKeyOf(SDL_Scancode scancode, SDL_Keycode key);
// What the key of an X key code prints unshifted in keyboard group 0..3
// of the layout the window's display has now, as SDL names key codes;
// SDLK_UNKNOWN where it prints nothing SDL names, or not on X.
SDL_Keycode PrintedKeyOf(SDL_Window* window, unsigned keycode, unsigned group);
// Forgets which font file fontconfig named in this run, as a new run starts
// without knowing (what is remembered on disk stays).
void ForgetFontAnswer();
// Shuts SDL's video down, as at the end of a run: the next call that needs
// a display starts it again, on the display DISPLAY names then. False, and
// nothing changes, while a window or GL context of ours is alive.
bool StopVideo();

}  // namespace plat::sdl
