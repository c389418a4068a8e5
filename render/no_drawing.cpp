// The drawing the game's step calls, with every call doing nothing: what a
// program links in place of the GL drawing when it runs the rules alone.
// Such a program needs no GL library and no context.
#include "game/drawing.h"

void CompileBoardLists() {}
void CompilePointerLists() {}
void DrawCell(const CCell&) {}
void EndSpinDrawing() {}
void DrawPiece(const CPiece&, bool) {}
void DrawMovingPiece(const CPiece&) {}
void DrawPointer(const CPointer&) {}
void DrawMenuBackdrop(const CGame&) {}
