// Fullscreen with the SDL backend. Each case has an X server of its own,
// with SDL's video started on it and shut down again before it goes: a
// display larger than the game's mode refuses the exact mode, and one whose
// only mode is 640x600 accepts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/after_frame.h"
#include "app/shell.h"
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
