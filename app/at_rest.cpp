// Whether the loop's next pass can change anything a player sees or counts.
#include <algorithm>
#include <iterator>

#include "app/shell.h"
#include "game/game.h"
#include "game/game_globals.h"

bool KeysActive() {
  auto on = [](bool k) { return k; };
  return std::any_of(std::begin(g_keyDown), std::end(g_keyDown), on) ||
         std::any_of(std::begin(g_keyPressed), std::end(g_keyPressed), on);
}

bool SceneCanStep() { return g_fadeIn || g_fadeOut || g_tileShimmer || !g_game.AtRest(); }

bool NextPassCanChange() {
  // Held keys act in every pass, drawn or not, also while minimised.
  if (KeysActive()) return true;
  // A minimised window draws nothing, so nothing else moves there.
  if (!g_windowActive) return false;
  // The picture stands still only once a frame has been drawn that stepped
  // nothing: the one before may show its own steps only in part.
  return g_lastFrameStepped || SceneCanStep();
}
