// Fullscreen with the SDL backend. The suite's display is larger than the
// game's mode, so the exact mode is refused there; a display of our own
// whose only mode is 640x600 accepts it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/shell.h"
#include "platform/sdl/sdl_access.h"
#include "shell_state.h"

namespace {

const plat::DisplayMode kGameMode{640, 600, 32};

// Starts `Xvfb -screen 0 640x600x24` on a free display number and points
// DISPLAY at it. Must run before the backend first touches SDL.
class OwnDisplay {
 public:
  // Display numbers are shared with every other server on the machine; a
  // start that loses a race for one is tried again.
  bool Start() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (StartOnce()) return true;
      Stop();
    }
    return false;
  }
  ~OwnDisplay() { Stop(); }

 private:
  bool StartOnce() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    m_pid = fork();
    if (m_pid == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x600x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[16] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) return false;
    std::string number(buf, static_cast<std::size_t>(n));
    while (!number.empty() && (number.back() == '\n')) number.pop_back();
    std::string display = ":" + number;
    if (std::system(("xdpyinfo -display " + display + " >/dev/null 2>&1").c_str()) != 0) return false;
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("XAUTHORITY");
    return true;
  }
  void Stop() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
  }

  pid_t m_pid = -1;
};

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
}
