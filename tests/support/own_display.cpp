#include "own_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

bool OwnDisplay::Start() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (StartOnce()) return true;
    Stop();
  }
  return false;
}

bool OwnDisplay::StartOnce() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  m_pid = fork();
  if (m_pid == 0) {
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    // -noreset: a server that resets as its last client leaves refuses a
    // third of the connections made in that moment, and the check below
    // is a client that leaves just before the test connects.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", m_screen.c_str(),
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The server writes the number and its newline in two writes, and dies
  // if the second finds the pipe closed: read up to the newline.
  std::string number;
  char c = 0;
  while (number.size() < 16) {
    const ssize_t n = read(fds[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty() || c != '\n') return false;
  const std::string display = ":" + number;
  if (std::system(("xdpyinfo -display " + display + " >/dev/null 2>&1").c_str()) != 0) return false;
  m_display = display;
  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("XAUTHORITY");
  return true;
}

void OwnDisplay::Stop() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  m_pid = -1;
}

// GoogleTest reports the tests of a program whose environment failed as
// skipped, which CTest counts as no failure: without its display the
// program fails as a whole instead.
void OwnDisplayEnvironment::SetUp() {
  if (m_display.Start()) return;
  std::fprintf(stderr, "FAIL: no X server of the test's own could be started\n");
  std::exit(1);
}
