// Fullscreen with the SDL backend. The suite's display is larger than the
// game's mode, so the exact mode is refused there; a display of our own
// whose only mode is 640x600 accepts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/shell.h"
#include "platform/sdl/sdl_access.h"
#include "own_display.h"
#include "shell_state.h"

namespace {

const plat::DisplayMode kGameMode{640, 600, 32};

}  // namespace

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
