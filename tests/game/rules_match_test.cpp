// Lines and rings: what is removed, in which order, for how many points.
#include <algorithm>

#include "rules_fixture.h"

using namespace rules_test;

namespace {

class MatchTest : public RulesBoard {};

Cells Row(int r, int from, int to) {
  Cells out;
  for (int c = from; c <= to; ++c) out.emplace_back(r, c);
  return out;
}
Cells Join(Cells a, const Cells& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  return a;
}

// Along slot 4 from (0,0): the long diagonal through the centre.
const Cells kDiagonal = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}};
Cells DiagonalTo(size_t n) { return Cells(kDiagonal.begin(), kDiagonal.begin() + n); }
// The six cells around the centre (4,4).
const Cells kRing = {{4, 3}, {3, 3}, {3, 4}, {4, 5}, {5, 4}, {5, 3}};
// Along slot 4 from (1,0).
const Cells kSlant = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 3}};

TEST_F(MatchTest, Boards) {
  const struct Case {
    const char* name;
    Cells red;
    Cells green;
    int points;
    Cells marked;
    size_t cues;
  } cases[] = {
      {"five in a row", Row(4, 0, 4), {}, 4, Row(4, 0, 4), 1},
      {"six", Row(4, 0, 5), {}, 16, Row(4, 0, 5), 1},
      {"seven", Row(4, 1, 7), {}, 64, Row(4, 1, 7), 1},
      {"eight", Row(4, 0, 7), {}, 128, Row(4, 0, 7), 1},
      {"nine along the middle row", Row(4, 0, 8), {}, 256, Row(4, 0, 8), 1},
      {"nine along a long diagonal", kDiagonal, {}, 256, Join(kDiagonal, {}), 1},
      {"four in a row", Row(4, 0, 3), {}, 0, {}, 0},
      {"four, then another colour", Row(4, 0, 3), {{4, 4}}, 0, {}, 0},
      // The diagonal's end (0,0) comes first; the row is cut at (4,4).
      {"two fives sharing a cell",
       Join(Row(4, 0, 4), DiagonalTo(5)),
       {},
       4,
       Join(DiagonalTo(5), {}),
       1},
      {"six crossing five", Join(Row(4, 0, 5), DiagonalTo(5)), {}, 16, Row(4, 0, 5), 1},
      // Both start at (1,0): the row (slot 3) first, then the slant's other
      // five as a line of five.
      {"two sixes sharing an end",
       Join(Row(1, 0, 5), kSlant),
       {},
       20,
       Join(Row(1, 0, 5), kSlant),
       2},
      {"ring around a piece of another colour", kRing, {{4, 4}}, 32, Join(kRing, {{4, 4}}), 1},
      {"ring around a piece of its colour",
       Join(kRing, {{4, 4}}),
       {},
       32,
       Join(kRing, {{4, 4}}),
       1},
      {"ring around an empty cell", kRing, {}, 8, Join(kRing, {}), 1},
      {"ring broken by another colour", Cells(kRing.begin(), kRing.end() - 1), {{5, 3}}, 0, {}, 0},
      // The line takes three of the ring's cells; what is left matches
      // nothing.
      {"line of seven through a ring", Join(Row(4, 0, 6), kRing), {}, 64, Row(4, 0, 6), 1},
      {"ring and a separate five", Join(kRing, Row(0, 0, 4)), {}, 12, Join(kRing, Row(0, 0, 4)), 2},
  };
  for (const Case& k : cases) {
    SetUp();
    SCOPED_TRACE(k.name);
    Place(k.red, kRed);
    Place(k.green, kGreen);
    board.m_justSpawned = true;
    EXPECT_EQ(board.CheckMatches(score), k.points > 0);
    EXPECT_FALSE(board.m_justSpawned);
    EXPECT_EQ(score, k.points);
    EXPECT_EQ(Marked(), k.marked);
    EXPECT_EQ(Waves(), std::vector<std::string>(k.cues, "3.wav"));
  }
}

TEST_F(MatchTest, MarkedPiecesTakePartInNothing) {
  Place(Row(4, 0, 4));
  At(4, 2).m_removing = true;
  Place(kRing, kGreen);  // (4,3) turns green: the row is now broken twice
  At(5, 4).m_removing = true;
  EXPECT_FALSE(board.CheckMatches(score));
  EXPECT_EQ(score, 0);
  EXPECT_TRUE(Waves().empty());
}

TEST_F(MatchTest, RingSearchWithoutCentreLeavesTheCentreAlone) {
  Place(kRing);
  Place(4, 4, kGreen);
  EXPECT_TRUE(board.FindRings(score, false));
  EXPECT_EQ(score, 8);
  EXPECT_EQ(Marked(), Join(kRing, {}));
  // Marked already, the ring gives nothing to the search with centre.
  EXPECT_FALSE(board.FindRings(score, true));
  EXPECT_EQ(score, 8);
}

}  // namespace
