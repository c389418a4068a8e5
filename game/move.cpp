#include <cmath>

#include "game/board.h"
#include "game/drawing.h"
#include "game/game_globals.h"

void CBoard::AnimateMove(int& score) {
  if (!m_moving) return;
  ++g_moveFrame;
  const float n = static_cast<float>(g_moveFrame);
  const float frames = g_moveFrames;

  CTransform& t = m_movingPiece.m_transform;
  t.m_y = std::sin(3.1415927f / frames * n) * 0.8f;
  // A straight line from tile to tile, whatever the shape of the route.
  t.m_x += (m_moveTarget.m_x - m_moveStart.m_x) / frames;
  t.m_z += (m_moveTarget.m_z - m_moveStart.m_z) / frames;
  t.m_rotX += 360 / frames;

  if (n == frames) {
    m_moving = false;
    m_movingPiece.m_present = false;
    g_moveFrame = 0;
    CCell* target = CellAt(m_dstRow, m_dstCol);
    // The hopping piece carries the colour it took from the source.
    for (int i = 0; i < 3; ++i) target->m_piece.m_colour[i] = m_movingPiece.m_colour[i];
    target->m_piece.m_present = true;
    m_selRow = m_selCol = m_dstRow = m_dstCol = -1;
    if (!m_tracing) ClearHighlights();
    if (!CheckMatches(score)) SpawnPieces();
  }

  // Drawn with its own transform; on the landing frame it is gone already,
  // and the target cell shows it.
  if (m_movingPiece.m_present) m_movingPiece.AdvanceSelectionSpin();
  DrawMovingPiece(m_movingPiece);
}

void CBoard::UpdateAndDraw(int& score) {
  AnimateMove(score);
  StepRoute();
  for (unsigned r = 0; r < kRows; ++r)
    for (unsigned c = 0; c < m_rowLength[r]; ++c) m_rows[r][c].UpdateAndDraw();
  // The cells' step is where a removal spin takes a piece away; a selection
  // must not outlive its piece. During a hop the source is empty by design.
  if (!m_moving) DropVanishedSelection();
  if (!g_spawnDropping && m_justSpawned) CheckMatches(score);
}
