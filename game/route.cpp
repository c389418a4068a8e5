#include "game/board.h"

void CBoard::ResetSearch() {
  for (unsigned r = 0; r < kRows; ++r)
    for (unsigned c = 0; c < m_rowLength[r]; ++c) m_rows[r][c].ResetSearch();
}

void CBoard::ClearHighlights() {
  for (unsigned r = 0; r < kRows; ++r)
    for (unsigned c = 0; c < m_rowLength[r]; ++c) m_rows[r][c].m_highlighted = false;
}

// Breadth-first from the target, so that every reached cell ends up holding
// its number of steps to the target; the trace then walks down from the
// source.
bool CBoard::FindRoute() {
  CCell* source = CellAt(m_selRow, m_selCol);
  CCell* target = CellAt(m_dstRow, m_dstCol);
  if (!source || !target) return false;

  m_routeQueue.Clear();
  ResetSearch();
  source->m_isSource = true;
  target->m_distance = 0;
  m_routeQueue.Push(target);

  while (!m_routeQueue.Empty()) {
    CCell* cell = m_routeQueue.Pop();
    const unsigned d = cell->m_distance + 1;
    for (CCell* next : cell->m_neighbour) {
      if (!next) continue;
      if (!next->m_piece.m_present && next->m_distance == CCell::kUnreached) {
        next->m_distance = d;
        m_routeQueue.Push(next);
      }
      // The source holds a piece, so it is never entered; being next to a
      // scanned cell is enough.
      if (next->m_isSource) return true;
    }
  }
  return false;
}

void CBoard::StepRoute() {
  if (!m_tracing) return;
  unsigned best = CCell::kUnreached;
  CCell* bestCell = nullptr;
  for (CCell* next : m_routeCell->m_neighbour) {
    if (!next || next->m_distance >= best) continue;
    best = next->m_distance;
    bestCell = next;
    if (best == 0) {
      m_tracing = false;
      // Landed already: the route's light goes, the target's comes back
      // below.
      if (!m_moving) ClearHighlights();
    }
  }
  m_routeCell = bestCell;
  m_routeCell->m_highlighted = true;
}
