// What a desktop tells its X clients, set and read in a test's own X
// server. OwnDisplay's never resets, so what is set on its root window
// stays after the client that set it has left.
#pragma once

#include <SDL2/SDL.h>

// Replaces the root window's resources (what xrdb loads) with `resources`;
// nullptr removes them. False when the server cannot be reached.
bool SetDesktopResources(const char* resources);

// The minimum size the window asks the window manager for, as its X size
// hints carry it. False when it asks for none.
bool MinimumSizeHint(SDL_Window* window, int* width, int* height);
