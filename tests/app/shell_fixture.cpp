/*
 * Empties the recorder and resets the shell before a test, then removes the fake clocks.
 */
#include "shell_fixture.h"

#include "app/shell.h"
#include "platform/record/recorder.h"
#include "shell_state.h"

void ShellTest::SetUp() {
  plat::rec::Reset();
  ResetShellState();
}

void ShellTest::TearDown() {
  UseRealClocks();
  plat::rec::Reset();
}
