// A picture that cannot change is not drawn again: which states count as
// still, that a frame drawn in a still state changes nothing at all, and
// how the loop waits for messages instead of drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/shell.h"
#include "board_steps.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/palette.h"
#include "game/view.h"
#include "platform/keys.h"
#include "platform/record/recorder.h"
#include "platform/testing/gl_test_context.h"
#include "shell_fixture.h"
#include "shell_state.h"

namespace rec = plat::rec;
using plat::Msg;

namespace {

constexpr int kWidth = kViewDesignWidth, kHeight = kViewDesignHeight;

// Only these on the board: a line of four in row 4, the fifth of its
// colour at (0, 4) to be moved to (4, 4), and two of another colour at
// (8, 4) and (8, 0) to keep the board from emptying once the line goes.
void PlaceALineOfFourAndItsFifth() {
  const float *blue = kPalette[2], *red = kPalette[0];
  EmptyBoard();
  for (int c = 0; c < 4; ++c) Place(4, c, blue);
  Place(0, 4, blue);
  Place(8, 4, red);
  Place(8, 0, red);
}

// Everything a frame could step, as numbers: the shell's fades and flags,
// the camera, the board-wide counters and every cell's tile and piece.
std::vector<float> Snapshot() {
  std::vector<float> s;
  auto add = [&s](const CTransform& t) {
    s.insert(s.end(), {t.m_x, t.m_y, t.m_z, t.m_rotX, t.m_rotY, t.m_rotZ});
  };
  const CBoard& b = g_game.m_board;
  s.insert(s.end(), {g_lightDiffuse[0], g_lightDiffuse[1], g_lightDiffuse[2], g_lightDiffuse[3],
                     float(g_fadeIn), float(g_fadeOut), float(g_quit), float(g_game.m_gameOver),
                     float(g_game.m_score), g_spinAngle, float(g_moveFrame), float(g_spawnDropping),
                     float(g_hoverRow), float(g_hoverCol), float(b.m_moving), float(b.m_tracing),
                     float(b.m_justSpawned), float(b.m_selRow), float(b.m_selCol),
                     float(b.m_dstRow), float(b.m_dstCol), float(b.m_movingPiece.m_present)});
  add(g_game.m_camera);
  add(b.m_movingPiece.m_transform);
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < b.m_rowLength[r]; ++c) {
      const CCell& cell = b.m_rows[r][c];
      add(cell.m_tile);
      add(cell.m_piece.m_transform);
      s.insert(s.end(), {cell.m_tileColour[0], cell.m_tileColour[1], cell.m_tileColour[2],
                         cell.m_shimmerDir, float(cell.m_removing), float(cell.m_highlighted),
                         float(cell.m_piece.m_present), float(cell.m_piece.m_dropping),
                         float(cell.m_piece.m_selected), cell.m_piece.m_colour[0],
                         cell.m_piece.m_colour[1], cell.m_piece.m_colour[2]});
    }
  return s;
}

// A game drawn in a real GL context, its light faded in, its first pieces
// landed and its shimmer off: a still picture.
class StillPicture : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(gl_.Ok()) << gl_.Error();
    ASSERT_TRUE(InitRenderState());
    ResizeViewport(kWidth, kHeight);
    g_game.NewGame();
    for (int i = 0; i < 400 && (Busy() || g_fadeIn); ++i) Frame();
    g_tileShimmer = false;
    Frame();  // a frame drawn still: what stands on the screen from now on
    ASSERT_FALSE(Busy());
    ASSERT_FALSE(g_fadeIn);
  }
  void Frame() { ASSERT_TRUE(RenderFrame()); }
  void Send(Msg message, plat::WParam wParam, plat::LParam lParam = 0) {
    MainWindowProc(g_hWnd, message, wParam, lParam);
  }
  GlTestContext gl_{kWidth, kHeight};
};

TEST_F(StillPicture, EachThingThatMovesAloneKeepsTheLoopDrawing) {
  EXPECT_FALSE(NextPassCanChange()) << "the still game";
  CBoard& b = g_game.m_board;
  CCell& cell = *b.CellAt(4, 4);
  struct Row {
    const char* what;
    std::function<void()> arrange;
    bool changes;
  };
  const Row rows[] = {
      {"nothing", [] {}, false},
      {"the light fading in", [] { g_fadeIn = true; }, true},
      {"the light fading out", [] { g_fadeOut = true; }, true},
      {"the tile shimmer", [] { g_tileShimmer = true; }, true},
      {"the game-over circling", [] { g_game.m_gameOver = true; }, true},
      {"a hop", [&] { b.m_moving = true; }, true},
      {"a route trace", [&] { b.m_tracing = true; }, true},
      {"spawned pieces falling", [&] { g_spawnDropping = true; cell.m_piece.m_dropping = true; }, true},
      {"the match test after a drop", [&] { b.m_justSpawned = true; }, true},
      {"a removal spin", [&] { cell.m_removing = true; }, true},
      {"a selected piece", [&] { b.m_selRow = 4; b.m_selCol = 4; cell.m_piece.m_selected = true; }, true},
      {"a key held", [] { g_keyDown[plat::VK_LEFT] = true; }, true},
      {"a key tapped since the last pass", [] { g_keyPressed['H'] = true; }, true},
      {"the help menu shown", [] { g_game.m_helpShown = true; }, false},
      {"the flat view", [] { g_view3D = false; }, false},
      // Minimised, nothing is drawn: only the keys still act.
      {"minimised with the shimmer on", [] { g_windowActive = false; g_tileShimmer = true; }, false},
      {"minimised while fading in", [] { g_windowActive = false; g_fadeIn = true; }, false},
      {"minimised with a key held", [] { g_windowActive = false; g_keyDown[plat::VK_ADD] = true; }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<float> before = Snapshot();
    const bool helpShown = g_game.m_helpShown, view3D = g_view3D;
    row.arrange();
    EXPECT_EQ(NextPassCanChange(), row.changes);
    // Put it all back for the next row.
    g_fadeIn = g_fadeOut = g_tileShimmer = g_game.m_gameOver = false;
    b.m_moving = b.m_tracing = b.m_justSpawned = g_spawnDropping = false;
    cell.m_piece.m_dropping = cell.m_removing = cell.m_piece.m_selected = false;
    b.m_selRow = b.m_selCol = -1;
    g_keyDown[plat::VK_LEFT] = g_keyDown[plat::VK_ADD] = g_keyPressed['H'] = false;
    g_game.m_helpShown = helpShown;
    g_view3D = view3D;
    g_windowActive = true;
    ASSERT_EQ(Snapshot(), before);
  }
}

// A scripted game, shimmer off: every frame drawn in a state said to be
// still steps nothing at all, so leaving it out loses nothing.
TEST_F(StillPicture, AFrameDrawnWhenStillChangesNothing) {
  g_moveFrames = 5;  // short animations, the same steps
  CBoard& b = g_game.m_board;
  int stillFrames = 0, busyFrames = 0;
  auto run = [&](int frames, const char* what) {
    for (int i = 0; i < frames; ++i) {
      if (NextPassCanChange()) {
        Frame();
        ++busyFrames;
        continue;
      }
      const std::vector<float> before = Snapshot();
      Frame();
      ASSERT_EQ(Snapshot(), before) << what << ", frame " << i;
      ++stillFrames;
    }
  };
  auto click = [&](int row, int col) { Send(Msg::LButtonDown, 0, CellPixel(b.CellAt(row, col))); };
  PlaceALineOfFourAndItsFifth();
  run(3, "a board set by hand");
  for (int c = 0; c < 5; ++c) {  // the pointer over a row, a frame each
    Send(Msg::MouseMove, 0, CellPixel(b.CellAt(2, c)));
    run(2, "pointer moves");
  }
  click(0, 4);
  run(10, "a selection");
  click(8, 4);
  run(10, "another selection");
  click(0, 4);
  click(4, 4);
  ASSERT_TRUE(b.m_moving);
  run(60, "a hop that completes a line, its spin");
  EXPECT_EQ(g_game.m_score, 4);
  click(8, 0);
  click(7, 0);
  ASSERT_TRUE(b.m_moving);
  run(60, "a hop without a match, the drop of new pieces");
  EXPECT_EQ(b.CountPieces(), 2u + 3u) << "level 1 with two pieces spawns three";
  // Emptied from outside the rules: the next step's game-over test is owed.
  EmptyBoard();
  run(20, "an empty board: the game-over circling");
  EXPECT_TRUE(g_game.m_gameOver);
  g_game.NewGame();
  g_tileShimmer = false;
  run(60, "a new game's drop");
  EXPECT_GT(stillFrames, 100);
  EXPECT_GT(busyFrames, 50);
}

// The back buffer as drawn, before the swap.
std::vector<std::uint8_t> ReadFrame() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

int PixelsThatDiffer(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.size(); i += 4)
    n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return n;
}

// The real loop, drawing into a GL context, waits only on the picture its
// next frame would draw: after a line's spin at every speed (the frame that
// ends a spin still draws the tiles turned), after the first drop, and
// after the fade-in.
TEST_F(ShellTest, TheFrameOnScreenWhenTheLoopWaitsIsTheNextOne) {
  GlTestContext gl(kWidth, kHeight);
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  for (float frames : {3.0f, 5.0f, 25.0f, 50.0f}) {
    SCOPED_TRACE(::testing::Message() << frames << " frames a hop");
    plat::rec::Reset();
    ResetShellState();
    std::vector<std::uint8_t> shown;
    int waits = 0, differing = -1;
    rec::SetSwapHook([&](int n) {
      if (n == 1) g_tileShimmer = false;  // as Q would
      shown = ReadFrame();
      if (n > 2000) {
        ADD_FAILURE() << "the loop never waited";
        g_quit = true;
      }
    });
    rec::SetWaitHook([&](int) {
      ++waits;
      // What the loop would draw next, drawn without the loop: still, so
      // drawing it changes nothing.
      ASSERT_TRUE(RenderFrame());
      const std::vector<std::uint8_t> next = ReadFrame();
      if (waits == 1) {
        EXPECT_EQ(PixelsThatDiffer(shown, next), 0) << "after the fade-in and the first drop";
        PlaceALineOfFourAndItsFifth();
        g_moveFrames = frames;
        CBoard& b = g_game.m_board;
        rec::QueueMessage(Msg::LButtonDown, 0, CellPixel(b.CellAt(0, 4)));
        rec::QueueMessage(Msg::LButtonDown, 0, CellPixel(b.CellAt(4, 4)));
        return;
      }
      differing = PixelsThatDiffer(shown, next);
      rec::QueueMessage(Msg::Close);
    });
    EXPECT_EQ(WinMain(0, 0, "", 0), 0);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(g_game.m_score, 4) << "the line of five was made and scored";
    EXPECT_FALSE(AnyRemoving());
    EXPECT_EQ(differing, 0) << "the picture the loop stopped on after the spin";
  }
}

// The loop on the recorder, with a wait hook standing in for the paced
// platform's sleep until the next event.
TEST_F(ShellTest, StillLoopWaitsAndDrawsEachMessagesFrameAtOnce) {
  int swaps = 0;
  std::vector<int> swapsAtWait;
  rec::SetSwapHook([&](int n) {
    swaps = n;
    if (n == 1) g_tileShimmer = false;  // as Q would
    if (n > 400) {
      ADD_FAILURE() << "the loop never waited";
      g_quit = true;
    }
  });
  rec::SetWaitHook([&](int waits) {
    swapsAtWait.push_back(swaps);
    switch (waits) {
      case 1:  // the fade and the first drop are over: still
        EXPECT_FALSE(g_fadeIn);
        rec::QueueMessage(Msg::MouseMove, 0, plat::MakeLParam(300, 300));
        break;
      case 2:  // a tap: its pass acts after one frame, the next shows it
        rec::QueueMessage(Msg::KeyDown, plat::VK_ADD);
        rec::QueueMessage(Msg::KeyUp, plat::VK_ADD);
        break;
      case 3:  // minimised, a key held: the keys act once per paced swap
        rec::QueueMessage(Msg::Activate, 0x10000);
        rec::QueueMessage(Msg::KeyDown, plat::VK_SUBTRACT);
        rec::SetSwapHook([&](int n) {
          swaps = n;
          if (n == swapsAtWait.back() + 5) rec::QueueMessage(Msg::KeyUp, plat::VK_SUBTRACT);
        });
        break;
      case 4:
        rec::QueueMessage(Msg::Close);
        break;
      default:
        ADD_FAILURE() << "waited again after the close";
        g_quit = true;
    }
  });
  EXPECT_EQ(WinMain(0, 0, "", 0), 0);
  ASSERT_EQ(swapsAtWait.size(), 4u);
  EXPECT_GE(swapsAtWait[0], 46) << "the fade-in is drawn whole";
  EXPECT_EQ(swapsAtWait[1] - swapsAtWait[0], 1) << "a pointer move: one frame";
  EXPECT_EQ(swapsAtWait[2] - swapsAtWait[1], 2) << "a tap: the frame it acts after, the frame that shows it";
  EXPECT_EQ(swapsAtWait[3] - swapsAtWait[2], 5) << "minimised: a paced swap per pass while the key is held";
  EXPECT_EQ(g_moveFrames, 25 - 1 + 5);
}

}  // namespace
