// What is settled before SDL's video starts, and what it started on: the
// compose table the keyboard code reads, the driver asked for in a Wayland
// session, and whether the X server answers at all.
#pragma once

#include <string>

namespace plat::sdl {

// XCOMPOSEFILE for the run: the player's own file where one is named, else
// a table of no sequences that both readers of it take without a word.
void UseQuietComposeTable();
// Whether XCOMPOSEFILE names that table of the game's own.
bool OwnComposeTable();

// In a Wayland session (WAYLAND_DISPLAY set) with no driver named by the
// player (SDL_VIDEODRIVER): whether the game is to be a Wayland client,
// which it is wherever its window can have a frame (title, move, close),
// drawn by the compositor or by libdecor's plugin. False elsewhere.
bool NativeWaylandWanted();

// Whether the window's frame is SDL's own, drawn with libdecor inside the
// window's place on the output (on Wayland where the compositor draws none).
bool FramedByLibdecor();

// Whether SDL, as asked now, tries X11 first: with no driver named (SDL's
// own order puts X11 first) or with x11 named first.
bool X11TriedFirst();

// Whether the X server DISPLAY names greets a new connection within the
// deadline; a server that refuses or is not there counts as answering
// (SDL then says why). False, with the reason recorded, when it stays
// mute or SIGTERM, SIGINT, SIGHUP or SIGQUIT comes first; from then on
// XServerMute() is true.
bool XServerAnswers(int deadlineMs);
bool XServerMute();
// The resources the server gave the connection XServerAnswers made (the
// desktop's Xft.dpi among them), once: false where there are none to take.
bool TakeFirstXResources(std::string* resources);

// The driver SDL's video runs on now ("x11", "wayland", ...); "" when none.
std::string CurrentDriver();
bool OnWayland();
bool OnX11();

}  // namespace plat::sdl
