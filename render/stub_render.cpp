// Placeholder until meshes, status text and font land.
#include "game/game.h"
#include "render/hud.h"

// Gives the linker a zero font base and empty bodies for the font, HUD and display-list calls, so
// callers run through without making or drawing anything; PointSizeToPixels returns 0.
unsigned g_fontBase = 0;
int PointSizeToPixels(plat::DcHandle, int) { return 0; }
void CreateHudFont() {}
void DeleteHudFont() {}
void HudPrintf(const char*, ...) {}
void DrawHud() {}
void CGame::DrawMenuBackdrop() {}
void CGame::BuildDisplayLists() {}
void CBoard::BuildDisplayLists() {}
void CCell::BuildDisplayLists() {}
void CCell::BuildTileList() {}
void CCell::BuildOutlineList() {}
void CPiece::BuildDisplayList() {}
void CPointer::BuildDisplayLists() {}
