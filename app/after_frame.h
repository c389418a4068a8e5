#pragma once

// Runs after every drawn and swapped frame of the main loop. The game's own
// definition does nothing (after_frame.cpp, a unit of its own in the app
// library); a program that steers the running loop from inside, such as the
// SDL fullscreen test (tests/platform/sdl_fullscreen_test.cpp), defines it
// itself, and the linker then leaves the empty one out. The full-board
// benchmark keeps the empty one: its figures come from the swap probe.
void AfterFrame();
