// Placeholder until pointer, route, move and match rules land.
#include "game/game.h"

void CGame::OnMouse(float, float, bool) {}
void CBoard::OnPointer(float, float, bool) {}
bool CBoard::FindRoute() { return false; }
void CBoard::ResetSearch() {}
void CBoard::AnimateMove(int&) {}
void CBoard::StepRoute() {}
void CBoard::UpdateAndDraw(int&) {}
void CBoard::ClearHighlights() {}
// The result is false whatever the board holds, and the int passed by reference comes back
// unchanged, here and in FindLines and FindRings below.
bool CBoard::CheckMatches(int&) { return false; }
bool CBoard::FindLines(int&, unsigned) { return false; }
bool CBoard::FindRings(int&, bool) { return false; }
