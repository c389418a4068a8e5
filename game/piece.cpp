/*
 * Advances the shared selection spin before handing a present piece to DrawPiece.
 */
#include "game/piece.h"

#include "game/drawing.h"
#include "game/game_globals.h"

void CPiece::AdvanceSelectionSpin() {
  if (!m_selected) return;
  g_spinAngle += 3;
  // From 0, the 120th step reaches 360 and wraps.
  if (g_spinAngle >= 360) g_spinAngle = 0;
}

void CPiece::Draw(bool inPlace) {
  if (!m_present) return;
  AdvanceSelectionSpin();
  DrawPiece(*this, inPlace);
}
