// SDL's events made by hand, as the SDL backend takes them in, and the
// backend's messages handed on until none waits.
#pragma once

#include <SDL2/SDL.h>

// A key event for the window; its key code is what the layout in use
// prints at the scancode.
SDL_Event KeyEvent(SDL_Window* w, bool down, SDL_Scancode sc, Uint16 mod = KMOD_NONE, bool repeat = false);

SDL_Event WindowEvent(SDL_Window* w, Uint8 what, int data1 = 0, int data2 = 0);

// Hands every waiting message to its procedure; true if a quit message came.
bool Pump();
