// Window points and the drawable's pixels. On a scaled Wayland output SDL
// sizes windows in points (the compositor's logical pixels) while the game
// draws into, and lays its picture and text out in, the output's own pixels:
// a 640x600 window is a 1280x1200 drawable at scale 2, and the desktop asks
// for text as at 192 dpi. The shell works in pixels throughout; the backend
// turns them into points for SDL and back. Everywhere else one point is one
// pixel.
#pragma once

#include <SDL2/SDL.h>

namespace plat::sdl {

// As video starts: the pixels per point of the output windows open on.
// SDL 2.26 lists a Wayland output's own mode first and gives its logical
// size as the desktop's mode, fractional scales too: their ratio is the
// scale, known before any window is.
void ReadOutputScale();
double OutputScale();
int ToPoints(int pixels);
int ToPixels(int points);
// Once a window is made: its own pixels per point, which win where they
// differ from the scale read before (SDL saw another output). True when
// the scale changed, and sizes in points made with the old one are to be
// made again.
bool TakeScaleOf(SDL_Window* window);
// The window's size in the pixels GL draws into.
void PixelSizeOf(SDL_Window* window, int* width, int* height);
// A point of the window (SDL's pointer and size events) in its pixels.
void PointToPixels(SDL_Window* window, int* x, int* y);

}  // namespace plat::sdl
