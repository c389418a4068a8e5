// The hop, the landing and the board's per-frame step.
#include <cmath>

#include "game/game.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

using WaveList = std::vector<std::string>;

class MoveTest : public RulesBoard {};

TEST_F(MoveTest, HopLastsExactlyTheSpeedSetting) {
  for (float frames : {1.0f, 50.0f}) {
    SetUp();
    // Has to follow SetUp, which puts the speed back to 25 frames.
    g_moveFrames = frames;
    SCOPED_TRACE(frames);
    Place(4, 4, kGreen);
    Click(4, 4);
    Click(4, 6);
    ASSERT_TRUE(board.m_moving);
    // With a setting of 1 this runs no frame at all, and the hop lands on the first one.
    Frames(static_cast<int>(frames) - 1);
    EXPECT_TRUE(board.m_moving);
    EXPECT_FALSE(At(4, 6).m_piece.m_present);
    Frames(1);
    EXPECT_FALSE(board.m_moving);
    EXPECT_FALSE(board.m_movingPiece.m_present);
    EXPECT_EQ(g_moveFrame, 0);
    EXPECT_TRUE(At(4, 6).m_piece.m_present);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(At(4, 6).m_piece.m_colour[i], kGreen[i]);
    EXPECT_FALSE(At(4, 4).m_piece.m_present);
    EXPECT_EQ(board.m_selRow, -1);
    EXPECT_EQ(board.m_dstRow, -1);
  }
}

TEST_F(MoveTest, HopFliesStraightOverABentRoute) {
  g_moveFrames = 10;
  // A wall over the middle of row 4, in two colours so that it is no line;
  // the route goes round it, the hop straight over it.
  for (int c = 1; c <= 7; ++c) Place(4, c, c % 2 ? kRed : kGreen);
  // The way round runs through row 3 or row 5, for example (4,0), (3,0) along to (3,7), then
  // (4,8): nine steps, against eight straight along row 4.
  Place(4, 0, kBlue);
  Click(4, 0);
  Click(4, 8);
  ASSERT_TRUE(board.m_moving);

  // A reference, so each check reads the current frame. It stays usable after the landing because
  // the moving piece is a member of the board.
  const CTransform& t = board.m_movingPiece.m_transform;
  Frames(2);
  // The height follows 0.8 * sin(pi * frame / frames): about 0.47 at frame 2 of 10, the peak of
  // 0.8 at frame 5 and about 0.25 at frame 9.
  EXPECT_NEAR(t.m_y, 0.8f * std::sin(3.1415927f / 5), 1e-6);
  Frames(3);  // half-way
  EXPECT_NEAR(t.m_y, 0.8f, 1e-6);
  EXPECT_NEAR(t.m_x, 0.0f, 1e-6);
  EXPECT_NEAR(t.m_z, At(4, 0).m_tile.m_z, 1e-6);
  EXPECT_NEAR(t.m_rotX, 180.0f, 1e-3);
  EXPECT_TRUE(board.m_tracing);  // the route is longer than the row
  Frames(4);
  EXPECT_NEAR(t.m_y, 0.8f * std::sin(3.1415927f * 0.9f), 1e-6);
  // The hop covers 2.08 in ten equal steps, so one frame before landing it is 0.208 short of the
  // target.
  EXPECT_NEAR(t.m_x, At(4, 8).m_tile.m_x - 0.208f, 1e-5);
  Frames(1);
  EXPECT_TRUE(At(4, 8).m_piece.m_present);
  // One full turn per hop, 36 degrees a frame here.
  EXPECT_NEAR(t.m_rotX, 360.0f, 1e-3);
}

TEST_F(MoveTest, NewGameDuringAHopAbandonsIt) {
  g_moveFrames = 10;
  Place(4, 4);
  Click(4, 4);
  Click(4, 6);
  Frames(3);
  board.Layout(&sound);
  EXPECT_FALSE(board.m_moving);
  EXPECT_FALSE(board.m_tracing);
  EXPECT_FALSE(board.m_movingPiece.m_present);
  // As many frames as a whole hop takes: the abandoned piece must not land later.
  Frames(10);
  EXPECT_EQ(Where([](const CCell& c) { return c.m_piece.m_present; }), Cells{});

  // The next move still takes the full ten frames.
  Place(2, 2);
  Click(2, 2);
  Click(2, 4);
  // If the three frames of the abandoned hop still counted, this one would land on its seventh
  // frame.
  Frames(9);
  EXPECT_TRUE(board.m_moving);
  Frames(1);
  EXPECT_FALSE(board.m_moving);
  EXPECT_TRUE(At(2, 4).m_piece.m_present);
}

TEST_F(MoveTest, SpawnedPiecesAreCheckedOnceTheyHaveLanded) {
  Place({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  board.m_justSpawned = true;
  g_spawnDropping = true;
  Frames(3);
  EXPECT_EQ(score, 0);
  EXPECT_TRUE(board.m_justSpawned);
  g_spawnDropping = false;  // what the last piece's landing does
  Frames(1);
  EXPECT_EQ(score, 4);
  EXPECT_FALSE(board.m_justSpawned);
  EXPECT_EQ(Waves(), WaveList{"3.wav"});
  // The line is already marked for removal, so further frames must not score it again.
  Frames(3);
  EXPECT_EQ(score, 4);
}

// From the mouse to the score: pixels through CGame::OnMouse, frames through
// the board's step.
class WholeMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_moveFrames = 25;
    g_moveFrame = 0;
    g_spawnDropping = false;
    game.m_width = 640;
    game.m_height = 600;
    // Layout instead of NewGame, which would also spawn pieces.
    game.m_board.Layout(&game.m_sound);
    plat::rec::ClearPlayedWaves();
  }
  CCell& At(int r, int c) { return *game.m_board.CellAt(r, c); }
  // Inverts the mouse mapping, in which the 640 by 600 window spans the pointer's reach of 1.4 and
  // 1.1 either side of its centre. Tile (2,2) at (-0.26, -0.45) becomes pixel (261, 177).
  void ClickPixel(int r, int c) {
    const CTransform& t = At(r, c).m_tile;
    game.OnMouse(std::round(320 + t.m_x / geometry::kPointerReachX * 320),
                 std::round(300 + t.m_z / geometry::kPointerReachZ * 300), true);
  }
  void Place(int r, int c, const float colour[3]) {
    At(r, c).m_piece.m_present = true;
    for (int i = 0; i < 3; ++i) At(r, c).m_piece.m_colour[i] = colour[i];
  }
  int FramesUntilLanded() {
    int frames = 0;
    // The limit makes a hop that never lands fail the frame count instead of hanging the test.
    while (game.m_board.m_moving && frames < 1000) {
      game.m_board.UpdateAndDraw(game.m_score);
      ++frames;
    }
    return frames;
  }
  CGame game;
};

TEST_F(WholeMoveTest, MoveThatCompletesALineScoresAndSpawnsNothing) {
  for (int c = 0; c < 4; ++c) Place(4, c, kRed);
  Place(2, 2, kRed);
  ClickPixel(2, 2);
  ClickPixel(4, 4);
  // Each click plays 2.wav, and the second adds 1.wav because it starts a move.
  EXPECT_EQ(plat::rec::PlayedWaves(), (WaveList{"2.wav", "2.wav", "1.wav"}));
  EXPECT_EQ(FramesUntilLanded(), 25);
  EXPECT_EQ(game.m_score, 4);
  for (int c = 0; c <= 4; ++c) EXPECT_TRUE(At(4, c).m_removing) << c;
  EXPECT_FALSE(At(2, 2).m_piece.m_present);
  // One match cue; no spawn cue.
  EXPECT_EQ(plat::rec::PlayedWaves(), (WaveList{"2.wav", "2.wav", "1.wav", "3.wav"}));
}

// The landing leaves (4,3) empty between three red pieces and the fourth, so there is no line.
TEST_F(WholeMoveTest, MoveThatCompletesNothingLandsWithoutScoring) {
  for (int c = 0; c < 3; ++c) Place(4, c, kRed);
  Place(2, 2, kRed);
  ClickPixel(2, 2);
  ClickPixel(4, 4);
  EXPECT_EQ(FramesUntilLanded(), 25);
  EXPECT_EQ(game.m_score, 0);
  EXPECT_TRUE(At(4, 4).m_piece.m_present);
  EXPECT_FALSE(At(4, 4).m_removing);
  for (const std::string& wave : plat::rec::PlayedWaves()) EXPECT_NE(wave, "3.wav");
}

}  // namespace
