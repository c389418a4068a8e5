// Fullscreen with the SDL backend. Each case has an X server of its own,
// with SDL's video started on it and shut down again before it goes: a
// display larger than the game's mode refuses the exact mode, and one whose
// only mode is 640x600 accepts it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/after_frame.h"
#include "app/shell.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/view.h"
#include "platform/sdl/sdl_access.h"
#include "own_display.h"
#include "shell_state.h"

namespace {

const plat::DisplayMode kGameMode{640, 600, 32};

// Each case starts the server it needs; SDL's video is shut down before the
// server goes, since SDL must not outlive its display.
class SdlFullscreen : public ::testing::Test {
 protected:
  bool StartDisplay(const char* screen) {
    ResetShellState();
    m_display.emplace(screen);
    return m_display->Start();
  }
  void TearDown() override {
    if (g_hRC) CloseMainWindow();
    EXPECT_TRUE(plat::sdl::StopVideo());
    UseRealClocks();
  }

 private:
  std::optional<OwnDisplay> m_display;
};

// What the running loop does after each frame, while a test sets it.
void (*g_eachFrame)() = nullptr;

}  // namespace

void AfterFrame() {
  if (g_eachFrame) g_eachFrame();
}

TEST_F(SdlFullscreen, ALargerDisplayRefusesTheExactMode) {
  ASSERT_TRUE(StartDisplay("1280x1024x24"));
  EXPECT_FALSE(plat::ChangeDisplayMode(&kGameMode));
  EXPECT_TRUE(plat::ChangeDisplayMode(nullptr));
}

TEST_F(SdlFullscreen, ADisplayOfExactlyTheModeTakesItAndRestoringGivesTheWindowBack) {
  ASSERT_TRUE(StartDisplay("640x600x24"));
  ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, true));
  EXPECT_TRUE(g_fullScreen);
  SDL_Window* window = plat::sdl::SdlWindowOf(g_hWnd);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 600);
  EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
  // SDL's video stays while a window of ours is on it.
  EXPECT_FALSE(plat::sdl::StopVideo());

  // What CloseMainWindow does first: back to the desktop and a plain window.
  ASSERT_TRUE(plat::ChangeDisplayMode(nullptr));
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 600);
  CloseMainWindow();
  EXPECT_EQ(plat::sdl::SdlWindowOf(g_hWnd), nullptr);

  // A mode the display lacks is still refused there.
  const plat::DisplayMode larger{800, 600, 32};
  EXPECT_FALSE(plat::ChangeDisplayMode(&larger));
}

// F1 held down at the X server until its auto-repeat has sent several
// presses, then pressed once more. Making the window anew makes SDL forget
// the held key, and the server's auto-repeat then looks like a new press to
// it; only the new press may switch again. Runs the real loop; each step
// waits for the key events SDL has had, not for a time.
TEST_F(SdlFullscreen, AHeldF1SwitchesOnceAndANewPressSwitchesAgain) {
  ASSERT_TRUE(StartDisplay("640x600x24"));
  // Set here, not where they are made: the case may run more than once.
  static int s_switches, s_whileHeld, s_step, s_downs, s_ups, s_frames;
  static plat::WindowHandle s_window;
  static Uint64 s_start;
  s_switches = -1;  // the first window is no switch
  s_whileHeld = 0;
  s_step = 0;
  s_downs = s_ups = s_frames = 0;
  s_window = 0;
  s_start = SDL_GetTicks64();
  // F1's key events as SDL takes them in, counted from the last step.
  static const SDL_EventFilter countF1 = [](void*, SDL_Event* e) {
    if ((e->type == SDL_KEYDOWN || e->type == SDL_KEYUP) && e->key.keysym.scancode == SDL_SCANCODE_F1)
      ++(e->type == SDL_KEYDOWN ? s_downs : s_ups);
    return 1;
  };
  g_eachFrame = [] {
    if (g_hWnd != s_window) {
      s_window = g_hWnd;
      ++s_switches;
    }
    if (s_step == 0) {
      ++s_step;
      SDL_AddEventWatch(countF1, nullptr);
      std::system("xdotool keydown F1");
    } else if (s_step == 1 && s_switches >= 1 && s_downs >= 6) {
      // The press and five more from the server's auto-repeat.
      ++s_step;
      s_whileHeld = s_switches;
      s_downs = s_ups = 0;
      std::system("xdotool keyup F1");
    } else if (s_step == 2 && s_ups >= 1) {
      ++s_step;
      s_downs = s_ups = 0;
      std::system("xdotool key F1");
    } else if (s_step == 3 && (s_switches == 2 || s_ups >= 1)) {
      // Switched, or the press is over: a few frames for a switch still
      // to come.
      if (++s_frames > 10) g_quit = true;
    }
    // Only against a server that sends nothing: no step waits on it.
    if (SDL_GetTicks64() - s_start > 20000) g_quit = true;
  };
  EXPECT_EQ(WinMain(plat::GetModuleInstance(), 0, "", 0), 0);
  g_eachFrame = nullptr;
  SDL_DelEventWatch(countF1, nullptr);
  EXPECT_EQ(s_step, 3) << "the key events did not come";
  EXPECT_EQ(s_whileHeld, 1);
  EXPECT_EQ(s_switches, 2);
}

namespace {

// The rows and columns of the picture that are lit, from a frame drawn but
// not yet swapped: the board's span and the status line's rows.
struct Lit {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;  // the board, from the top left
  int textBottom = -1;                                         // the lowest row of grey text
};

Lit Measure(int width, int height) {
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  Lit lit;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      const int row = height - 1 - y;
      // The status text is light grey; the tiles are yellow-green.
      const bool grey = p[0] > 150 && p[0] == p[1] && p[1] == p[2];
      if (grey) lit.textBottom = std::max(lit.textBottom, row);
      if (row < height * 0.85 && p[1] > 40 && !grey) {
        lit.left = std::min(lit.left, x);
        lit.right = std::max(lit.right, x);
        lit.top = std::min(lit.top, row);
        lit.bottom = std::max(lit.bottom, row);
      }
    }
  }
  return lit;
}

}  // namespace

// Fullscreen on a display with the exact mode and on one without: the window
// covers the screen, the board stands in its middle with the share of the
// height it has at 640x600, the status line is in the bottom rows, a click
// where 640x600's picture has a piece selects that piece; F1 back gives the
// window at its size, top left.
TEST_F(SdlFullscreen, FullscreenFillsTheScreenAsTheGamesOwnModeWould) {
  struct Case {
    const char* screen;
    int width, height;
  } cases[] = {{"640x600x24", 640, 600}, {"1920x1080x24", 1920, 1080}};
  double share640 = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    if (g_hRC) CloseMainWindow();
    ASSERT_TRUE(plat::sdl::StopVideo());
    ASSERT_TRUE(StartDisplay(c.screen));
    // The same board on both screens.
    g_clock = FakeClock;
    ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, true));
    EXPECT_TRUE(g_fullScreen);
    SDL_Window* window = plat::sdl::SdlWindowOf(g_hWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    int x = -1, y = -1, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(g_game.m_width, static_cast<unsigned>(c.width));
    EXPECT_EQ(g_game.m_height, static_cast<unsigned>(c.height));

    // The light up and the first pieces down: a frame of the game at rest.
    g_lightDiffuse[0] = g_lightDiffuse[1] = g_lightDiffuse[2] = 1.0f;
    glLightfv(GL_LIGHT0, GL_DIFFUSE, g_lightDiffuse);
    g_fadeIn = false;
    for (int i = 0; i < 40; ++i) RenderFrame();
    const Lit lit = Measure(c.width, c.height);
    // Measured across: the row of nine is the board's widest, and no piece
    // or the pointer reaches beyond it.
    const double share = static_cast<double>(lit.right - lit.left) / c.height;
    if (share640 == 0) share640 = share;
    EXPECT_NEAR(share, share640, 0.01);
    EXPECT_NEAR((lit.left + lit.right) / 2.0, c.width / 2.0, c.width * 0.01);
    EXPECT_GT(lit.textBottom, c.height * 0.95) << "the status line is not in the bottom rows";
    EXPECT_LT(lit.textBottom, c.height);

    // A click where 640x600 has a piece's centre, scaled about the middle.
    const double scale = static_cast<double>(c.height) / kViewDesignHeight;
    CBoard& board = g_game.m_board;
    int row = -1, col = -1;
    for (unsigned r = 0; r < CBoard::kRows && row < 0; ++r)
      for (unsigned k = 0; k < board.m_rowLength[r] && row < 0; ++k)
        if (board.CellAt(static_cast<int>(r), static_cast<int>(k))->m_piece.m_present) {
          row = static_cast<int>(r);
          col = static_cast<int>(k);
        }
    ASSERT_GE(row, 0);
    const CTransform& tile = board.CellAt(row, col)->m_tile;
    const int px = static_cast<int>(std::lround(
        c.width / 2.0 + tile.m_x / geometry::kPointerReachX * (kViewDesignWidth / 2) * scale));
    const int py = static_cast<int>(std::lround(
        c.height / 2.0 + tile.m_z / geometry::kPointerReachZ * (kViewDesignHeight / 2) * scale));
    // What the window system said since the window came is taken first: SDL
    // drops a click taken in the same moment as the focus.
    auto takeMessages = [] {
      plat::Message msg;
      while (plat::PeekMessage(msg)) {
        plat::TranslateMessage(msg);
        plat::DispatchMessage(msg);
      }
    };
    takeMessages();
    SDL_Delay(50);
    takeMessages();
    const std::string click = "xdotool mousemove " + std::to_string(px) + " " + std::to_string(py) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    for (int i = 0; i < 50 && board.m_selRow < 0; ++i) {
      SDL_Delay(10);
      takeMessages();
    }
    EXPECT_EQ(g_hoverRow, row);
    EXPECT_EQ(g_hoverCol, col);
    EXPECT_EQ(board.m_selRow, row);
    EXPECT_EQ(board.m_selCol, col);

    // F1 back.
    CloseMainWindow();
    g_fullScreen = false;
    ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
    window = plat::sdl::SdlWindowOf(g_hWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 600);
  }
}
