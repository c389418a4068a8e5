// The game itself, window, loop, logic, HUD and all, kept busy with a full
// board: all 61 pieces fall onto their tiles, one selected piece spinning,
// and as soon as they have landed they fall again, for as long as it runs.
// The board never loses a piece (it holds no line or ring, and no cell is
// spun away), so every frame draws the same 61 tiles, outlines and pieces
// as the bare program's board and bench/run can set the two frame rates
// side by side: the difference is our logic, HUD and text. It reaches the
// game through AfterFrame, which it defines in place of the game's empty one.
#include "app/after_frame.h"
#include "app/shell.h"
#include "bench_boards.h"
#include "game/game.h"
#include "game/game_globals.h"

namespace {

bool Falling(const CBoard& board) {
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c)
      if (board.m_rows[r][c].m_piece.m_dropping) return true;
  return false;
}

}  // namespace

// As soon as the board has landed it is full again, high above its tiles.
void AfterFrame() {
  CBoard& board = g_game.m_board;
  if (Falling(board)) return;
  bench::FillFull(board);
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c) {
      CPiece& piece = board.m_rows[r][c].m_piece;
      piece.m_transform.m_y = 1;
      piece.m_dropping = true;
    }
  board.m_rows[4][4].m_piece.m_selected = true;
  board.m_selRow = board.m_selCol = 4;
  g_spawnDropping = true;
}

int main() {
  return WinMain(plat::GetModuleInstance(), 0, "", 0);
}
