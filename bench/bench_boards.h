#pragma once

// Board positions the benchmarks start from. Each is built from (row, column)
// alone, so every run measures the same work.

#include "game/board.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/palette.h"

namespace bench {

// Colour index of a cell such that no two neighbours share a colour along any
// axis and no ring is one colour: in axial coordinates (q, row), with
// q = col - min(row, 4), the three axes change the index by 1, 3 and 2.
inline unsigned NoMatchColour(int row, int col) {
  constexpr int kMiddle = static_cast<int>(geometry::kMiddleRow);
  const int q = col - (row < kMiddle ? row : kMiddle);
  return static_cast<unsigned>(((q + 3 * row) % 8 + 8) % 8);
}

inline void Clear(CBoard& board) {
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c) board.m_rows[r][c].m_piece.Clear();
}

inline void Put(CBoard& board, int row, int col, unsigned colour) {
  CPiece& p = board.CellAt(row, col)->m_piece;
  for (int i = 0; i < 3; ++i) p.m_colour[i] = kPalette[colour % kPaletteSize][i];
  p.m_present = true;
  p.m_dropping = false;
  p.m_selected = false;
}

// keep(row, col) decides which cells hold a disc.
template <typename Keep>
void FillNoMatch(CBoard& board, Keep keep) {
  Clear(board);
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c)
      if (keep(static_cast<int>(r), static_cast<int>(c)))
        Put(board, static_cast<int>(r), static_cast<int>(c),
            NoMatchColour(static_cast<int>(r), static_cast<int>(c)));
}

inline void FillFull(CBoard& board) {
  FillNoMatch(board, [](int, int) { return true; });
}

// The still board both sides of the frame-rate comparison draw: laid out
// afresh (its tile colours from rand(), unseeded on both sides), 60 discs
// at rest with the first cell empty, so that the game is not over and the
// camera stays where it starts; nothing selected and no shimmer, so that
// no frame differs from the next.
inline void FillStill(CGame& game, CSoundPlayer* sound) {
  game.m_board.Layout(sound);
  FillNoMatch(game.m_board, [](int r, int c) { return r != 0 || c != 0; });
  g_tileShimmer = false;
}

// 26 of the 61 cells, scattered as in the middle of a game.
inline void FillMidGame(CBoard& board) {
  FillNoMatch(board, [](int r, int c) { return ((r * 7 + c * 5) * 13 + r * c) % 9 < 4; });
}

// Empty rows 0, 2, 4, 6 and 8 joined by one gap in each full row between
// them, at alternating ends: the only route from (0, 0) to the disc at the
// end of row 8 snakes through every empty cell.
struct Maze {
  int srcRow = 8, srcCol = 4, dstRow = 0, dstCol = 0;
};
inline Maze FillMaze(CBoard& board) {
  FillNoMatch(board, [&board](int r, int c) {
    if (r % 2 == 0) return false;
    const int last = static_cast<int>(board.m_rowLength[r]) - 1;
    const bool gapAtEnd = (r == 1 || r == 5);
    return c != (gapAtEnd ? last : 0);
  });
  Maze m;
  Put(board, m.srcRow, m.srcCol, 0);
  return m;
}

// A disc in the middle walled in by its six neighbours on an otherwise empty
// board: the search visits every other empty cell and fails.
inline Maze FillWalledIn(CBoard& board) {
  Clear(board);
  Maze m{4, 4, 0, 0};
  Put(board, 4, 4, 0);
  const int walls[6][2] = {{4, 3}, {4, 5}, {3, 3}, {3, 4}, {5, 3}, {5, 4}};
  for (const auto& w : walls) Put(board, w[0], w[1], NoMatchColour(w[0], w[1]));
  return m;
}

inline void Select(CBoard& board, const Maze& m) {
  board.m_selRow = m.srcRow;
  board.m_selCol = m.srcCol;
  board.m_dstRow = m.dstRow;
  board.m_dstCol = m.dstCol;
}

}  // namespace bench
