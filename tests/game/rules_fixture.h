// A laid-out, empty board with a sound player and helpers to put pieces on
// it and to click or hover cells through the real pointer code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/board.h"
#include "game/game_globals.h"
#include "game/palette.h"
#include "platform/record/recorder.h"
#include "sound/sound_player.h"

namespace rules_test {

// Three distinct piece colours; matches compare colours exactly.
inline const float (&kRed)[3] = kPalette[0];
inline const float (&kGreen)[3] = kPalette[1];
inline const float (&kBlue)[3] = kPalette[2];

using Cells = std::vector<std::pair<int, int>>;

class RulesBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    g_moveFrames = 25;
    g_moveFrame = 0;
    g_spawnDropping = false;
    g_hoverRow = g_hoverCol = 0;
    board.Layout(&sound);
    score = 0;
    plat::rec::ClearPlayedWaves();
  }

  CCell& At(int r, int c) {
    CCell* cell = board.CellAt(r, c);
    EXPECT_NE(cell, nullptr) << r << "," << c;
    return *cell;
  }
  void Place(int r, int c, const float colour[3] = kRed) {
    CPiece& p = At(r, c).m_piece;
    p.m_present = true;
    for (int i = 0; i < 3; ++i) p.m_colour[i] = colour[i];
  }
  void Place(const Cells& cells, const float colour[3] = kRed) {
    for (auto [r, c] : cells) Place(r, c, colour);
  }
  void Click(int r, int c) { board.OnPointer(At(r, c).m_tile.m_x, At(r, c).m_tile.m_z, true); }
  void Hover(int r, int c) { board.OnPointer(At(r, c).m_tile.m_x, At(r, c).m_tile.m_z, false); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) board.UpdateAndDraw(score);
  }

  // Every cell for which pred holds, row by row.
  template <typename Pred>
  Cells Where(Pred pred) {
    Cells out;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < static_cast<int>(board.m_rowLength[r]); ++c)
        if (pred(At(r, c))) out.emplace_back(r, c);
    return out;
  }
  Cells Lit() {
    return Where([](const CCell& cell) { return cell.m_highlighted; });
  }
  Cells Marked() {
    return Where([](const CCell& cell) { return cell.m_removing; });
  }
  static std::vector<std::string> Waves() { return plat::rec::PlayedWaves(); }

  CSoundPlayer sound;
  CBoard board;
  int score = 0;
};

}  // namespace rules_test
