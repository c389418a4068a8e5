// What is settled before SDL's video starts, and what it started on: the
// compose table the keyboard code reads, the driver asked for in a Wayland
// session, and whether the X server answers at all.
#pragma once

namespace plat::sdl {

// XCOMPOSEFILE for the run: the player's own file where one is named, else
// a table of no sequences that both readers of it take without a word.
void UseQuietComposeTable();

}  // namespace plat::sdl
