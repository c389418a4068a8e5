// Route search, the route trace and the highlights it leaves.
#include <cmath>
#include <cstdlib>
#include <map>

#include "rules_fixture.h"

using namespace rules_test;

namespace {

class RouteTest : public RulesBoard {
 protected:
  // Steps between two cells on an open board, from the tile positions:
  // columns in half pitches, rows as they are.
  int HexDistance(int r0, int c0, int r1, int c1) {
    const int dr = std::abs(r1 - r0);
    const int dc = std::abs(
        static_cast<int>(std::lround((At(r1, c1).m_tile.m_x - At(r0, c0).m_tile.m_x) / 0.13f)));
    return dr + (dc > dr ? (dc - dr) / 2 : 0);
  }
  std::map<std::pair<int, int>, unsigned> Labelled() {
    std::map<std::pair<int, int>, unsigned> out;
    for (auto rc : Where([](const CCell& c) { return c.m_distance != CCell::kUnreached; }))
      out[rc] = At(rc.first, rc.second).m_distance;
    return out;
  }
  bool Search(int sr, int sc, int dr, int dc) {
    board.m_selRow = sr;
    board.m_selCol = sc;
    board.m_dstRow = dr;
    board.m_dstCol = dc;
    return board.FindRoute();
  }
};

TEST_F(RouteTest, SearchOutcomes) {
  const struct Case {
    const char* name;
    Cells pieces;  // the source (4,4) is added to them
    int dstRow, dstCol;
    bool found;
    std::map<std::pair<int, int>, unsigned> labelled;
  } cases[] = {
      // Found while scanning the target itself: nothing else is labelled.
      {"target next to the source", {}, 4, 5, true, {{{4, 5}, 0}}},
      {"target walled into a corner", {{0, 1}, {1, 0}, {1, 1}}, 0, 0, false, {{{0, 0}, 0}}},
      {"pocket of two cells",
       {{0, 2}, {1, 0}, {1, 1}, {1, 2}},
       0,
       0,
       false,
       {{{0, 0}, 0}, {{0, 1}, 1}}},
  };
  for (const Case& k : cases) {
    SetUp();
    SCOPED_TRACE(k.name);
    Place(4, 4);
    Place(k.pieces);
    EXPECT_EQ(Search(4, 4, k.dstRow, k.dstCol), k.found);
    EXPECT_EQ(Labelled(), k.labelled);
    EXPECT_TRUE(At(4, 4).m_isSource);
    EXPECT_EQ(Where([](const CCell& c) { return c.m_isSource; }), (Cells{{4, 4}}));
  }
}

TEST_F(RouteTest, PieceSpinningAwayStillBlocks) {
  Place(4, 4);
  Place({{0, 1}, {1, 0}, {1, 1}});
  At(1, 1).m_removing = true;
  EXPECT_FALSE(Search(4, 4, 0, 0));
}

TEST_F(RouteTest, ReachedCellsHoldTheirStepsToTheTarget) {
  Place(4, 8);
  ASSERT_TRUE(Search(4, 8, 4, 0));
  const auto labelled = Labelled();
  EXPECT_GT(labelled.size(), 40u);  // the search spreads over most of the board
  for (const auto& [rc, d] : labelled)
    EXPECT_EQ(d, static_cast<unsigned>(HexDistance(4, 0, rc.first, rc.second)))
        << rc.first << "," << rc.second;
  EXPECT_EQ(At(4, 8).m_distance, CCell::kUnreached);  // the source is never labelled

  // A second search starts afresh and stops at the source's slot (3) of the
  // target: slots 0 to 2 are labelled first.
  ASSERT_TRUE(Search(4, 8, 4, 7));
  EXPECT_EQ(Labelled(), (std::map<std::pair<int, int>, unsigned>{
                            {{3, 6}, 1}, {{3, 7}, 1}, {{4, 6}, 1}, {{4, 7}, 0}}));
}

TEST_F(RouteTest, TraceLightsOneTilePerFrameDownToTheTarget) {
  g_moveFrames = 50;
  Place(4, 0);
  Click(4, 0);
  Click(4, 8);
  ASSERT_TRUE(board.m_tracing);
  for (int frame = 1; frame <= 8; ++frame) {
    const size_t litBefore = Lit().size();
    Frames(1);
    ASSERT_NE(board.m_routeCell, nullptr);
    EXPECT_EQ(board.m_routeCell, &At(4, frame)) << frame;
    EXPECT_TRUE(board.m_routeCell->m_highlighted);
    EXPECT_EQ(board.m_tracing, frame < 8) << frame;
    // The target is lit by the click's hover already.
    EXPECT_EQ(Lit().size(), litBefore + (frame < 8 ? 1 : 0)) << frame;
  }
  EXPECT_TRUE(board.m_moving);
}

TEST_F(RouteTest, TiesGoToTheLowerSlot) {
  // (2,3) is two steps from (4,4) through (3,3) (slot 1) or (3,4) (slot 2).
  Place(4, 4);
  Click(4, 4);
  Click(2, 3);
  ASSERT_TRUE(board.m_tracing);
  ASSERT_EQ(At(3, 3).m_distance, 1u);
  ASSERT_EQ(At(3, 4).m_distance, 1u);
  Frames(1);
  EXPECT_EQ(board.m_routeCell, &At(3, 3));
  EXPECT_FALSE(At(3, 4).m_highlighted);
  Frames(1);
  EXPECT_EQ(board.m_routeCell, &At(2, 3));
  EXPECT_FALSE(board.m_tracing);
}

TEST_F(RouteTest, HighlightsAfterTheLanding) {
  {
    SCOPED_TRACE("long route, short hop: the trace ends last and relights the target");
    g_moveFrames = 1;
    Place(4, 0);
    Click(4, 0);
    Click(4, 8);
    Frames(1);
    EXPECT_FALSE(board.m_moving);
    EXPECT_TRUE(At(4, 8).m_piece.m_present);
    EXPECT_EQ(Lit(), (Cells{{4, 1}, {4, 8}}));
    Frames(7);
    EXPECT_FALSE(board.m_tracing);
    EXPECT_EQ(Lit(), (Cells{{4, 8}}));
  }
  {
    SCOPED_TRACE("short route, long hop: the landing clears every light");
    SetUp();
    Place(4, 4);
    Click(4, 4);
    Click(4, 6);
    Frames(2);
    EXPECT_FALSE(board.m_tracing);
    EXPECT_EQ(Lit(), (Cells{{4, 5}, {4, 6}}));
    Frames(23);
    EXPECT_FALSE(board.m_moving);
    EXPECT_EQ(Lit(), Cells{});
  }
}

}  // namespace
