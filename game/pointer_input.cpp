#include <algorithm>
#include <cstdint>

#include "game/game.h"
#include "game/game_globals.h"
#include "game/view.h"

void CGame::OnMouse(float x, float y, bool click) {
  const std::uint32_t halfW = m_width / 2;
  const std::uint32_t halfH = m_height / 2;
  // A fixed scale, whatever the camera: at 640x600 the window edges are
  // x = +-1.4 and z = +-1.1 on the board plane, and other shapes stretch it
  // as far as their view shows more of the scene. A window under two pixels
  // gives a zero half and a non-finite position, which every bound test
  // below rejects.
  float scaleX = 1.0f, scaleZ = 1.0f;
  PointerScale(m_width, m_height, &scaleX, &scaleZ);
  const float bx = (x - static_cast<float>(halfW)) / static_cast<float>(halfW) *
                   geometry::kPointerReachX * scaleX;
  float bz = (y - static_cast<float>(halfH)) / static_cast<float>(halfH) *
             geometry::kPointerReachZ * scaleZ;
  // A narrow window's wider view shows the plane far nearer the eye above
  // and below the board than 640x600 does, where the linear scale would
  // draw the pointer out of the window: it stops at 640x600's edges, off
  // the board all the same. (A NaN stays one.)
  if (scaleZ > 1.0f) bz = std::min(std::max(bz, -geometry::kPointerReachZ), geometry::kPointerReachZ);
  // The pointer follows the mouse even where the board ignores the event.
  m_pointer.m_transform.m_x = bx;
  m_pointer.m_transform.m_z = bz;
  m_board.OnPointer(bx, bz, click);
}

void CBoard::PlayCue(Cue cue) {
  if (m_sound) m_sound->Play(cue);
}

void CBoard::OnPointer(float x, float z, bool click) {
  if (!m_hitReady) {
    m_hitTop = m_rows[0][0].m_tile.m_z - geometry::kHitMargin;
    m_hitBottom = m_rows[kRows - 1][0].m_tile.m_z + geometry::kHitMargin;
    m_hitRowHeight = (m_hitBottom - m_hitTop) * geometry::kPerRow;
    m_hitReady = true;
  }
  // Written as negated "strictly inside" so that a NaN is off the board too.
  if (!(z > m_hitTop && z < m_hitBottom)) return;
  const int row = static_cast<int>((z - m_hitTop) / m_hitRowHeight);
  if (!(x > m_rowLeft[row] && x < m_rowRight[row])) return;
  int col = static_cast<int>((x - m_rowLeft[row]) * geometry::kPerPitch);
  // Just inside the right bound the product can truncate to the row length
  // itself; that point still belongs to the last cell.
  const int last = static_cast<int>(m_rowLength[row]) - 1;
  if (col > last) col = last;

  if (click && !OnClick(row, col)) return;

  CCell* previous = CellAt(g_hoverRow, g_hoverCol);
  if (previous) previous->m_highlighted = false;
  CellAt(row, col)->m_highlighted = true;
  g_hoverRow = row;
  g_hoverCol = col;
}

void CBoard::DropVanishedSelection() {
  CCell* selected = CellAt(m_selRow, m_selCol);
  if (!selected || selected->m_piece.m_present) return;
  selected->m_piece.m_selected = false;
  m_selRow = m_selCol = -1;
}

bool CBoard::OnClick(int row, int col) {
  // The trace follows the distances of the last search: no new one until
  // both the hop and the trace are over.
  if (m_moving || m_tracing) return false;

  DropVanishedSelection();
  CCell* source = CellAt(m_selRow, m_selCol);
  if (source) source->m_piece.m_selected = false;
  PlayCue(kCueClick);

  CCell* cell = CellAt(row, col);
  if (cell->m_piece.m_present) {
    m_selRow = row;
    m_selCol = col;
    cell->m_piece.m_selected = true;
    return true;
  }
  if (!source) return true;

  m_dstRow = row;
  m_dstCol = col;
  // A piece already scored and spinning away stays where it is: moved, it
  // would land elsewhere and could score a second time.
  if (!source->m_removing && FindRoute()) {
    StartMove(source, cell);
  } else {
    m_selRow = m_selCol = m_dstRow = m_dstCol = -1;
  }
  return true;
}

void CBoard::StartMove(CCell* source, CCell* target) {
  PlayCue(kCueMoveStarts);
  m_moving = true;
  m_tracing = true;
  m_movingPiece.m_present = true;
  m_routeCell = source;
  m_moveStart.CopyFrom(source->m_tile);
  m_moveTarget.CopyFrom(target->m_tile);
  m_movingPiece.m_transform.CopyFrom(m_moveStart);
  for (int i = 0; i < 3; ++i) m_movingPiece.m_colour[i] = source->m_piece.m_colour[i];
  source->m_piece.m_present = false;
  g_moveFrame = 0;
}
