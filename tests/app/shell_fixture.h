// Puts the shell, the game fields it touches and the recorder back to their
// start values, with a hand-driven clock.
#pragma once

#include <gtest/gtest.h>

#include <ctime>

#include "platform/record/recorder.h"

extern std::time_t g_fakeNow;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};
