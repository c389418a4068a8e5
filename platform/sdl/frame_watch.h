// Whether a window is seen at all. SDL 2.26 never reports a Wayland window
// minimised, and the compositor stops answering frame callbacks while the
// output is blanked or the surface hidden: a swap that waits for vsync then
// waits for an answer that does not come (some 170 ms each). The watch asks
// for a frame callback with every swap; when none has come for a while the
// window counts as unseen, and the game treats it as a minimised one
// (nothing drawn, held keys acting at the game's own pace) until the next
// answer comes. On other window systems nothing is watched.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace plat::sdl {

// Before each swap that shows a frame of the window.
void AskFrameShown(SDL_Window* window, std::int64_t nowNs);
// After SDL has read the window system's events: -1 when the window has
// just become unseen, 1 when it has just been seen again, else 0.
int SeenChange(SDL_Window* window, std::int64_t nowNs);
bool Unseen(SDL_Window* window);
// Whether an answer is still to come, so that a wait for events must also
// look out for it.
bool AnswerAwaited(SDL_Window* window);
// Before the window, or SDL's video, goes.
void ForgetFrameWatch();

}  // namespace plat::sdl
