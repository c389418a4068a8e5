// On Wayland a shown window is never destroyed while video runs. SDL 2.26
// destroys the window's surface but leaves its toplevel (libdecor's) alive,
// and the compositor's next configure for it reaches freed memory: the game
// crashed at the first F1 on weston, at the next poll of events. So the
// window the shell closes waits, still shown, for the next one the shell
// opens, which takes it up with its own title, style, size and minimum: F1
// switches the one window between windowed and fullscreen in place, with a
// new GL context and its lists made anew as before. The old picture stays
// up for the moment of the switch, and the window keeps its place.
#pragma once

#include "platform/common/core.h"
#include "platform/sdl/sdl_internal.h"

namespace plat::sdl {

// Keeps the window the shell is closing, where it must be kept; false
// where it is to be destroyed.
bool KeepWindow(const SdlWindowRec& rec);
// The window kept, made over for the record; false where none is kept.
bool TakeKeptWindow(const WindowRec& record, SdlWindowRec* rec);
// Destroys the window kept, as video stops.
void DropKeptWindow();

}  // namespace plat::sdl
