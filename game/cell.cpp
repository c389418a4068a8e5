#include "game/cell.h"

#include <cstdlib>

#include "game/drawing.h"
#include "game/game_globals.h"
#include "game/palette.h"

CCell::CCell() {
  // Built during static construction, before the clock seeds rand(): the
  // shimmer directions come from the unseeded sequence.
  m_shimmerDir = (std::rand() % 2 == 0) ? -1.0f : 1.0f;
  g_outlineColour[0] = g_outlineColour[1] = g_outlineColour[2] = kOutlineGrey;
  g_highlightColour[0] = g_highlightColour[1] = g_highlightColour[2] = kHighlightGrey;
}

void CCell::Setup(float x, float z, const float colour[3], CCell* const neighbours[6]) {
  ResetSearch();
  m_highlighted = false;
  if (m_removing) CancelSpin();
  g_tileShimmer = true;
  m_tile = CTransform(x, 0, z, 0, 0, 0);
  for (int i = 0; i < 3; ++i) m_tileColour[i] = colour[i];
  m_piece.Clear();
  m_piece.m_transform.CopyFrom(m_tile);
  for (int d = 0; d < 6; ++d) m_neighbour[d] = neighbours[d];
}

void CCell::CancelSpin() {
  // The spin turned face culling off in its first frame and turns it on
  // again only in its last; cut short, it must give it back here.
  m_removing = false;
  EndSpinDrawing();
}

void CCell::UpdateAndDraw() {
  StepShimmer();
  StepDrop();
  // A spinning tile carries its piece, drawn with it; like every drawn
  // piece, a selected one advances the selection spin.
  if (m_removing && m_piece.m_present) m_piece.AdvanceSelectionSpin();
  DrawCell(*this);
  // The tile is drawn at the angle the frame began with, then the spin
  // steps. In the frame it ends the tile still stood at its last angle,
  // upside down at the fastest speed: culling comes back only now.
  if (m_removing && StepSpin()) EndSpinDrawing();
  if (!m_removing) m_piece.Draw(false);
}

void CCell::StepShimmer() {
  if (!g_tileShimmer) return;
  float& red = m_tileColour[0];
  float& green = m_tileColour[1];
  // Tested before the step, so the colour may overshoot by one step.
  if (red > kTileShadeHigh || green > kTileShadeHigh || red < kTileShadeLow || green < kTileShadeLow)
    m_shimmerDir = -m_shimmerDir;
  const float step = 30 / (g_moveFrames * 500);
  red += step * m_shimmerDir;
  green += step * m_shimmerDir;
}

void CCell::StepDrop() {
  if (!m_piece.m_dropping) return;
  m_piece.m_transform.m_y -= 1 / g_moveFrames;
  if (m_piece.m_transform.m_y <= 0) {
    g_spawnDropping = false;
    m_piece.m_dropping = false;
    m_piece.m_transform.CopyFrom(m_tile);
  }
}

bool CCell::StepSpin() {
  const float before = m_tile.m_rotZ;
  m_tile.m_rotZ += 360 / (g_moveFrames * 1.5f);
  // Only the frame that turns the tile past upside down takes the piece:
  // a piece that arrives on the empty cell later in the spin stays.
  if (before <= 180 && m_tile.m_rotZ > 180) m_piece.m_present = false;
  if (m_tile.m_rotZ <= 360) return false;
  m_removing = false;
  m_tile.m_rotZ = 0;
  return true;
}
