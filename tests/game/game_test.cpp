/*
 * Checks how a game starts, restarts and ends. NewGame clears the state of the round, and Update
 * then decides from the pieces on the board and in the air whether the game is over. Apart from
 * the check of g_game, each test uses its own CGame, but the drop flag, the shimmer flag and the
 * hop's frame counters are globals that all games share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_globals.h"
#include "platform/record/recorder.h"

namespace {

using Waves = std::vector<std::string>;

// Makes the first count cells occupied, row by row, and the others empty, replacing whatever
// NewGame spawned. A count of 0 empties the board and 61 fills it.
void SetPieces(CBoard& board, unsigned count) {
  unsigned placed = 0;
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c) {
      CPiece& piece = board.m_rows[r][c].m_piece;
      piece.Clear();
      // The counter advances on every cell visited, not just on filled ones: with count 2 the
      // first two cells compare 0 and 1 and are filled, the third compares 2 and stays empty.
      piece.m_present = placed++ < count;
    }
  // With the flag down, the board does not check these pieces for matches as a fresh spawn.
  board.m_justSpawned = false;
}

// Reads g_game as it was initialised, with no NewGame before it.
TEST(Game, TheGlobalGameStartsAtItsFixedValues) {
  EXPECT_FALSE(g_game.m_helpShown);
  EXPECT_FALSE(g_game.m_gameOver);
  EXPECT_EQ(g_game.m_score, 0);
  EXPECT_EQ(g_game.m_width, 0u);
  EXPECT_EQ(g_game.m_height, 0u);
  EXPECT_EQ(g_game.m_board.m_level, 1);
  EXPECT_TRUE(g_game.m_sound.m_enabled);
  const CTransform& cam = g_game.m_camera;
  EXPECT_EQ(cam.m_x, 0.0f);
  EXPECT_EQ(cam.m_y, 0.0f);
  EXPECT_EQ(cam.m_z, -3.0f);
  EXPECT_EQ(cam.m_rotX, 50.0f);
  EXPECT_EQ(cam.m_rotY, 0.0f);
  EXPECT_EQ(cam.m_rotZ, 0.0f);
  const CTransform& ptr = g_game.m_pointer.m_transform;
  EXPECT_EQ(ptr.m_y, 0.17f);
  EXPECT_EQ(ptr.m_rotX, 45.0f);
  EXPECT_EQ(ptr.m_rotY, 340.0f);
}

// Level, sound switch, camera and window size outlive a round. The level also sets the number of
// opening pieces, ten per level, and with the sound off the start cue is not recorded.
TEST(Game, NewGameResetsTheRoundAndKeepsTheSettings) {
  struct Case {
    int level;
    bool soundOn;
    unsigned pieces;
    Waves cues;
  };
  const Case cases[] = {
      {1, true, 10, {"0.wav"}},
      {2, true, 20, {"0.wav"}},
      {3, false, 30, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "level " << k.level);
    CGame game;
    game.NewGame();
    // A game in full flow: help up, over, scored, a hop under way, a tile
    // spinning, shimmer off.
    game.m_helpShown = true;
    game.m_gameOver = true;
    game.m_score = 4711;
    game.m_board.m_level = k.level;
    game.m_sound.m_enabled = k.soundOn;
    game.m_camera = CTransform(0.5f, 0.25f, -4, 80, 12, 3);
    game.m_width = 800;
    game.m_height = 700;
    game.m_board.m_moving = true;
    game.m_board.m_movingPiece.m_present = true;
    game.m_board.m_selRow = game.m_board.m_selCol = 2;
    game.m_board.CellAt(4, 4)->m_removing = true;
    game.m_board.CellAt(4, 4)->m_tile.m_rotZ = 100;
    g_tileShimmer = false;
    // Drops the cue of the first NewGame, which ran with the sound still at its default, so that
    // only the second call's cues are compared.
    plat::rec::ClearPlayedWaves();

    game.NewGame();

    EXPECT_FALSE(game.m_helpShown);
    EXPECT_FALSE(game.m_gameOver);
    EXPECT_EQ(game.m_score, 0);
    EXPECT_EQ(game.m_board.m_level, k.level);
    EXPECT_EQ(game.m_sound.m_enabled, k.soundOn);
    EXPECT_EQ(game.m_camera.m_z, -4.0f);
    EXPECT_EQ(game.m_camera.m_rotX, 80.0f);
    EXPECT_EQ(game.m_camera.m_rotY, 12.0f);
    EXPECT_EQ(game.m_width, 800u);
    EXPECT_EQ(game.m_height, 700u);
    EXPECT_EQ(game.m_board.m_sound, &game.m_sound);
    EXPECT_FALSE(game.m_board.m_moving);
    EXPECT_FALSE(game.m_board.m_movingPiece.m_present);
    EXPECT_EQ(game.m_board.m_selRow, -1);
    EXPECT_FALSE(game.m_board.CellAt(4, 4)->m_removing);
    EXPECT_EQ(game.m_board.CellAt(4, 4)->m_tile.m_rotZ, 0.0f);
    EXPECT_TRUE(g_tileShimmer);
    EXPECT_EQ(game.m_board.CountPieces(), k.pieces);
    EXPECT_EQ(plat::rec::PlayedWaves(), k.cues);
  }
}

TEST(Game, OverOnAnEmptyOrAFullBoardOnly) {
  struct Case {
    unsigned pieces;
    bool over;
  };
  // 1 and 60 are the nearest counts to the two endings, 0 and 61.
  const Case cases[] = {{0, true}, {1, false}, {30, false}, {60, false}, {61, true}};
  for (const Case& k : cases) {
    CGame game;
    game.NewGame();
    SetPieces(game.m_board, k.pieces);
    game.Update();
    EXPECT_EQ(game.m_gameOver, k.over) << k.pieces << " pieces";
  }
}

// Right after NewGame the pieces on the board are all still falling. Update has to count them, or
// it would see an empty board and end the game at once.
TEST(Game, FallingPiecesCount) {
  CGame game;
  game.NewGame();
  ASSERT_TRUE(g_spawnDropping);
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < game.m_board.m_rowLength[r]; ++c) {
      const CPiece& piece = game.m_board.m_rows[r][c].m_piece;
      EXPECT_EQ(piece.m_present, piece.m_dropping);
    }
  game.Update();
  EXPECT_FALSE(game.m_gameOver);
}

TEST(Game, TheSpawnThatFillsTheBoardEndsTheGame) {
  CGame game;
  game.NewGame();
  SetPieces(game.m_board, 60);
  // Only one cell is free, so the spawn can add one piece at most.
  game.m_board.SpawnPieces();
  EXPECT_EQ(game.m_board.CountPieces(), 61u);
  game.Update();
  EXPECT_TRUE(game.m_gameOver);
}

TEST(Game, TheLastPieceInTheAirKeepsTheGameRunning) {
  CGame game;
  game.NewGame();
  SetPieces(game.m_board, 0);
  // The only piece has just left (0, 0) for (8, 4).
  CBoard& board = game.m_board;
  // Sets up by hand what a started move leaves behind: an empty source cell, with the piece held
  // in m_movingPiece.
  board.m_selRow = board.m_selCol = 0;
  board.m_dstRow = 8;
  board.m_dstCol = 4;
  board.m_moveStart.CopyFrom(board.CellAt(0, 0)->m_tile);
  board.m_moveTarget.CopyFrom(board.CellAt(8, 4)->m_tile);
  board.m_movingPiece.m_transform.CopyFrom(board.m_moveStart);
  board.m_movingPiece.m_present = true;
  board.m_moving = true;
  // At frame 0 of 25, the hop is nowhere near landing during the single Update below.
  g_moveFrame = 0;
  g_moveFrames = 25;

  game.Update();
  EXPECT_FALSE(game.m_gameOver);

  // Once nothing is left, neither on the board nor in the air, it is over.
  board.m_moving = false;
  board.m_movingPiece.m_present = false;
  game.Update();
  EXPECT_TRUE(game.m_gameOver);
}

}  // namespace
