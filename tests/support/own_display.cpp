#include "own_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
  char buf[16] = {};
  ssize_t n = read(fds[0], buf, sizeof buf - 1);
  close(fds[0]);
  if (n <= 0) return false;
  std::string number(buf, static_cast<std::size_t>(n));
  while (!number.empty() && number.back() == '\n') number.pop_back();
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

void OwnDisplayEnvironment::SetUp() { ASSERT_TRUE(m_display.Start()); }
