// Puts the shell and the game fields it touches back to their start values,
// with the hand-driven clocks FakeClock installed as g_clock and
// FakeToggleClock as g_toggleClock, both reading g_fakeNow. UseRealClocks
// gives both clocks back, so that a test leaves no fake one behind for the
// next.
#pragma once

#include <cstdint>
#include <ctime>

extern std::time_t g_fakeNow;
std::time_t FakeClock(std::time_t* out);
std::int64_t FakeToggleClock();
void ResetShellState();
void UseRealClocks();
