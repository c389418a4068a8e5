// Pointer mapping, hover light and the click state machine.
#include <cmath>

#include "game/game.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

constexpr int kOff = -1;

class PointerTest : public RulesBoard {
 protected:
  // Lights a known cell first, so that an ignored event shows as "nothing
  // moved".
  void ExpectHit(int r, int c, const std::string& what) {
    if (r == kOff) {
      EXPECT_EQ(g_hoverRow, 4) << what;
      EXPECT_EQ(g_hoverCol, 4) << what;
      EXPECT_EQ(Lit(), (Cells{{4, 4}})) << what;
    } else {
      EXPECT_EQ(g_hoverRow, r) << what;
      EXPECT_EQ(g_hoverCol, c) << what;
      EXPECT_EQ(Lit(), (Cells{{r, c}})) << what;
    }
  }
};

class GamePointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_hoverRow = g_hoverCol = 0;
    game.m_width = 640;
    game.m_height = 600;
    game.m_board.Layout(&game.m_sound);
    plat::rec::ClearPlayedWaves();
  }
  CCell& At(int r, int c) { return *game.m_board.CellAt(r, c); }
  CGame game;
};

TEST_F(GamePointerTest, EveryTileCentreMapsToItsCell) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < static_cast<int>(game.m_board.m_rowLength[r]); ++c) {
      const CTransform& t = At(r, c).m_tile;
      const float px = std::round(320 + t.m_x / geometry::kPointerReachX * 320);
      const float py = std::round(300 + t.m_z / geometry::kPointerReachZ * 300);
      game.OnMouse(px, py, false);
      EXPECT_EQ(g_hoverRow, r) << px << "," << py;
      EXPECT_EQ(g_hoverCol, c) << px << "," << py;
      EXPECT_TRUE(At(r, c).m_highlighted);
    }
  }
}

TEST_F(GamePointerTest, PixelsMapByTheFixedScale) {
  struct Case {
    float x, y;
    int row, col;
  };
  const Case cases[] = {
      {320, 300, 4, 4},     // window centre: the centre cell
      {0, 0, kOff, 0},      // corner of the window
      {639, 599, kOff, 0},  // opposite corner
      {320, 12, kOff, 0},   // just above the board
      {320, 14, 0, 2},      // top band
      {320, 587, kOff, 0},  // just below the board
      {320, 586, 8, 2},     // bottom band
      {52, 300, kOff, 0},   // left of the middle row
      {53, 300, 4, 0},
      {560, 46, kOff, 0},   // in the top band, right of row 0
      // The nine hit rows are deeper than the tile pitch: z = 0.799 is nearer
      // row 8's tiles but still in row 7's band.
      {340, 518, 7, 3},
  };
  for (const Case& k : cases) {
    game.m_board.OnPointer(At(4, 4).m_tile.m_x, At(4, 4).m_tile.m_z, false);
    game.OnMouse(k.x, k.y, false);
    const int r = k.row == kOff ? 4 : k.row, c = k.row == kOff ? 4 : k.col;
    EXPECT_EQ(g_hoverRow, r) << k.x << "," << k.y;
    EXPECT_EQ(g_hoverCol, c) << k.x << "," << k.y;
  }
  // The pointer follows the mouse off the board as well.
  game.OnMouse(0, 0, false);
  EXPECT_FLOAT_EQ(game.m_pointer.m_transform.m_x, -1.4f);
  EXPECT_FLOAT_EQ(game.m_pointer.m_transform.m_z, -1.1f);
  game.OnMouse(640, 600, false);
  EXPECT_FLOAT_EQ(game.m_pointer.m_transform.m_x, 1.4f);
  EXPECT_FLOAT_EQ(game.m_pointer.m_transform.m_z, 1.1f);
  EXPECT_FLOAT_EQ(game.m_pointer.m_transform.m_y, 0.17f);
  EXPECT_TRUE(plat::rec::PlayedWaves().empty());
}

TEST_F(GamePointerTest, ClientUnderTwoPixelsIsOffTheBoard) {
  game.m_width = 1;
  game.m_height = 1;
  for (float p : {0.0f, 0.5f, 1.0f}) {
    game.OnMouse(p, p, false);
    game.OnMouse(p, p, true);
  }
  EXPECT_EQ(g_hoverRow, 0);
  EXPECT_EQ(g_hoverCol, 0);
  EXPECT_FALSE(At(0, 0).m_highlighted);
  EXPECT_TRUE(plat::rec::PlayedWaves().empty());
}

TEST_F(PointerTest, BoundsAreOffAndJustInsideHitsTheEdgeCells) {
  for (int r = 0; r < 9; ++r) {
    const float z = At(r, 0).m_tile.m_z;
    const int last = static_cast<int>(board.m_rowLength[r]) - 1;
    const struct {
      float x;
      int col;
      const char* what;
    } cases[] = {
        {board.m_rowLeft[r], kOff, "on the left bound"},
        {board.m_rowRight[r], kOff, "on the right bound"},
        {std::nextafterf(board.m_rowLeft[r], INFINITY), 0, "just inside the left bound"},
        {std::nextafterf(board.m_rowRight[r], -INFINITY), last, "just inside the right bound"},
    };
    for (const auto& k : cases) {
      Hover(4, 4);
      board.OnPointer(k.x, z, false);
      ExpectHit(k.col == kOff ? kOff : r, k.col, "row " + std::to_string(r) + " " + k.what);
    }
  }

  const float top = At(0, 0).m_tile.m_z - 0.15f;
  const float bottom = At(8, 0).m_tile.m_z + 0.15f;
  const struct {
    float z;
    int row;
    const char* what;
  } rows[] = {
      {top, kOff, "on the top bound"},
      {bottom, kOff, "on the bottom bound"},
      {std::nextafterf(top, INFINITY), 0, "just below the top bound"},
      {std::nextafterf(bottom, -INFINITY), 8, "just above the bottom bound"},
      {NAN, kOff, "not a number"},
  };
  for (const auto& k : rows) {
    Hover(4, 4);
    board.OnPointer(0, k.z, false);
    ExpectHit(k.row, 2, k.what);
  }
}

TEST_F(PointerTest, HoverMovesOneLightAndTakesOverTraceLights) {
  // Tiles lit by a route trace: passing over one and on clears it, the
  // others stay.
  At(2, 2).m_highlighted = true;
  At(2, 3).m_highlighted = true;
  Hover(2, 2);
  Hover(5, 5);
  EXPECT_EQ(Lit(), (Cells{{2, 3}, {5, 5}}));
  // Leaving the board leaves the last hovered tile lit.
  board.OnPointer(0, 2.0f, false);
  board.OnPointer(5.0f, 0, false);
  EXPECT_EQ(Lit(), (Cells{{2, 3}, {5, 5}}));
  EXPECT_EQ(g_hoverRow, 5);
  EXPECT_EQ(g_hoverCol, 5);
}

TEST_F(PointerTest, ClickStates) {
  using WaveList = std::vector<std::string>;
  const struct Case {
    const char* name;
    Cells pieces;
    Cells clicks;
    int selRow, selCol;
    bool moving;
    WaveList waves;
  } cases[] = {
      {"empty cell, nothing selected", {{4, 4}}, {{2, 2}}, -1, -1, false, {"2.wav"}},
      {"select", {{4, 4}}, {{4, 4}}, 4, 4, false, {"2.wav"}},
      {"reselect", {{4, 4}}, {{4, 4}, {4, 4}}, 4, 4, false, {"2.wav", "2.wav"}},
      {"select another", {{4, 4}, {0, 0}}, {{4, 4}, {0, 0}}, 0, 0, false, {"2.wav", "2.wav"}},
      {"move", {{4, 4}}, {{4, 4}, {2, 2}}, 4, 4, true, {"2.wav", "2.wav", "1.wav"}},
      {"no route: (0,0) walled in",
       {{4, 4}, {0, 1}, {1, 0}, {1, 1}},
       {{4, 4}, {0, 0}},
       -1,
       -1,
       false,
       {"2.wav", "2.wav"}},
  };
  for (const Case& k : cases) {
    SetUp();
    Place(k.pieces);
    for (auto [r, c] : k.clicks) Click(r, c);
    SCOPED_TRACE(k.name);
    EXPECT_EQ(board.m_selRow, k.selRow);
    EXPECT_EQ(board.m_selCol, k.selCol);
    EXPECT_EQ(board.m_moving, k.moving);
    EXPECT_EQ(board.m_tracing, k.moving);
    EXPECT_EQ(Waves(), k.waves);
    const Cells spinning = Where([](const CCell& c) { return c.m_piece.m_selected; });
    EXPECT_EQ(spinning, (k.selRow == -1 || k.moving ? Cells{} : Cells{{k.selRow, k.selCol}}));
    // Only a started move takes a piece off the board.
    const Cells present = Where([](const CCell& c) { return c.m_piece.m_present; });
    EXPECT_EQ(present.size(), k.pieces.size() - (k.moving ? 1 : 0));
    EXPECT_EQ(Lit(), Cells{k.clicks.back()});
  }
}

TEST_F(PointerTest, StartedMoveHandsThePieceToTheHop) {
  Place(4, 4, kBlue);
  Click(4, 4);
  Click(2, 2);
  ASSERT_TRUE(board.m_moving);
  EXPECT_EQ(board.m_dstRow, 2);
  EXPECT_EQ(board.m_dstCol, 2);
  EXPECT_EQ(board.m_routeCell, &At(4, 4));
  EXPECT_EQ(g_moveFrame, 0);
  EXPECT_FALSE(At(4, 4).m_piece.m_present);
  EXPECT_FALSE(At(4, 4).m_piece.m_selected);
  EXPECT_FALSE(At(2, 2).m_piece.m_present);
  const CPiece& hop = board.m_movingPiece;
  EXPECT_TRUE(hop.m_present);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hop.m_colour[i], kBlue[i]);
  EXPECT_EQ(hop.m_transform.m_x, At(4, 4).m_tile.m_x);
  EXPECT_EQ(hop.m_transform.m_z, At(4, 4).m_tile.m_z);
  EXPECT_EQ(board.m_moveStart.m_x, At(4, 4).m_tile.m_x);
  EXPECT_EQ(board.m_moveTarget.m_x, At(2, 2).m_tile.m_x);
  EXPECT_EQ(board.m_moveTarget.m_z, At(2, 2).m_tile.m_z);
}

TEST_F(PointerTest, ClicksAreSwallowedWhileHoppingOrTracing) {
  g_moveFrames = 1;  // the hop lands on its first frame, the trace goes on
  Place(4, 0);
  Place(0, 0);
  Click(4, 0);
  Click(4, 8);

  for (int frames : {0, 1}) {
    Frames(frames);
    plat::rec::ClearPlayedWaves();  // the landing's spawn has its own cue
    SCOPED_TRACE(frames == 0 ? "hopping" : "landed, still tracing");
    ASSERT_TRUE(board.m_tracing);
    const Cells litBefore = Lit();
    const int selRow = board.m_selRow;
    Click(0, 0);  // a piece
    Click(6, 3);  // an empty cell
    EXPECT_TRUE(Waves().empty());
    EXPECT_EQ(board.m_selRow, selRow);
    EXPECT_FALSE(At(0, 0).m_piece.m_selected);
    EXPECT_EQ(Lit(), litBefore);
    EXPECT_EQ(g_hoverRow, 4);
    EXPECT_EQ(g_hoverCol, 8);
  }
  // Movements still move the hover light meanwhile.
  Hover(6, 3);
  EXPECT_EQ(g_hoverRow, 6);
  EXPECT_TRUE(At(6, 3).m_highlighted);
}

// A piece already spinning away can be selected, but no move starts from it.
TEST_F(PointerTest, MarkedPieceSpinsButDoesNotMove) {
  Place(4, 4);
  At(4, 4).m_removing = true;
  Click(4, 4);
  EXPECT_TRUE(At(4, 4).m_piece.m_selected);
  EXPECT_EQ(board.m_selRow, 4);

  Click(4, 5);
  EXPECT_FALSE(board.m_moving);
  EXPECT_FALSE(board.m_movingPiece.m_present);
  EXPECT_TRUE(At(4, 4).m_piece.m_present);
  EXPECT_FALSE(At(4, 4).m_piece.m_selected);
  EXPECT_FALSE(At(4, 5).m_piece.m_present);
  EXPECT_EQ(board.m_selRow, -1);
  EXPECT_EQ(board.m_dstRow, -1);
  EXPECT_EQ(Waves(), (std::vector<std::string>{"2.wav", "2.wav"}));
}

// The selected piece is scored away while it is selected (it spins off
// without a click): no piece may come out of its emptied cell.
TEST_F(PointerTest, VanishedSelectionMovesNothing) {
  for (bool ownCell : {false, true}) {
    SetUp();
    SCOPED_TRACE(ownCell ? "click on its own cell" : "click on another empty cell");
    Place(4, 4);
    Click(4, 4);
    At(4, 4).m_piece.m_present = false;  // what the removal spin does half-way
    plat::rec::ClearPlayedWaves();

    if (ownCell) Click(4, 4); else Click(2, 2);
    EXPECT_FALSE(board.m_moving);
    EXPECT_FALSE(board.m_movingPiece.m_present);
    EXPECT_EQ(board.m_selRow, -1);
    EXPECT_EQ(Where([](const CCell& c) { return c.m_piece.m_present || c.m_piece.m_selected; }),
              Cells{});
    EXPECT_EQ(Waves(), (std::vector<std::string>{"2.wav"}));
    Frames(30);
    EXPECT_EQ(Where([](const CCell& c) { return c.m_piece.m_present; }), Cells{});
  }
}

TEST_F(PointerTest, VanishedSelectionIsDroppedByTheNextFrame) {
  Place(4, 4);
  Click(4, 4);
  At(4, 4).m_piece.m_present = false;
  Frames(1);
  EXPECT_EQ(board.m_selRow, -1);
  EXPECT_EQ(board.m_selCol, -1);
  EXPECT_FALSE(At(4, 4).m_piece.m_selected);
}

}  // namespace
