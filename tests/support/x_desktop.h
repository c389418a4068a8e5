// What a desktop tells its X clients, set and read in a test's own X
// server (one that some other client, such as SDL, keeps from resetting).
#pragma once

#include <SDL2/SDL.h>

// Replaces the root window's resources (what xrdb loads) with `resources`;
// nullptr removes them. False when the server cannot be reached.
bool SetDesktopResources(const char* resources);

// The minimum size the window asks the window manager for, as its X size
// hints carry it. False when it asks for none.
bool MinimumSizeHint(SDL_Window* window, int* width, int* height);
