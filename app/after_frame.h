#pragma once

// Runs after every drawn and swapped frame of the main loop. The game's own
// definition does nothing (after_frame.cpp, a unit of its own in the app
// library); a program that drives the game from outside, such as the
// full-board benchmark, defines it itself, and the linker then leaves the
// empty one out.
void AfterFrame();
