// The game itself, window, loop, logic, HUD and all, kept busy with a full
// board: all 61 pieces fall onto their tiles, then all 61 cells spin their
// pieces away, then they fall again, for as long as it runs. bench/run
// measures its frame rate against the bare program drawing the same lists.
#include "app/shell.h"
#include "bench_boards.h"
#include "game/game.h"
#include "game/game_globals.h"

namespace {

bool Busy(CBoard& board) {
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c) {
      const CCell& cell = board.m_rows[r][c];
      if (cell.m_removing || cell.m_piece.m_dropping) return true;
    }
  return false;
}

void KeepBoardBusy() {
  static bool drop = true;
  CBoard& board = g_game.m_board;
  if (Busy(board)) return;
  if (drop) {
    bench::FillFull(board);
    for (unsigned r = 0; r < CBoard::kRows; ++r)
      for (unsigned c = 0; c < board.m_rowLength[r]; ++c) {
        CPiece& piece = board.m_rows[r][c].m_piece;
        piece.m_transform.m_y = 1;
        piece.m_dropping = true;
      }
    board.m_rows[4][4].m_piece.m_selected = true;  // one spinning selection
    g_spawnDropping = true;
  } else {
    for (unsigned r = 0; r < CBoard::kRows; ++r)
      for (unsigned c = 0; c < board.m_rowLength[r]; ++c) board.m_rows[r][c].m_removing = true;
  }
  drop = !drop;
}

}  // namespace

int main() {
  g_afterFrame = KeepBoardBusy;
  return WinMain(plat::GetModuleInstance(), 0, "", 0);
}
