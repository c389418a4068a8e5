// Fullscreen with the SDL backend. The suite's display is larger than the
// game's mode, so the exact mode is refused there; a display of our own
// whose only mode is 640x600 accepts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/after_frame.h"
#include "app/shell.h"
#include "platform/sdl/sdl_access.h"
#include "own_display.h"
#include "shell_state.h"

namespace {

const plat::DisplayMode kGameMode{640, 600, 32};

// What the running loop does after each frame, while a test sets it.
void (*g_eachFrame)() = nullptr;

}  // namespace

void AfterFrame() {
  if (g_eachFrame) g_eachFrame();
}

TEST(SdlFullscreen, TheLargerSuiteDisplayRefusesTheExactMode) {
  EXPECT_FALSE(plat::ChangeDisplayMode(&kGameMode));
  EXPECT_TRUE(plat::ChangeDisplayMode(nullptr));
}

TEST(SdlFullscreen, ADisplayOfExactlyTheModeTakesItAndRestoringGivesTheWindowBack) {
  OwnDisplay display;
  ASSERT_TRUE(display.Start());
  ResetShellState();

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
  g_clock = std::time;
  g_toggleClock = MonotonicSeconds;
}

// F1 held down at the X server for over a second, then pressed once more.
// Making the window anew makes SDL forget the held key, and the server's
// auto-repeat then looks like a new press to it; only the new press may
// switch again. Runs the real loop; the steps are timed from its frames.
TEST(SdlFullscreen, AHeldF1SwitchesOnceAndANewPressSwitchesAgain) {
  OwnDisplay display;
  ASSERT_TRUE(display.Start());
  ResetShellState();
  static int s_switches = -1;  // the first window is no switch
  static int s_whileHeld = 0;
  static int s_step = 0;
  static plat::WindowHandle s_window = 0;
  static Uint64 s_start = 0;
  s_start = SDL_GetTicks64();
  g_eachFrame = [] {
    if (g_hWnd != s_window) {
      s_window = g_hWnd;
      ++s_switches;
    }
    const Uint64 ms = SDL_GetTicks64() - s_start;
    // Past the server's auto-repeat delay (660 ms) by a good margin.
    if (s_step == 0 && ms > 300) {
      ++s_step;
      std::system("xdotool keydown F1");
    } else if (s_step == 1 && ms > 1800) {
      ++s_step;
      s_whileHeld = s_switches;
      std::system("xdotool keyup F1 sleep 0.2 key F1");
    } else if ((s_step == 2 && ms > 2600) || ms > 10000) {
      g_quit = true;
    }
  };
  EXPECT_EQ(WinMain(plat::GetModuleInstance(), 0, "", 0), 0);
  g_eachFrame = nullptr;
  EXPECT_EQ(s_whileHeld, 1);
  EXPECT_EQ(s_switches, 2);
  g_clock = std::time;
  g_toggleClock = MonotonicSeconds;
}
