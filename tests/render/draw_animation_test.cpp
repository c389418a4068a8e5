/*
 * Steps single cells of a laid-out board one draw at a time and checks the state each draw leaves
 * behind: drops, removal spins, tile shimmer, the selected piece's turn and the GL matrix. Drawing
 * is also what advances the animation, so a count of UpdateAndDraw calls is a count of frames. The
 * speed comes from the global g_moveFrames, where a smaller number means bigger steps. Tests put a
 * cell into its starting state by hand, then draw until a flag clears or a fixed count is reached.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "game/board.h"
#include "game/game_globals.h"
#include "game/pointer.h"
#include "game/view.h"
#include "platform/testing/gl_test_context.h"
#include "render/scene.h"
#include "sound/sound_player.h"

namespace {

class DrawAnimationTest : public ::testing::Test {
 protected:
  // The animation globals outlive a fixture, so each test sets them anew here. The context is
  // checked first because the GL calls below need one.
  void SetUp() override {
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    board.Layout(&sound);
    g_moveFrames = 25;
    g_spinAngle = 0;
    g_tileShimmer = false;
    g_spawnDropping = false;
    glEnable(GL_CULL_FACE);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  void TearDown() override { g_moveFrames = 25; }

  // A cell as a spawn leaves it.
  CCell& Spawned(int row, int col) {
    CCell& cell = *board.CellAt(row, col);
    cell.m_piece.m_present = cell.m_piece.m_dropping = true;
    cell.m_piece.m_transform.m_y = 1;
    g_spawnDropping = true;
    return cell;
  }
  // A cell as a match leaves it.
  CCell& Matched(int row, int col) {
    CCell& cell = *board.CellAt(row, col);
    cell.m_piece.m_present = true;
    cell.m_removing = true;
    return cell;
  }

  // Declared first, so it is built before the board and destroyed after it.
  GlTestContext gl;
  CSoundPlayer sound;
  CBoard board;
};

TEST_F(DrawAnimationTest, DropTakesMoveFramesAndLandsOnTheTile) {
  struct Case {
    float moveFrames;
    int frames;
  };
  // Steps of 1/50 in single precision leave a sliver above 0 after 50.
  for (const Case& k : {Case{25, 25}, Case{1, 1}, Case{50, 51}}) {
    SCOPED_TRACE(testing::Message() << "g_moveFrames " << k.moveFrames);
    board.Layout(&sound);
    g_moveFrames = k.moveFrames;
    CCell& cell = Spawned(3, 2);
    int drawn = 0;
    // A piece that never landed would stop at 1000 draws and fail the count below instead of
    // hanging. Height and flag are checked before each draw, so the draw that reaches the tile
    // must also clear both dropping flags.
    while (cell.m_piece.m_dropping && drawn < 1000) {
      EXPECT_GT(cell.m_piece.m_transform.m_y, 0.0f);
      EXPECT_TRUE(g_spawnDropping);
      cell.UpdateAndDraw();
      ++drawn;
    }
    EXPECT_EQ(drawn, k.frames);
    EXPECT_FALSE(g_spawnDropping);
    EXPECT_TRUE(cell.m_piece.m_present);
    const CTransform& p = cell.m_piece.m_transform;
    EXPECT_EQ(p.m_x, cell.m_tile.m_x);
    // Exactly 0, not merely close: at 50 the 51st step would carry the height to about -0.02, so
    // landing has to set it.
    EXPECT_EQ(p.m_y, 0.0f);
    EXPECT_EQ(p.m_z, cell.m_tile.m_z);
  }
}

TEST_F(DrawAnimationTest, RemovalSpinTakesThePieceAtHalfATurn) {
  struct Case {
    float moveFrames;
    int goneAfter, endsAfter;
    float firstAngle;
  };
  // A frame turns the tile by 240 / g_moveFrames degrees. At 25 that is 9.6: 18 frames give 172.8
  // and 19 give 182.4, past the half turn; 37 give 355.2 and 38 give 364.8, past the whole. At 1
  // the angles are 240 and 480.
  const Case cases[] = {{25, 19, 38, 9.6f}, {1, 1, 2, 240}, {50, 38, 76, 4.8f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "g_moveFrames " << k.moveFrames);
    board.Layout(&sound);
    g_moveFrames = k.moveFrames;
    CCell& cell = Matched(5, 5);
    int frame = 0;
    int gone = 0;
    while (cell.m_removing && frame < 1000) {
      cell.UpdateAndDraw();
      ++frame;
      if (frame == 1) {
        EXPECT_NEAR(cell.m_tile.m_rotZ, k.firstAngle, 1e-4f);
      }
      if (!gone && !cell.m_piece.m_present) gone = frame;
      // Culling stays off between the draws of a spin, and the draw that ends the spin turns it
      // back on, so the last frame is left out here.
      if (cell.m_removing) {
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << "frame " << frame;
      }
    }
    EXPECT_EQ(gone, k.goneAfter);
    EXPECT_EQ(frame, k.endsAfter);
    // The overshoot is dropped, not carried over: 364.8 ends as 0, not 4.8.
    EXPECT_EQ(cell.m_tile.m_rotZ, 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(cell.m_piece.m_present);
  }
}

TEST_F(DrawAnimationTest, TheFastestSpinDrawsItsUpsideDownTile) {
  // The flat view's camera over the centre cell. At the fastest speed the
  // spin has two frames, at 0 and at 240 degrees: the second shows the
  // tile's back, which culling would take away.
  board.BuildDisplayLists();
  SetSceneProjection(kViewDesignWidth, kViewDesignHeight);
  // The board is turned to face the eye first and then moved 3 away, since GL applies the later
  // call to the vertices first.
  glTranslatef(0, 0, -3);
  glRotatef(90, 1, 0, 0);
  g_moveFrames = 1;
  CCell& cell = Matched(4, 4);
  for (int frame = 1; frame <= 2; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    ASSERT_TRUE(cell.m_removing);
    // Depth is cleared as well, or the first frame's piece could hide the tile behind it in the
    // second.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cell.UpdateAndDraw();
    GLubyte centre[4] = {};
    glReadPixels(320, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    // The piece in the first frame, the tile's own colour in the second.
    EXPECT_GT(centre[0] + centre[1] + centre[2], 100) << int(centre[0]) << " " << int(centre[1]);
  }
  EXPECT_FALSE(cell.m_removing);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(DrawAnimationTest, APieceArrivingOnASpinningCellStays) {
  struct Case {
    const char* how;
    bool dropping;
  };
  for (const Case& k : {Case{"spawned", true}, Case{"landed", false}}) {
    SCOPED_TRACE(k.how);
    board.Layout(&sound);
    CCell& cell = Matched(1, 1);
    // Twenty frames of 9.6 degrees make 192: past the half turn that takes the old piece, well
    // short of the end.
    for (int i = 0; i < 20; ++i) cell.UpdateAndDraw();
    ASSERT_FALSE(cell.m_piece.m_present);
    ASSERT_TRUE(cell.m_removing);

    cell.m_piece.m_present = true;
    cell.m_piece.m_dropping = k.dropping;
    cell.m_piece.m_transform.m_y = k.dropping ? 1.0f : 0.0f;
    // The piece may be taken only on crossing the half turn. A check for any angle above 180 would
    // take the newcomer on the next draw.
    while (cell.m_removing) {
      cell.UpdateAndDraw();
      EXPECT_TRUE(cell.m_piece.m_present) << "angle " << cell.m_tile.m_rotZ;
    }
    cell.UpdateAndDraw();
    EXPECT_TRUE(cell.m_piece.m_present);
  }
}

TEST_F(DrawAnimationTest, ShimmerTurnsAtItsBounds) {
  g_tileShimmer = true;
  // 0.0024 a frame at the fixture's g_moveFrames of 25.
  const float step = 30 / (25.0f * 500);
  struct Case {
    float start, dir;
    bool turnsLow;
  };
  for (const Case& k : {Case{0.71f, -1, true}, Case{0.99f, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "from " << k.start);
    CCell& cell = *board.CellAt(0, 0);
    cell.m_tileColour[0] = cell.m_tileColour[1] = k.start;
    cell.m_shimmerDir = k.dir;
    float previous = k.start;
    int turnedAt = 0;
    // Crossing the whole band of 0.3 takes about 125 frames, so 40 hold one turn at most.
    for (int frame = 1; frame <= 40; ++frame) {
      cell.UpdateAndDraw();
      const float red = cell.m_tileColour[0];
      EXPECT_EQ(red, cell.m_tileColour[1]);
      EXPECT_EQ(cell.m_tileColour[2], 0.1f);
      const bool turned = k.turnsLow ? red > previous : red < previous;
      // Every frame after the turn also moves the new way; only the first one counts.
      if (turned && !turnedAt) {
        turnedAt = frame;
        // It turned because the last value had left the band, by less
        // than one step.
        if (k.turnsLow) {
          EXPECT_LT(previous, 0.7f);
          EXPECT_GT(previous, 0.7f - step);
        } else {
          EXPECT_GT(previous, 1.0f);
          EXPECT_LT(previous, 1.0f + step);
        }
      }
      previous = red;
    }
    // 0.01 from the bound at 0.0024 a frame: five steps to leave the band.
    EXPECT_EQ(turnedAt, 6);
  }
}

TEST_F(DrawAnimationTest, ShimmerKeepsRedEqualToGreenWithinTheBand) {
  g_tileShimmer = true;
  g_moveFrames = 1;  // the largest step
  // 0.06, so the colours may range from 0.64 to 1.06, with 1e-5 more for rounding.
  const float step = 30 / (1.0f * 500);
  for (int frame = 0; frame < 500; ++frame) {
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c) {
        CCell& cell = *board.CellAt(r, c);
        cell.UpdateAndDraw();
        // Compared exactly: after many turns, red and green stepped differently would drift apart
        // by rounding.
        ASSERT_EQ(cell.m_tileColour[0], cell.m_tileColour[1]);
        ASSERT_GE(cell.m_tileColour[0], 0.7f - step - 1e-5f);
        ASSERT_LE(cell.m_tileColour[0], 1.0f + step + 1e-5f);
      }
  }
  // Switched off, the colours stay where they are.
  g_tileShimmer = false;
  const float frozen = board.CellAt(4, 4)->m_tileColour[0];
  for (int i = 0; i < 10; ++i) board.CellAt(4, 4)->UpdateAndDraw();
  EXPECT_EQ(board.CellAt(4, 4)->m_tileColour[0], frozen);
}

TEST_F(DrawAnimationTest, SelectedPieceSpinsOnlyWhilePresent) {
  struct Case {
    const char* what;
    bool present, removing;
    float perFrame;
  };
  // The angle is one global that drawing a present, selected piece advances by 3, so 30 becomes
  // 33; an absent piece leaves it at 30 even while selected.
  const Case cases[] = {
      {"resting", true, false, 3},
      {"spinning away", true, true, 3},
      {"absent", false, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    board.Layout(&sound);
    g_spinAngle = 30;
    CCell& cell = *board.CellAt(4, 4);
    cell.m_piece.m_present = k.present;
    cell.m_piece.m_selected = true;
    cell.m_removing = k.removing;
    cell.UpdateAndDraw();
    EXPECT_EQ(g_spinAngle, 30 + k.perFrame);
  }
  // A whole turn takes 120 draws and comes back to 0, not to 360.
  board.Layout(&sound);
  g_spinAngle = 0;
  CPiece& piece = board.CellAt(4, 4)->m_piece;
  piece.m_present = piece.m_selected = true;
  // 119 draws of 3 degrees make 357. The last draw passes the other argument, so both kinds of
  // draw must advance the angle.
  for (int i = 0; i < 119; ++i) piece.Draw(false);
  EXPECT_EQ(g_spinAngle, 357.0f);
  piece.Draw(true);
  EXPECT_EQ(g_spinAngle, 0.0f);
}

TEST_F(DrawAnimationTest, EveryDrawLeavesTheMatrixAsItFoundIt) {
  // Not the identity, so a draw that ended by loading the identity would be caught.
  glTranslatef(0, 0, -3);
  glRotatef(50, 1, 0, 0);
  GLfloat before[16], after[16];
  GLint depthBefore = 0, depthAfter = 0;
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
  auto check = [&](const char* what) {
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore) << what;
    // Exact equality holds when the matrix is pushed and popped; undoing a rotation by turning
    // back could leave rounding errors.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << what << " [" << i << "]";
  };

  CCell& empty = *board.CellAt(0, 0);
  empty.UpdateAndDraw();
  check("empty cell");
  CCell& dropping = Spawned(0, 1);
  dropping.m_piece.m_selected = true;
  dropping.UpdateAndDraw();
  check("dropping, selected piece");
  CCell& removing = Matched(0, 2);
  // The spin ends on draw 38, so 40 cover all of it and two draws at rest.
  for (int i = 0; i < 40; ++i) {
    removing.UpdateAndDraw();
    check("removal spin");
  }
  CPiece moving;
  moving.m_present = true;
  moving.m_transform = CTransform(0.1f, 0.3f, 0.2f, 10, 20, 30);
  moving.Draw(false);
  check("own transform");
  moving.Draw(true);
  check("in place");
  CPointer pointer;
  pointer.Draw();
  check("pointer");
}

}  // namespace
