#include "game/game_globals.h"

#include "game/palette.h"

// Constant-initialised, so they hold their values before any dynamic
// initialiser (the game object's cells) runs.
float g_moveFrames = 25;
float g_highlightColour[3] = {kHighlightGrey, kHighlightGrey, kHighlightGrey};
float g_outlineColour[3] = {kOutlineGrey, kOutlineGrey, kOutlineGrey};
bool g_tileShimmer = false;  // every layout switches it on
bool g_spawnDropping = false;
float g_spinAngle = 0;
int g_moveFrame = 0;
int g_hoverRow = 0, g_hoverCol = 0;
