// Makes a test program's environment headless (headless.env) where the
// caller has not set it otherwise.
#pragma once

#include <cstdlib>

#include "headless_env_entries.h"

inline void UseHeadlessEnvironment() {
  for (const auto& entry : kHeadlessEnv) setenv(entry[0], entry[1], 0);
}
