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

// What the X server's event for a key looks like to SDL's event watchers:
// an SDL_SYSWMEVENT carrying it, pushed onto SDL's queue for the window's
// display, as SDL sends one before each key event it makes from X. The
// keyboard group (0..3) is in the event's state, as the server puts it.
// kServerOther stands for any event that is no key event. False when the
// window is not on X or SDL's queue refuses it.
enum class ServerEvent { kKeyPress, kKeyRelease, kOther };
bool PushServerEvent(SDL_Window* window, ServerEvent kind, unsigned keycode = 0, unsigned group = 0);

// Locks the keyboard group (0..3) at the server, as a layout switch by
// group does, from a connection of its own. False when the server cannot
// be reached.
bool LockKeyboardGroup(unsigned group);

// How many requests the window's X connection has sent so far: the
// difference over a stretch of code is what that code asked the server.
unsigned long RequestsSent(SDL_Window* window);
