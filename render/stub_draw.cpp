// Placeholder until cell, piece and pointer drawing land.
#include "game/game.h"

void CCell::UpdateAndDraw() {}
void CPiece::Draw(bool) {}
void CPointer::Draw() {}
