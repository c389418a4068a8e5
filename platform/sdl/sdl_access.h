// For tests of the SDL backend: reach the SDL side of our handles.
#pragma once

#include <SDL2/SDL.h>

#include "platform/platform.h"

namespace plat::sdl {

// nullptr for a handle the layer does not know.
SDL_Window* SdlWindowOf(WindowHandle window);
unsigned VirtualKeyOf(SDL_Scancode scancode, SDL_Keycode key);
bool RightAltIsAltGr(SDL_Window* window);
// Forgets which font file fontconfig named in this run, as a new run starts
// without knowing (what is remembered on disk stays).
void ForgetFontAnswer();
// Shuts SDL's video down, as at the end of a run: the next call that needs
// a display starts it again, on the display DISPLAY names then. False, and
// nothing changes, while a window or GL context of ours is alive.
bool StopVideo();

}  // namespace plat::sdl
