// The game itself, window, loop, logic, HUD and all, on the still board the
// floor (bare_gl.cpp, still) draws: 60 pieces at rest, the pointer, the
// status line. It is set up before the game's window opens, in place of
// the new game the first context would start, so every frame the game
// draws, the first one too, shows that board; the game's own step runs
// every frame and finds nothing to change, so from the end of the light's
// fade-in each frame is the floor's picture.
#include "app/shell.h"
#include "bench_boards.h"
#include "game/game.h"

int main() {
  bench::FillStill(g_game, &g_game.m_sound);
  g_gameStarted = true;
  return WinMain(plat::GetModuleInstance(), 0, "", 0);
}
