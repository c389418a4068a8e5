// Puts the shell and the game fields it touches back to their start values,
// with the hand-driven clock FakeClock installed as g_clock.
#pragma once

#include <ctime>

extern std::time_t g_fakeNow;
std::time_t FakeClock(std::time_t* out);
void ResetShellState();
