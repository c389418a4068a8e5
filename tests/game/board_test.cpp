/*
 * Checks the board's fixed geometry and what its constructor and Layout do to it. The board has
 * nine rows of 5 to 9 cells, 61 in all, each cell linked to its neighbours through six slots. The
 * BoardTest cases share a fixture that lays out a new board for each test, and address cells as
 * (row, col) through CellAt. The BoardRandom cases build their own board instead, because they
 * must choose when std::rand is seeded relative to construction and layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "game/board.h"
#include "game/game_globals.h"
#include "sound/sound_player.h"

namespace {

// Close to 0.26 * sqrt(3) / 2, so a diagonal step of (0.13, 0.225) is about 0.26 long, the same as
// a step along a row.
constexpr float kH = 0.225f;  // row spacing along z
constexpr float kTol = 1e-5f;

struct RC {
  int row, col;
};
constexpr RC kNone{-1, -1};

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override { board.Layout(&sound); }
  CCell* At(RC rc) { return board.CellAt(rc.row, rc.col); }
  // (row, col) of a cell pointer, found by search so the test does not
  // depend on how the rows are stored.
  RC Find(const CCell* cell) {
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c)
        if (board.CellAt(r, c) == cell) return {r, c};
    // A null pointer matches no cell and ends up here too, so a missing neighbour can be compared
    // with kNone like a real address.
    return kNone;
  }
  // Declared before the board so that it is destroyed after it: Layout leaves the sound player's
  // address in the board's m_sound.
  CSoundPlayer sound;
  CBoard board;
};

struct CellCase {
  RC cell;
  // Rows are centred on x = 0 with a pitch of 0.26: cell (5,0) is the first of eight, 3.5 pitches
  // left of the middle, hence -0.91.
  float x;
  float zInH;  // z in multiples of the row spacing
  // Slots run left, up-left, up-right, right, down-right, down-left, where up means a smaller row.
  // The column of a diagonal neighbour depends on the half: down-right of (2,3) is (3,4), but
  // down-right of (6,2) is (7,2), because rows shrink again below row 4.
  RC neighbour[6];
};

// Corners, rim cells, the centre and inner cells of each half.
const CellCase kCells[] = {
    {{0, 0}, -0.52f, -4, {kNone, kNone, kNone, {0, 1}, {1, 1}, {1, 0}}},
    {{0, 4}, 0.52f, -4, {{0, 3}, kNone, kNone, kNone, {1, 5}, {1, 4}}},
    {{2, 3}, 0.0f, -2, {{2, 2}, {1, 2}, {1, 3}, {2, 4}, {3, 4}, {3, 3}}},
    {{4, 0}, -1.04f, 0, {kNone, kNone, {3, 0}, {4, 1}, {5, 0}, kNone}},
    {{4, 4}, 0.0f, 0, {{4, 3}, {3, 3}, {3, 4}, {4, 5}, {5, 4}, {5, 3}}},
    {{4, 8}, 1.04f, 0, {{4, 7}, {3, 7}, kNone, kNone, kNone, {5, 7}}},
    {{5, 0}, -0.91f, 1, {kNone, {4, 0}, {4, 1}, {5, 1}, {6, 0}, kNone}},
    {{6, 2}, -0.26f, 2, {{6, 1}, {5, 2}, {5, 3}, {6, 3}, {7, 2}, {7, 1}}},
    {{8, 0}, -0.52f, 4, {kNone, {7, 0}, {7, 1}, {8, 1}, kNone, kNone}},
    {{8, 4}, 0.52f, 4, {{8, 3}, {7, 4}, {7, 5}, kNone, kNone, kNone}},
};

TEST_F(BoardTest, CellPositionsAndNeighbours) {
  for (const CellCase& k : kCells) {
    SCOPED_TRACE(testing::Message() << "cell (" << k.cell.row << ", " << k.cell.col << ")");
    CCell* cell = At(k.cell);
    // An ASSERT, as the lines after it dereference the cell.
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->m_tile.m_x, k.x, kTol);
    EXPECT_NEAR(cell->m_tile.m_z, k.zInH * kH, kTol);
    EXPECT_EQ(cell->m_tile.m_y, 0.0f);
    for (int d = 0; d < 6; ++d) {
      const RC got = Find(cell->m_neighbour[d]);
      EXPECT_EQ(got.row, k.neighbour[d].row) << "direction " << d;
      EXPECT_EQ(got.col, k.neighbour[d].col) << "direction " << d;
    }
  }
}

// Walks all links of all cells, where the table above only samples ten cells. Slots d and (d + 3)
// % 6 are opposite: going down-right through slot 4 must be undone by slot 7 % 6 = 1, up-left.
TEST_F(BoardTest, EveryLinkPointsItsWayAndBack) {
  // The direction vectors on the board plane, in the fixed order.
  const float dx[6] = {-0.26f, -0.13f, 0.13f, 0.26f, 0.13f, -0.13f};
  const float dz[6] = {0, -kH, -kH, 0, kH, kH};
  // Indexed by the number of links a cell has, 0 to 6.
  int byCount[7] = {};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c) {
      CCell* cell = board.CellAt(r, c);
      int links = 0;
      for (int d = 0; d < 6; ++d) {
        CCell* n = cell->m_neighbour[d];
        if (!n) continue;
        ++links;
        EXPECT_NEAR(n->m_tile.m_x - cell->m_tile.m_x, dx[d], kTol) << r << "," << c << " d" << d;
        EXPECT_NEAR(n->m_tile.m_z - cell->m_tile.m_z, dz[d], kTol) << r << "," << c << " d" << d;
        EXPECT_EQ(n->m_neighbour[(d + 3) % 6], cell) << r << "," << c << " d" << d;
      }
      ++byCount[links];
    }
  }
  // 37 inner cells, 18 rim cells and 6 corners.
  EXPECT_EQ(byCount[6], 37);
  EXPECT_EQ(byCount[4], 18);
  EXPECT_EQ(byCount[3], 6);
  // 37 + 18 + 6 is already 61, so empty remaining buckets also confirm that the loops visited 61
  // cells.
  EXPECT_EQ(byCount[0] + byCount[1] + byCount[2] + byCount[5], 0);
}

TEST_F(BoardTest, StraightWalksAcrossTheBoard) {
  CCell* cell = board.CellAt(4, 0);
  for (int i = 0; i < 8; ++i) cell = cell->m_neighbour[3];
  EXPECT_EQ(cell, board.CellAt(4, 8));
  EXPECT_EQ(cell->m_neighbour[3], nullptr);

  // Slot 4 raises the column with each row down to the middle, then keeps it: (0,0), (1,1) and so
  // on to (4,4), then (5,4) down to (8,4). The fourth step, i == 3, is where the rule changes.
  cell = board.CellAt(0, 0);
  for (int i = 0; i < 8; ++i) {
    cell = cell->m_neighbour[4];
    if (i == 3) {
      EXPECT_EQ(cell, board.CellAt(4, 4));
    }
  }
  EXPECT_EQ(cell, board.CellAt(8, 4));
}

// A row reaches half a pitch beyond its outer tile centres, which is 0.13 per cell: five cells
// give 0.65, nine give 1.17.
TEST_F(BoardTest, RowBounds) {
  const float bound[9] = {0.65f, 0.78f, 0.91f, 1.04f, 1.17f, 1.04f, 0.91f, 0.78f, 0.65f};
  for (int r = 0; r < 9; ++r) {
    EXPECT_NEAR(board.m_rowLeft[r], -bound[r], kTol) << "row " << r;
    EXPECT_NEAR(board.m_rowRight[r], bound[r], kTol) << "row " << r;
  }
}

// The column limit belongs to the row: column 5 is off the board in row 0 although wider rows have
// it, and (4,9) is one past the longest row.
TEST_F(BoardTest, CellAtBounds) {
  struct Case {
    int row, col;
    bool onBoard;
  };
  const Case cases[] = {
      {-1, 0, false}, {9, 0, false},  {0, -1, false}, {0, 5, false},  {4, 9, false},
      {8, 5, false},  {-1, -1, false}, {1000, 0, false}, {0, 0, true}, {4, 8, true},
      {8, 4, true},   {3, 7, true},
  };
  for (const Case& k : cases) {
    CCell* cell = board.CellAt(k.row, k.col);
    EXPECT_EQ(cell != nullptr, k.onBoard) << k.row << "," << k.col;
  }
  // Distinct cells for distinct addresses.
  std::vector<const CCell*> seen;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c) {
      const CCell* cell = board.CellAt(r, c);
      for (const CCell* other : seen) ASSERT_NE(cell, other);
      seen.push_back(cell);
    }
  EXPECT_EQ(seen.size(), 61u);
}

// Replays the generator: the same seed is set twice, once to work out the expected values and once
// for the constructor. Nothing else may call std::rand between the second seeding and the
// construction, or the sequence shifts. An even draw means -1, an odd one +1.
TEST(BoardRandom, ConstructionDrawsShimmerDirectionsInCellOrder) {
  std::srand(1234);
  std::vector<float> expected;
  for (int i = 0; i < 61; ++i) expected.push_back(std::rand() % 2 == 0 ? -1.0f : 1.0f);
  std::srand(1234);
  CBoard board;
  int i = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c)
      EXPECT_EQ(board.CellAt(r, c)->m_shimmerDir, expected[i++]) << r << "," << c;
  EXPECT_EQ(g_outlineColour[0], 0.3f);
  EXPECT_EQ(g_highlightColour[2], 0.8f);
}

TEST(BoardRandom, LayoutDrawsOneTileColourPerCellInRowOrder) {
  CSoundPlayer sound;
  CBoard board;
  // Seeded only after the board exists, since construction draws from the same generator.
  std::srand(987);
  std::vector<int> draws;
  // One draw more than there are cells; the last shows where Layout left the sequence.
  for (int i = 0; i < 62; ++i) draws.push_back(std::rand() % 30);
  std::srand(987);
  board.Layout(&sound);
  int i = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c) {
      const float* colour = board.CellAt(r, c)->m_tileColour;
      // Draws of 0 to 29 give red and green from 0.70 to 0.99, so a draw of 12 gives 0.82.
      EXPECT_NEAR(colour[0], 0.70f + 0.01f * static_cast<float>(draws[i]), 1e-6f) << r << "," << c;
      EXPECT_EQ(colour[0], colour[1]);
      EXPECT_EQ(colour[2], 0.1f);
      ++i;
    }
  // Exactly one draw per cell: the next one is the 62nd of the sequence.
  EXPECT_EQ(std::rand() % 30, draws[61]);
}

TEST(BoardRandom, LayoutStartsAFreshBoard) {
  CSoundPlayer sound;
  CBoard board;
  board.Layout(&sound);
  // Kept to show that a second Layout puts tiles where the first did instead of adding to their
  // positions.
  const float x = board.CellAt(2, 5)->m_tile.m_x;

  // Leave everything a game in progress can leave behind.
  board.m_moving = board.m_tracing = board.m_justSpawned = true;
  board.m_movingPiece.m_present = true;
  board.m_selRow = board.m_selCol = board.m_dstRow = board.m_dstCol = 3;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c) {
      CCell* cell = board.CellAt(r, c);
      cell->m_piece.m_present = cell->m_piece.m_dropping = cell->m_piece.m_selected = true;
      // Lifts the piece off its tile, so the transform comparison at the end fails unless Layout
      // puts it back.
      cell->m_piece.m_transform.m_y = 0.5f;
      cell->m_removing = cell->m_highlighted = cell->m_isSource = true;
      cell->m_tile.m_rotZ = 200;
      cell->m_distance = 3;
    }
  g_tileShimmer = false;

  board.Layout(&sound);

  EXPECT_EQ(board.m_sound, &sound);
  EXPECT_FALSE(board.m_moving);
  EXPECT_FALSE(board.m_tracing);
  EXPECT_FALSE(board.m_justSpawned);
  EXPECT_FALSE(board.m_movingPiece.m_present);
  EXPECT_EQ(board.m_selRow, -1);
  EXPECT_EQ(board.m_selCol, -1);
  EXPECT_EQ(board.m_dstRow, -1);
  EXPECT_EQ(board.m_dstCol, -1);
  EXPECT_TRUE(g_tileShimmer);
  EXPECT_EQ(board.CellAt(2, 5)->m_tile.m_x, x);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c) {
      SCOPED_TRACE(testing::Message() << r << "," << c);
      const CCell* cell = board.CellAt(r, c);
      EXPECT_FALSE(cell->m_piece.m_present);
      EXPECT_FALSE(cell->m_piece.m_dropping);
      EXPECT_FALSE(cell->m_piece.m_selected);
      EXPECT_FALSE(cell->m_removing);
      EXPECT_FALSE(cell->m_highlighted);
      EXPECT_FALSE(cell->m_isSource);
      EXPECT_EQ(cell->m_distance, 100000u);
      EXPECT_EQ(cell->m_tile.m_rotZ, 0.0f);
      // All six components have to agree: a piece rests exactly on its tile, including its
      // rotation.
      const CTransform& p = cell->m_piece.m_transform;
      const CTransform& t = cell->m_tile;
      EXPECT_TRUE(p.m_x == t.m_x && p.m_y == t.m_y && p.m_z == t.m_z && p.m_rotX == t.m_rotX &&
                  p.m_rotY == t.m_rotY && p.m_rotZ == t.m_rotZ);
    }
}

}  // namespace
