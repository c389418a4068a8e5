#pragma once

// What the game's own step asks to be drawn. The game calls these at the
// points of its step where a frame shows a cell, a piece or the pointer,
// after it has advanced what the frame shows; none of them changes the game.
// render/ defines them twice: the GL drawing (cell_draw.cpp, meshes.cpp,
// menu_backdrop.cpp) and no_drawing.cpp, whose calls do nothing, for
// programs that run the rules alone and need no GL library.

class CCell;
class CGame;
class CPiece;
class CPointer;

// Display lists 1 to 3 (tile, outline, piece), then 5 and 4 (the pointer's
// disc and cone), each compiled anew in the current context.
void CompileBoardLists();
void CompilePointerLists();

// One cell as the frame begins: the tile where it stands and, on a tile that
// spins away, the piece it carries. Face culling goes off with a spin's first
// frame and stays off until EndSpinDrawing: the spinning tile shows its back.
void DrawCell(const CCell& cell);
void EndSpinDrawing();

// A present piece: inPlace at the origin of the current matrix, otherwise
// placed by its own transform and, while selected, turned by g_spinAngle.
void DrawPiece(const CPiece& piece, bool inPlace);
// The hopping piece, which turns over, so both its faces show.
void DrawMovingPiece(const CPiece& piece);
void DrawPointer(const CPointer& pointer);

// The help menu's translucent hexagon, turned to face the viewer; nothing
// while the menu is hidden.
void DrawMenuBackdrop(const CGame& game);
