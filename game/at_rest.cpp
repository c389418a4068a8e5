// Whether the board's next step would change anything: the main loop stops
// drawing a picture that cannot change.
#include "game/board.h"
#include "game/game.h"
#include "game/game_globals.h"

bool CBoard::AtRest() const {
  // A selection spins its piece; a landing or a drop still owes the match
  // test of the frame after it.
  if (m_moving || m_tracing || g_spawnDropping || m_justSpawned || m_selRow >= 0) return false;
  for (unsigned r = 0; r < kRows; ++r)
    for (unsigned c = 0; c < m_rowLength[r]; ++c) {
      const CCell& cell = m_rows[r][c];
      if (cell.m_removing || cell.m_piece.m_dropping || cell.m_piece.m_selected) return false;
    }
  return true;
}

bool CGame::AtRest() const {
  if (m_gameOver || !m_board.AtRest()) return false;
  // The next step would find the game over (a board at rest holds no
  // hopping piece).
  const unsigned pieces = m_board.CountPieces();
  return pieces != 0 && pieces != CBoard::kCells;
}
