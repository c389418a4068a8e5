#pragma once

// Board-wide state shared by the rules and the drawing.
extern float g_moveFrames;          // speed: frames per hop, whole number 1..50, 25 at start
extern float g_highlightColour[3];  // a lit tile's: the hovered cell, the route being traced
extern float g_outlineColour[3];    // the lines round every tile
extern bool g_tileShimmer;          // tile colours drift
extern bool g_spawnDropping;        // spawned pieces are still falling
extern float g_spinAngle;           // spin of the selected piece, degrees
extern int g_moveFrame;             // frames of the current hop done so far
extern int g_hoverRow, g_hoverCol;  // the cell hovered last
