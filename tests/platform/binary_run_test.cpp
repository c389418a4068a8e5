// The built game as a user starts it, driven with xdotool on a display of
// its own: its window, and how each way of ending it sets the exit status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "own_display.h"

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class Game {
 public:
  explicit Game(bool withDisplay) {
    m_pid = fork();
    if (m_pid == 0) {
      if (!withDisplay) unsetenv("DISPLAY");
      execl(TESSAROK_BINARY, TESSAROK_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Game() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  // The game's shown window, by its exact title; a hidden first one is made
  // again once the pixel format is set, so only a viewable one counts. A
  // loaded two-core machine can take many seconds to bring it up.
  std::string FindWindow() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      std::string id = Shell(
          "xwininfo -root -tree 2>/dev/null | grep -F '\"Tessarok v1.0 - "
          "https://tessarok.example.org/\":' | awk '{print $1}' | head -n1");
      if (!id.empty() &&
          !Shell("xwininfo -id " + id + " 2>/dev/null | grep 'Map State: IsViewable'").empty())
        return id;
      Sleep(100);
    }
    return "";
  }
  // The exit status, or -1 if the game has not ended within the deadline.
  int Wait(int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      Sleep(50);
    }
    return -1;
  }

 private:
  pid_t m_pid = -1;
};

}  // namespace

// One test, so that no two games share the display's keyboard at once.
TEST(BinaryRun, WindowAndExitStatusOfEachWayToEnd) {
  OwnDisplay display("1280x1024x24");
  ASSERT_TRUE(display.Start());
  {
    SCOPED_TRACE("V then Esc");
    Game game(true);
    std::string id = game.FindWindow();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(Shell("xdotool getwindowname " + id), "Tessarok v1.0 - https://tessarok.example.org/");
    EXPECT_NE(Shell("xdotool getwindowgeometry " + id).find("Geometry: 640x600"), std::string::npos);
    // The toggle keys wait out up to two seconds after the window opens; a
    // short press then switches the view exactly once. Keys act while held,
    // so each is held long enough for a loaded machine to draw a frame.
    Sleep(2500);
    Shell("xdotool windowfocus --sync " + id +
          " keydown v sleep 0.4 keyup v keydown Escape sleep 0.4 keyup Escape");
    EXPECT_EQ(game.Wait(40), 0);
  }
  {
    SCOPED_TRACE("Alt+F4");
    Game game(true);
    std::string id = game.FindWindow();
    ASSERT_FALSE(id.empty());
    // SDL takes a focus change in only after a short delay.
    Shell("xdotool windowfocus --sync " + id + " sleep 0.5 key alt+F4");
    EXPECT_EQ(game.Wait(40), 0);
  }
  {
    SCOPED_TRACE("no display");
    testing::internal::CaptureStderr();
    int status;
    {
      Game game(false);
      status = game.Wait(40);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("ERROR: Failed To Register The Window Class."), std::string::npos) << err;
    // And on the line after, why: what SDL said when no display was there.
    EXPECT_NE(err.find("ERROR: Failed To Register The Window Class.\n"
                       "tessarok: no display to open (DISPLAY is not set): "),
              std::string::npos)
        << err;
  }
}

// Run with no display: the answers come without a window.
TEST(BinaryRun, CommandLineIsAnsweredWithoutAWindow) {
  struct Case {
    const char* args;
    int status;
    const char* stdoutStart;  // "" for nothing at all
    const char* stderrStart;
  };
  const Case cases[] = {
      {"--help", 0, "Usage: tessarok [--help | --version]\n", ""},
      {"--version", 0, "tessarok 1.0.0\n", ""},
      {"--help --version", 0, "Usage: tessarok", ""},
      {"-h", 2, "", "tessarok: unknown argument \"-h\"\nUsage: tessarok [--help | --version]\n"},
      {"--help saved.game", 2, "", "tessarok: unknown argument \"saved.game\"\nUsage: tessarok"},
      {"''", 2, "", "tessarok: unknown argument \"\"\nUsage: tessarok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string run = std::string("env -u DISPLAY -u WAYLAND_DISPLAY " TESSAROK_BINARY " ") + c.args;
    const std::string out = Shell(run + " 2>/dev/null; echo \"status $?\"");
    const std::string err = Shell(run + " 2>&1 >/dev/null");
    const std::string status = "status " + std::to_string(c.status);
    ASSERT_GE(out.size(), status.size());
    EXPECT_EQ(out.substr(out.size() - status.size()), status);
    // Each stream starts as given; one given as "" stays empty.
    const std::string printed = out.substr(0, out.size() - status.size());
    EXPECT_EQ(printed.rfind(c.stdoutStart, 0), 0u) << printed;
    EXPECT_EQ(printed.empty(), !*c.stdoutStart) << printed;
    EXPECT_EQ(err.rfind(c.stderrStart, 0), 0u) << err;
    EXPECT_EQ(err.empty(), !*c.stderrStart) << err;
  }
}
