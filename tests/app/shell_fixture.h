// Each test starts from the shell's start values and an empty recorder.
#pragma once

#include <gtest/gtest.h>

#include "platform/record/recorder.h"
#include "shell_state.h"

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};
