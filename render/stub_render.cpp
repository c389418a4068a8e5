// Placeholder until the drawing lands.
#include "game/game.h"
#include "render/hud.h"

unsigned g_fontBase = 0;
int PointSizeToPixels(plat::DcHandle, int) { return 0; }
void CreateHudFont() {}
void DeleteHudFont() {}
void HudPrintf(const char*, ...) {}
void DrawHud() {}
void CGame::DrawMenuBackdrop() {}
void CCell::UpdateAndDraw() {}
void CCell::BuildDisplayLists() {}
void CCell::BuildTileList() {}
void CCell::BuildOutlineList() {}
void CPiece::Draw(bool) {}
void CPiece::BuildDisplayList() {}
void CPointer::BuildDisplayLists() {}
void CPointer::Draw() {}
