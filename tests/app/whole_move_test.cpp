// A whole move as a player makes it: mouse messages through the window
// procedure, frames through the frame driver, in a real GL context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell.h"
#include "board_steps.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/palette.h"
#include "game/view.h"
#include "platform/record/recorder.h"
#include "platform/testing/gl_test_context.h"

namespace {

constexpr int kWidth = kViewDesignWidth, kHeight = kViewDesignHeight;

class WholeMove : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl_.Ok()) << gl_.Error();
    // The frame counts in the tests rest on this value: 24 frames leave a hop in the air and the
    // 25th lands it.
    g_moveFrames = 25;
    ASSERT_TRUE(InitRenderState());
    ResizeViewport(kWidth, kHeight);
    g_game.m_board.m_level = 1;
    g_game.NewGame();
    RunUntilQuiet();
    // Drops the sounds of the opening, so that a test can compare the whole list with what its own
    // clicks played.
    plat::rec::ClearPlayedWaves();
  }

  // A failed ASSERT returns from this helper only; the calling test records the failure and
  // carries on.
  void Frame() { ASSERT_TRUE(RenderFrame()); }
  // Frames until nothing falls, hops, traces or spins any more.
  void RunUntilQuiet() {
    // The cap turns an animation that never ends into a failure instead of a hang.
    for (int i = 0; i < 400 && Busy(); ++i) Frame();
    ASSERT_FALSE(Busy());
  }
  void Click(CCell* cell) { MainWindowProc(g_hWnd, plat::Msg::LButtonDown, 0, CellPixel(cell)); }

  // Built with the fixture object, before SetUp runs, and destroyed after TearDown, so every GL
  // call of a test has its context.
  GlTestContext gl_{kWidth, kHeight};
};

TEST_F(WholeMove, MoveWithoutMatchLandsThenSpawns) {
  CBoard& b = g_game.m_board;
  const float* red = kPalette[0];
  EmptyBoard();
  Place(0, 0, red);
  Place(8, 4, red);  // keeps the board from emptying when the move lands
  const unsigned before = b.CountPieces();

  Click(b.CellAt(0, 0));
  EXPECT_TRUE(b.CellAt(0, 0)->m_piece.m_selected);
  Click(b.CellAt(4, 4));
  ASSERT_TRUE(b.m_moving);
  EXPECT_EQ(plat::rec::PlayedWaves(), (std::vector<std::string>{"2.wav", "2.wav", "1.wav"}));
  // The piece leaves its cell when the hop starts, not when it lands.
  EXPECT_FALSE(b.CellAt(0, 0)->m_piece.m_present);

  for (int i = 0; i < 24; ++i) Frame();
  EXPECT_TRUE(b.m_moving) << "a hop lasts g_moveFrames frames";
  // This one frame ends the hop, fills the target cell and spawns: the count is already 2 + 3 = 5
  // with no further frame drawn.
  Frame();
  EXPECT_FALSE(b.m_moving);
  CPiece& landed = b.CellAt(4, 4)->m_piece;
  EXPECT_TRUE(landed.m_present);
  EXPECT_EQ(landed.m_colour[0], red[0]);
  EXPECT_EQ(plat::rec::PlayedWaves().back(), "0.wav") << "no match: new pieces are spawned";
  EXPECT_EQ(b.CountPieces(), before + 3) << "level 1 with 2 pieces spawns 3";
  EXPECT_EQ(g_game.m_score, 0);
  EXPECT_FALSE(g_game.m_gameOver);
}

TEST_F(WholeMove, MoveThatCompletesALineScoresAndEmptiesTheBoard) {
  CBoard& b = g_game.m_board;
  const float* blue = kPalette[2];
  // These five pieces are all there is, so removing the line leaves the board empty.
  EmptyBoard();
  for (int c = 0; c < 4; ++c) Place(4, c, blue);
  Place(0, 4, blue);

  Click(b.CellAt(0, 4));
  Click(b.CellAt(4, 4));
  ASSERT_TRUE(b.m_moving);
  // Exactly one hop: the score is counted on the landing frame, while the five pieces are still
  // marked as being removed. More frames could finish the spin and clear those marks.
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_EQ(g_game.m_score, 4) << "a line of five";
  EXPECT_EQ(plat::rec::PlayedWaves().back(), "3.wav");
  for (int c = 0; c <= 4; ++c) EXPECT_TRUE(b.CellAt(4, c)->m_removing);

  RunUntilQuiet();
  EXPECT_EQ(b.CountPieces(), 0u) << "a scoring move brings no new pieces";
  EXPECT_TRUE(g_game.m_gameOver) << "an empty board ends the game";
  EXPECT_EQ(g_game.m_score, 4);
}

}  // namespace
