/*
 * Gives shell tests a repeatable start: both fake clocks read one variable, so a test moves them
 * together by changing it.
 */
#include "shell_state.h"

#include "app/shell.h"
#include "game/game.h"
#include "game/game_globals.h"

std::time_t g_fakeNow = 1000000;

std::time_t FakeClock(std::time_t* out) {
  if (out) *out = g_fakeNow;
  return g_fakeNow;
}

std::int64_t FakeToggleClock() { return g_fakeNow; }

void ResetShellState() {
  // Runs first, so the values assigned below have the last word.
  ResetShellGlobals();
  g_fakeNow = 1000000;
  g_clock = FakeClock;
  g_toggleClock = FakeToggleClock;
  g_game.m_camera = CTransform(0, 0, -3, 50, 0, 0);
  // Copied after the camera is set, so both match.
  g_savedCamera = g_game.m_camera;
  g_game.m_helpShown = false;
  g_game.m_board.m_level = 1;
  g_game.m_board.m_moving = false;
  g_game.m_sound.m_enabled = true;
  g_game.m_width = g_game.m_height = 0;
  g_tileShimmer = false;
  g_moveFrames = 25;
}

void UseRealClocks() {
  g_clock = std::time;
  g_toggleClock = MonotonicSeconds;
}
