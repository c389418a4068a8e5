// Makes a test program's environment headless (headless.env) where the
// caller has not set it otherwise. A Wayland session around the tests
// (a developer's desktop) would take the game's windows from the X server
// each test has of its own: it is left out.
#pragma once

#include <cstdlib>

#include "headless_env_entries.h"

inline void UseHeadlessEnvironment() {
  for (const auto& entry : kHeadlessEnv) setenv(entry[0], entry[1], 0);
  unsetenv("WAYLAND_DISPLAY");
}
