#pragma once

#include <sys/types.h>

#include <string>

// An Xvfb of the test's own on a free display number, with DISPLAY pointed
// at it while it lives: keys sent there reach no other test's window, and
// its one screen size decides which display modes exist. Must be started
// before SDL first touches the display.
class OwnDisplay {
 public:
  explicit OwnDisplay(std::string screen = "640x600x24") : m_screen(std::move(screen)) {}
  ~OwnDisplay() { Stop(); }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

  // Display numbers are shared with every other server on the machine; a
  // start that loses a race for one is tried again.
  bool Start();
  const std::string& Name() const { return m_display; }

 private:
  bool StartOnce();
  void Stop();

  std::string m_screen;
  std::string m_display;
  pid_t m_pid = -1;
};
