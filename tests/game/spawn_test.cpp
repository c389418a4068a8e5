/*
 * Checks what a call to SpawnPieces leaves on the board: how many pieces appear, where they start,
 * which random numbers they use up and what happens when few or no cells are free. The fixture
 * lays out a board, and each test then puts resting pieces on it, spawns and reads the cells back.
 * Pieces, the drop flag, the recorder's list of played waves and the std::rand sequence outlive a
 * single spawn, so tests that spawn repeatedly or predict draws reset them first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_globals.h"
#include "game/palette.h"
#include "platform/record/recorder.h"
#include "sound/sound_player.h"

namespace {

using Waves = std::vector<std::string>;

class SpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.Layout(&sound);
    g_spawnDropping = false;
    plat::rec::ClearPlayedWaves();
  }
  // The first `count` cells in row order hold resting pieces.
  void Fill(unsigned count) {
    // Post-increment makes this a running cell index, and cells from count onwards are emptied
    // rather than left alone. Fill(24) sets cells 0 to 23 and clears the other 37 of the 61.
    unsigned placed = 0;
    ForEach([&](int, int, CCell& cell) { cell.m_piece.m_present = placed++ < count; });
  }
  template <class F>
  void ForEach(F f) {
    // Rows differ in length, so the column bound comes from the board, which must have been laid
    // out before this runs.
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c) f(r, c, *board.CellAt(r, c));
  }
  unsigned Dropping() {
    unsigned n = 0;
    ForEach([&](int, int, CCell& cell) { n += cell.m_piece.m_present && cell.m_piece.m_dropping; });
    return n;
  }
  // Declared before the board, which is handed its address in Layout, so it is destroyed after the
  // board.
  CSoundPlayer sound;
  CBoard board;
};

TEST_F(SpawnTest, CountFollowsLevelAndFill) {
  struct Case {
    int level;
    unsigned before, spawned;
  };
  // Rows sit on both sides of each threshold. At level 1 a board with 24 pieces gets 3 more and
  // one with 25 gets 2; an empty board gets ten times the level. With 60 pieces one cell is left,
  // and every level fills it.
  const Case cases[] = {
      {1, 0, 10}, {1, 1, 3},  {1, 24, 3}, {1, 25, 2}, {1, 40, 2}, {1, 41, 1}, {1, 60, 1},
      {2, 0, 20}, {2, 1, 5},  {2, 24, 5}, {2, 25, 3}, {2, 30, 3}, {2, 31, 2}, {2, 41, 2},
      {2, 42, 1}, {2, 60, 1}, {3, 0, 30}, {3, 1, 5},  {3, 39, 5}, {3, 40, 3}, {3, 52, 3},
      {3, 53, 1}, {3, 60, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "level " << k.level << ", " << k.before << " pieces");
    // Dropping counts every piece present with its flag set, so a flag surviving from the previous
    // case would add to this one's count.
    board.Layout(&sound);
    board.m_level = k.level;
    Fill(k.before);
    ASSERT_EQ(board.CountPieces(), k.before);
    board.SpawnPieces();
    EXPECT_EQ(board.CountPieces(), k.before + k.spawned);
    EXPECT_EQ(Dropping(), k.spawned);
  }
}

TEST_F(SpawnTest, FirstPiecesOfAGameDropFromHeightOne) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    board.Layout(&sound);
    board.m_level = level;
    // The previous level's spawn set this flag and recorded a wave; without the resets the flag
    // check would pass by itself and the wave list would hold two entries.
    g_spawnDropping = false;
    plat::rec::ClearPlayedWaves();

    board.SpawnPieces();

    EXPECT_EQ(plat::rec::PlayedWaves(), Waves{"0.wav"});
    EXPECT_TRUE(g_spawnDropping);
    EXPECT_TRUE(board.m_justSpawned);
    unsigned placed = 0;
    ForEach([&](int, int, CCell& cell) {
      const CPiece& p = cell.m_piece;
      if (!p.m_present) return;
      ++placed;
      EXPECT_TRUE(p.m_dropping);
      EXPECT_FALSE(p.m_selected);
      EXPECT_EQ(p.m_transform.m_y, 1.0f);
      EXPECT_EQ(p.m_transform.m_x, cell.m_tile.m_x);
      EXPECT_EQ(p.m_transform.m_z, cell.m_tile.m_z);
    });
    // Without this count, a spawn that placed nothing would pass, since the checks above skip
    // empty cells.
    EXPECT_EQ(placed, 10u * static_cast<unsigned>(level));
  }
}

TEST_F(SpawnTest, DrawsCellRowThenColumnThenColour) {
  // A crowded board so that some drawn cells are taken.
  board.m_level = 3;
  // At level 3, 39 pieces is the highest fill that still brings 5 new ones, hence the 5 expected
  // draws and the total of 44 below.
  Fill(39);
  bool taken[9][9] = {};
  ForEach([&](int r, int c, CCell& cell) { taken[r][c] = cell.m_piece.m_present; });

  const unsigned seed = 4242;
  std::srand(seed);
  struct Placed {
    int row, col, colour;
  };
  std::vector<Placed> expected;
  int abandoned = 0;
  while (expected.size() < 5) {
    const int row = std::rand() % 9;
    const int col = std::rand() % static_cast<int>(board.m_rowLength[row]);
    // A taken cell costs two draws, row and column, but no colour; the next try starts again with
    // a new row.
    if (taken[row][col]) {
      ++abandoned;
      continue;
    }
    taken[row][col] = true;
    expected.push_back({row, col, std::rand() % 8});
  }
  // The number that follows the last predicted draw. Seeing the same one after the real spawn
  // shows that it used exactly as many draws.
  const int next = std::rand();
  ASSERT_GT(abandoned, 0) << "pick a seed that hits an occupied cell";

  std::srand(seed);
  board.SpawnPieces();
  EXPECT_EQ(std::rand(), next) << "a draw too many or too few";
  for (const Placed& p : expected) {
    const CPiece& piece = board.CellAt(p.row, p.col)->m_piece;
    EXPECT_TRUE(piece.m_dropping) << p.row << "," << p.col;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(piece.m_colour[i], kPalette[p.colour][i]);
  }
  EXPECT_EQ(board.CountPieces(), 44u);
}

TEST_F(SpawnTest, RandomColourIsOnePaletteRowPerDraw) {
  std::srand(77);
  std::vector<int> draws;
  // All draws are predicted before reseeding, because RandomColour takes its numbers from the same
  // generator.
  for (int i = 0; i < 64; ++i) draws.push_back(std::rand() % 8);
  std::srand(77);
  bool seen[8] = {};
  for (int i : draws) {
    const float* colour = board.RandomColour();
    for (int j = 0; j < 3; ++j) EXPECT_EQ(colour[j], kPalette[i][j]) << "entry " << i;
    seen[i] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  // Eight colours the rules can tell apart: equal rows would match each other.
  for (unsigned a = 0; a < kPaletteSize; ++a)
    for (unsigned b = a + 1; b < kPaletteSize; ++b)
      EXPECT_FALSE(kPalette[a][0] == kPalette[b][0] && kPalette[a][1] == kPalette[b][1] &&
                   kPalette[a][2] == kPalette[b][2])
          << "entries " << a << " and " << b;
}

TEST_F(SpawnTest, NeverAsksForMoreCellsThanAreFree) {
  // A full board, some of it still spinning away but not yet past half a turn:
  // nothing can be placed, and the call must return.
  Fill(61);
  // The piece in this cell stays present, so it is still part of the 61 counted afterwards.
  board.CellAt(2, 2)->m_removing = true;
  board.CellAt(2, 2)->m_tile.m_rotZ = 90;
  board.SpawnPieces();
  EXPECT_EQ(board.CountPieces(), 61u);
  EXPECT_EQ(Dropping(), 0u);
  // The flag and the sound come with the call itself, even when no piece was placed.
  EXPECT_TRUE(board.m_justSpawned);
  EXPECT_EQ(plat::rec::PlayedWaves(), Waves{"0.wav"});
}

TEST_F(SpawnTest, ACellSpinningPastHalfATurnIsFree) {
  Fill(61);
  CCell& spinning = *board.CellAt(6, 3);
  spinning.m_removing = true;
  spinning.m_tile.m_rotZ = 200;
  // This leaves 60 pieces and a single free cell, so the one piece spawned can land only here.
  spinning.m_piece.m_present = false;
  board.SpawnPieces();
  EXPECT_TRUE(spinning.m_piece.m_present);
  EXPECT_TRUE(spinning.m_piece.m_dropping);
  EXPECT_EQ(board.CountPieces(), 61u);
}

}  // namespace
