// F1 makes a new window and GL context but carries the game on, and no way
// out of an animation leaves the GL state wrong: the recording backend for
// the window calls, a real GL context for the drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "app/shell.h"
#include "board_steps.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/palette.h"
#include "platform/keys.h"
#include "platform/record/recorder.h"
#include "platform/testing/gl_test_context.h"
#include "render/hud.h"
#include "shell_fixture.h"

namespace rec = plat::rec;

namespace {

const float (&kRed)[3] = kPalette[0];
const float (&kBlue)[3] = kPalette[2];

// ---- Everything the game is: named values, compared exactly -------------------

using Snapshot = std::map<std::string, std::string>;

std::string Text(float v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  return buf;
}
std::string Text(int v) { return std::to_string(v); }
std::string Text(unsigned v) { return std::to_string(v); }
std::string Text(bool v) { return v ? "true" : "false"; }

void Put(Snapshot& s, const std::string& name, const CTransform& t) {
  const float v[6] = {t.m_x, t.m_y, t.m_z, t.m_rotX, t.m_rotY, t.m_rotZ};
  for (int i = 0; i < 6; ++i) s[name + "[" + Text(i) + "]"] = Text(v[i]);
}
void Put(Snapshot& s, const std::string& name, const float* rgb, int n = 3) {
  for (int i = 0; i < n; ++i) s[name + "[" + Text(i) + "]"] = Text(rgb[i]);
}
void Put(Snapshot& s, const std::string& name, const CPiece& p) {
  Put(s, name + ".transform", p.m_transform);
  Put(s, name + ".colour", p.m_colour);
  s[name + ".present"] = Text(p.m_present);
  s[name + ".dropping"] = Text(p.m_dropping);
  s[name + ".selected"] = Text(p.m_selected);
}

Snapshot Snap() {
  Snapshot s;
  CBoard& b = g_game.m_board;
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < b.m_rowLength[r]; ++c) {
      const CCell& cell = b.m_rows[r][c];
      const std::string n = "cell(" + Text(r) + "," + Text(c) + ")";
      Put(s, n + ".piece", cell.m_piece);
      Put(s, n + ".tile", cell.m_tile);
      Put(s, n + ".tileColour", cell.m_tileColour);
      s[n + ".shimmerDir"] = Text(cell.m_shimmerDir);
      s[n + ".removing"] = Text(cell.m_removing);
      s[n + ".highlighted"] = Text(cell.m_highlighted);
      s[n + ".distance"] = Text(cell.m_distance);
      s[n + ".isSource"] = Text(cell.m_isSource);
      if (b.m_routeCell == &cell) s["board.routeCell"] = n;
    }
  s["board.moving"] = Text(b.m_moving);
  s["board.tracing"] = Text(b.m_tracing);
  s["board.justSpawned"] = Text(b.m_justSpawned);
  s["board.level"] = Text(b.m_level);
  s["board.selection"] = Text(b.m_selRow) + "," + Text(b.m_selCol);
  s["board.target"] = Text(b.m_dstRow) + "," + Text(b.m_dstCol);
  Put(s, "board.moveStart", b.m_moveStart);
  Put(s, "board.moveTarget", b.m_moveTarget);
  Put(s, "board.movingPiece", b.m_movingPiece);
  s["game.score"] = Text(g_game.m_score);
  s["game.helpShown"] = Text(g_game.m_helpShown);
  s["game.gameOver"] = Text(g_game.m_gameOver);
  s["game.sound"] = Text(g_game.m_sound.m_enabled);
  s["game.size"] = Text(g_game.m_width) + "x" + Text(g_game.m_height);
  Put(s, "game.camera", g_game.m_camera);
  Put(s, "game.pointer", g_game.m_pointer.m_transform);
  s["g_moveFrames"] = Text(g_moveFrames);
  s["g_moveFrame"] = Text(g_moveFrame);
  s["g_tileShimmer"] = Text(g_tileShimmer);
  s["g_spawnDropping"] = Text(g_spawnDropping);
  s["g_spinAngle"] = Text(g_spinAngle);
  s["g_hover"] = Text(g_hoverRow) + "," + Text(g_hoverCol);
  s["g_view3D"] = Text(g_view3D);
  Put(s, "g_savedCamera", g_savedCamera);
  Put(s, "g_lightDiffuse", g_lightDiffuse, 4);
  s["g_fadeIn"] = Text(g_fadeIn);
  return s;
}

// The names whose values differ, with both values (the first dozen).
std::string Differences(const Snapshot& before, const Snapshot& after) {
  std::string out;
  int n = 0;
  for (const auto& kv : before) {
    auto it = after.find(kv.first);
    const std::string now = it == after.end() ? "(missing)" : it->second;
    if (now != kv.second && ++n <= 12) out += "  " + kv.first + ": " + kv.second + " -> " + now + "\n";
  }
  if (n > 12) out += "  ... " + Text(n) + " values in all\n";
  return out;
}

// ---- Driving the game ---------------------------------------------------------

void Frames(int n) {
  for (int i = 0; i < n; ++i) RenderFrame();
}
bool Quiet() {
  for (int i = 0; i < 400 && Busy(); ++i) RenderFrame();
  return !Busy();
}
// An empty board with a piece left in a corner, so that the game goes on.
void ClearBoard() {
  EmptyBoard();
  Place(8, 4, kBlue);
}
void Click(int row, int col) {
  const CCell* cell = g_game.m_board.CellAt(row, col);
  g_game.m_board.OnPointer(cell->m_tile.m_x, cell->m_tile.m_z, true);
}
// The piece at (4, 0) on its way across the middle row to (4, 8).
void StartLongMove() {
  ClearBoard();
  Place(4, 0, kRed);
  Click(4, 0);
  Click(4, 8);
}
// Five in a row, matched as a landing matches them: they spin away.
void StartSpin() {
  ClearBoard();
  for (int c = 0; c < 5; ++c) Place(4, c, kRed);
  g_game.m_board.CheckMatches(g_game.m_score);
}
bool PressF1() {
  g_keyDown[plat::VK_F1] = true;
  return RunKeyCommands();
}
void Press(unsigned key) {
  g_keyDown[key] = true;
  RunKeyCommands();
  g_keyDown[key] = false;
}

class KeepGameTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(m_gl.Ok()) << m_gl.Error();
    g_fadeIn = true;
    g_spinAngle = 0;
    g_moveFrame = 0;
  }

  GlTestContext m_gl;
};

struct Midway {
  const char* name;
  std::function<void()> arrange;
  std::function<bool()> under_way;  // the state the case is about holds
};

// Every state a switch can come in, each met through the game's own steps.
const Midway kMidways[] = {
    {"pieces dropping", [] { Frames(5); }, [] { return g_spawnDropping; }},
    {"a piece selected",
     [] {
       Quiet();
       ClearBoard();
       Place(2, 3, kRed);
       Click(2, 3);
       Frames(7);
     },
     [] { return g_game.m_board.m_selRow == 2 && g_spinAngle > 0; }},
    {"hopping and tracing",
     [] {
       Quiet();
       StartLongMove();
       Frames(3);
     },
     [] { return g_game.m_board.m_moving && g_game.m_board.m_tracing && g_moveFrame == 3; }},
    {"landed, still tracing",
     [] {
       Quiet();
       g_moveFrames = 3;
       StartLongMove();
       Frames(4);
     },
     [] { return !g_game.m_board.m_moving && g_game.m_board.m_tracing; }},
    {"a removal spin",
     [] {
       Quiet();
       StartSpin();
       Frames(6);
     },
     [] { return AnyRemoving() && g_game.m_score == 4; }},
};

struct Switch {
  const char* name;
  bool exactMode;    // the display has the mode
  bool desktopMode;  // it has not, and the desktop's own mode serves; neither: Yes to the question
};

}  // namespace

TEST_F(KeepGameTest, F1ThereAndBackKeepsTheGameAndRebuildsTheContext) {
  for (const Switch& sw : {Switch{"exact mode", true, false}, Switch{"desktop's own mode", false, true},
                           Switch{"question answered Yes", false, false}}) {
    for (const Midway& m : kMidways) {
      SCOPED_TRACE(std::string(sw.name) + ", " + m.name);
      TearDown();
      SetUp();
      ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
      m.arrange();
      ASSERT_TRUE(m.under_way());
      // Touched so that the view, help, sound and shimmer switches show
      // whether they carry over.
      g_game.m_helpShown = true;
      g_game.m_sound.m_enabled = false;
      g_tileShimmer = false;
      if (sw.desktopMode) rec::FailCall("ChangeDisplayMode", 1, "no such mode");
      if (!sw.exactMode && !sw.desktopMode) {
        rec::FailCall("ChangeDisplayMode", 1, "no such mode");
        rec::FailCall("ChangeDisplayMode", 2, "no such mode");
        rec::FailCall("UseDesktopDisplayMode", 1, "no fullscreen");
        rec::FailCall("UseDesktopDisplayMode", 2, "no fullscreen");
        rec::AnswerQuestion(plat::BoxResult::Yes);
      }
      // The generator's next number, which neither a reseed nor a new
      // board may take.
      std::srand(4711);
      const int nextRandom = std::rand();
      std::srand(4711);

      const Snapshot before = Snap();
      for (int f1 = 1; f1 <= 2; ++f1) {
        SCOPED_TRACE("F1 number " + Text(f1));
        // What a new context starts without.
        glDeleteLists(1, 5);
        for (GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_COLOR_MATERIAL, GL_LIGHT0, GL_LIGHTING})
          glDisable(cap);
        const int contexts = rec::CountCalls("CreateGlContext");
        const int glyphs = rec::CountCalls("UseFontBitmaps");
        rec::ClearPlayedWaves();

        ASSERT_TRUE(PressF1());
        Snapshot after = Snap();
        // Fullscreen at the desktop's mode is the screen's size.
        if (sw.desktopMode && f1 == 1) {
          EXPECT_EQ(after["game.size"], "3840x2160");
          after["game.size"] = before.at("game.size");
        }
        const std::string changed = Differences(before, after);
        EXPECT_TRUE(changed.empty()) << "changed by F1:\n" << changed;
        EXPECT_TRUE(rec::PlayedWaves().empty()) << rec::PlayedWaves().front();
        EXPECT_EQ(rec::CountCalls("CreateGlContext"), contexts + 1);
        EXPECT_EQ(rec::CountCalls("UseFontBitmaps"), glyphs + 1);
        EXPECT_NE(g_fontBase, 0u);
        EXPECT_TRUE(glIsList(g_fontBase) && glIsList(g_fontBase + 95));
        for (GLuint list = 1; list <= 5; ++list) EXPECT_TRUE(glIsList(list)) << "list " << list;
        for (GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_COLOR_MATERIAL, GL_LIGHT0, GL_LIGHTING})
          EXPECT_TRUE(glIsEnabled(cap)) << cap;
        EXPECT_EQ(g_fullScreen, (sw.exactMode || sw.desktopMode) && f1 == 1);
        EXPECT_EQ(g_lastToggleTime, g_fakeNow);  // the toggle spacing restarts with the context
      }
      EXPECT_EQ(std::rand(), nextRandom);
      EXPECT_EQ(static_cast<int>(rec::Boxes().size()), sw.exactMode || sw.desktopMode ? 0 : 2);
      EXPECT_EQ(rec::LiveWindows(), 1);
      // And the game goes on from where it was.
      EXPECT_TRUE(Quiet());
      CloseMainWindow();
    }
  }
}

TEST_F(KeepGameTest, TheFirstOpeningSeedsAndStartsAGame) {
  g_game.m_score = 17;
  rec::ClearPlayedWaves();
  ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
  EXPECT_EQ(g_game.m_score, 0);
  EXPECT_EQ(g_game.m_board.CountPieces(), 10u);
  EXPECT_EQ(rec::PlayedWaves(), std::vector<std::string>{"0.wav"});  // the spawn cue
  // The board's first tile colour is the first draw after the clock's seed.
  std::srand(static_cast<unsigned>(g_fakeNow));
  const float k = static_cast<float>(std::rand() % 30);
  EXPECT_EQ(g_game.m_board.CellAt(0, 0)->m_tileColour[0], (k + 70) * 0.01f);
  CloseMainWindow();
}

// ---- GL state after every way out of an animation ------------------------------

TEST_F(KeepGameTest, F1InEitherViewLightsOnlyTheThreeDView) {
  for (bool view3D : {true, false}) {
    SCOPED_TRACE(view3D ? "3D view" : "flat view");
    TearDown();
    SetUp();
    ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
    if (!view3D) {
      g_lastToggleTime = static_cast<std::int32_t>(g_fakeNow - 2);
      Press('V');
      ASSERT_FALSE(g_view3D);
    }
    Frames(2);
    ASSERT_TRUE(PressF1());
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), view3D ? GL_TRUE : GL_FALSE);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    Frames(2);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), view3D ? GL_TRUE : GL_FALSE);
    // V still brings the other view with its lighting.
    g_fakeNow += 2;
    Press('V');
    EXPECT_EQ(g_view3D, !view3D);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), view3D ? GL_FALSE : GL_TRUE);
    CloseMainWindow();
  }
}

TEST_F(KeepGameTest, WhateverEndsASpinOrHopLeavesCullingOn) {
  struct Animation {
    const char* name;
    std::function<void()> start;
  };
  struct Way {
    const char* name;
    unsigned key;
  };
  const Animation animations[] = {{"removal spin", [] { StartSpin(); }},
                                  {"hop", [] { StartLongMove(); }}};
  for (const Animation& a : animations) {
    for (const Way& w : {Way{"N", 'N'}, Way{"level key", '2'}, Way{"F1", plat::VK_F1}}) {
      SCOPED_TRACE(std::string(a.name) + " ended by " + w.name);
      TearDown();
      SetUp();
      ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
      ASSERT_TRUE(Quiet());
      a.start();
      Frames(3);
      ASSERT_TRUE(AnyRemoving() || g_game.m_board.m_moving);
      Press(w.key);
      EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "right after the key";
      EXPECT_TRUE(Quiet());
      Frames(2);
      EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "on the idle board";
      CloseMainWindow();
    }
  }
}
