// The game's own line to the Wayland compositor, on SDL's connection: SDL
// 2.26 passes on neither the compositor's keymap (what right Alt is, what
// a key prints in each group) nor whether a window is seen at all. The
// game's requests and events go on an event queue of its own, so SDL's
// dispatch never runs the game's listeners, nor the game's SDL's.
#pragma once

#include <SDL2/SDL.h>

struct wl_display;
struct wl_event_queue;
struct wl_registry;

namespace plat::sdl {

struct WaylandLink {
  wl_display* display = nullptr;  // SDL's
  wl_event_queue* queue = nullptr;
};

// The link on the connection of the window, made on the first call; null
// where the window is not a Wayland one.
const WaylandLink* LinkOf(SDL_Window* window);
// Runs the game's listeners for what SDL has read from the compositor.
void DispatchLinkEvents();
// Returns once the compositor has answered every request of the game's so
// far, its events dispatched; false when the connection is broken.
bool LinkRoundTrip();
// A registry on the game's queue; the caller destroys it.
wl_registry* LinkRegistry();
// Before SDL's video goes, once everything made on the link has gone.
void DropLink();

}  // namespace plat::sdl
