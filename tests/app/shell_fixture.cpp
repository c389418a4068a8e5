#include "shell_fixture.h"

#include "app/shell.h"
#include "platform/record/recorder.h"
#include "shell_state.h"

void ShellTest::SetUp() {
  plat::rec::Reset();
  ResetShellState();
}

void ShellTest::TearDown() {
  g_clock = std::time;
  g_toggleClock = MonotonicSeconds;
  plat::rec::Reset();
}
