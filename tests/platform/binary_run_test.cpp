// The built game's command line, answered before any window opens. What
// the game does once it has a display (its window, each way to end it, and
// where there is none) the end-to-end runs in tests/e2e and tests/hostile
// show, on an X server of their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

}  // namespace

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
