// A fixed-seed game of the model with no window, for counting instructions
// per frame under callgrind:
//   valgrind --tool=callgrind --toggle-collect=RunModelFrames tessarok_model_frames 1000
// Every 40 frames, when no move is under way, it clicks a disc and then an
// empty cell, both picked by rand(); a finished game starts a new one.
#include <cstdio>
#include <cstdlib>

#include "game/game.h"
#include "game/view.h"

namespace {

CCell* PickCell(CBoard& board, bool withPiece) {
  CCell* picks[CBoard::kCells];
  unsigned n = 0;
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c)
      if (board.m_rows[r][c].m_piece.m_present == withPiece) picks[n++] = &board.m_rows[r][c];
  return n == 0 ? nullptr : picks[std::rand() % n];
}

void Click(CBoard& board, const CCell* cell) { board.OnPointer(cell->m_tile.m_x, cell->m_tile.m_z, true); }

unsigned g_moves = 0;
unsigned g_games = 1;

}  // namespace

extern "C" __attribute__((noinline)) void RunModelFrames(int frames) {
  CBoard& board = g_game.m_board;
  for (int f = 0; f < frames; ++f) {
    if (f % 40 == 0 && !board.m_moving && !board.m_tracing) {
      CCell* from = PickCell(board, true);
      CCell* to = PickCell(board, false);
      if (from && to) {
        Click(board, from);
        Click(board, to);
        ++g_moves;
      }
    }
    g_game.Update();
    if (g_game.m_gameOver) {
      g_game.NewGame();
      ++g_games;
    }
  }
}

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::srand(12345);
  g_game.m_sound.m_enabled = false;
  g_game.m_width = kViewDesignWidth;
  g_game.m_height = kViewDesignHeight;
  g_game.NewGame();
  RunModelFrames(frames);
  std::printf("frames %d moves %u games %u score %d pieces %u\n", frames, g_moves, g_games,
              static_cast<int>(g_game.m_score), g_game.m_board.CountPieces());
  return 0;
}
