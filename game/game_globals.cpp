#include "game/game_globals.h"

// Constant-initialised, so they hold their values before any dynamic
// initialiser (the game object's cells) runs.
float g_moveFrames = 25;
float g_highlightColour[3] = {0.8f, 0.8f, 0.8f};
float g_outlineColour[3] = {0.3f, 0.3f, 0.3f};
bool g_tileShimmer = false;  // every layout switches it on
bool g_spawnDropping = false;
float g_spinAngle = 0;
int g_moveFrame = 0;
int g_hoverRow = 0, g_hoverCol = 0;
