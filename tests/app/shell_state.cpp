/*
 * Gives tests a clock that moves only when g_fakeNow is changed, and one call that puts shell and
 * game globals at fixed values. Both clock hooks read that one counter, so adding 2 to it moves
 * both by 2.
 */
#include "shell_state.h"

#include <algorithm>
#include <iterator>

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
  // Starts far past the 0 in g_lastToggleTime, so a first toggle sees a gap of 1000000.
  g_fakeNow = 1000000;
  g_clock = FakeClock;
  g_toggleClock = FakeToggleClock;
  g_quit = false;
  g_fadeOut = false;
  g_view3D = true;
  g_lastToggleTime = 0;
  g_hInstance = 0;
  g_hWnd = 0;
  g_hDC = 0;
  g_hRC = 0;
  g_fullScreen = false;
  g_gameStarted = false;
  g_lightDiffuse[0] = g_lightDiffuse[1] = g_lightDiffuse[2] = 0;
  g_lightDiffuse[3] = 1;
  std::fill(std::begin(g_keyDown), std::end(g_keyDown), false);
  std::fill(std::begin(g_keyPressed), std::end(g_keyPressed), false);
  g_windowActive = true;
  g_game.m_camera = CTransform(0, 0, -3, 50, 0, 0);
  g_savedCamera = g_game.m_camera;
  g_game.m_helpShown = false;
  g_game.m_board.m_level = 1;
  g_game.m_board.m_moving = false;
  g_game.m_sound.m_enabled = true;
  g_game.m_width = g_game.m_height = 0;
  g_tileShimmer = false;
  g_moveFrames = 25;
}

