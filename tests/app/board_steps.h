// Setting up boards and waiting out their animations, for tests that drive
// the game of g_game frame by frame.
#pragma once

#include "game/board_geometry.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/view.h"
#include "platform/platform.h"

// A matched piece is still spinning away.
inline bool AnyRemoving() {
  CBoard& b = g_game.m_board;
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < b.m_rowLength[r]; ++c)
      if (b.m_rows[r][c].m_removing) return true;
  return false;
}

// Something still falls, hops, traces or spins away: the board is not yet
// the one the next move finds.
inline bool Busy() {
  CBoard& b = g_game.m_board;
  return b.m_moving || b.m_tracing || b.m_justSpawned || g_spawnDropping || AnyRemoving();
}

inline void Place(int row, int col, const float* colour) {
  CPiece& p = g_game.m_board.CellAt(row, col)->m_piece;
  for (int i = 0; i < 3; ++i) p.m_colour[i] = colour[i];
  p.m_present = true;
}

inline void EmptyBoard() {
  CBoard& b = g_game.m_board;
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < b.m_rowLength[r]; ++c) b.m_rows[r][c].m_piece.Clear();
}

// Client pixel of a 640x600 window over the centre of a cell's tile,
// through the fixed scale that maps the client area onto the pointer's
// reach on the board plane.
inline plat::LParam CellPixel(const CCell* cell) {
  constexpr int kWidth = kViewDesignWidth, kHeight = kViewDesignHeight;
  const float px = cell->m_tile.m_x / geometry::kPointerReachX * (kWidth / 2) + kWidth / 2;
  const float py = cell->m_tile.m_z / geometry::kPointerReachZ * (kHeight / 2) + kHeight / 2;
  return plat::MakeLParam(static_cast<unsigned>(px + 0.5f), static_cast<unsigned>(py + 0.5f));
}
