#include "game/cell.h"

#include <cstdlib>

#include "game/game_globals.h"

CCell::CCell() {
  // Built during static construction, before the clock seeds rand(): the
  // shimmer directions come from the unseeded sequence.
  m_shimmerDir = (std::rand() % 2 == 0) ? -1.0f : 1.0f;
  g_outlineColour[0] = g_outlineColour[1] = g_outlineColour[2] = 0.3f;
  g_highlightColour[0] = g_highlightColour[1] = g_highlightColour[2] = 0.8f;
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
