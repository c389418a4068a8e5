#pragma once

#include <gtest/gtest.h>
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

// One OwnDisplay for the whole test program, started before its first test
// and kept until the program ends, for programs whose SDL video stays up
// from test to test and so must keep the display it found.
class OwnDisplayEnvironment : public ::testing::Environment {
 public:
  explicit OwnDisplayEnvironment(std::string screen) : m_display(std::move(screen)) {}
  void SetUp() override;

 private:
  OwnDisplay m_display;
};
