// The main() of every unit test: a headless environment without frame
// pacing unless the caller set one, and a cache folder of the tests' own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "headless_env.h"

int main(int argc, char** argv) {
  UseHeadlessEnvironment();
  setenv("TESSAROK_NO_PACING", "1", 0);
  testing::InitGoogleTest(&argc, argv);
  // Whatever the caller's environment, what a test remembers never lands
  // in the player's own cache folder.
  setenv("XDG_CACHE_HOME", TESSAROK_TEST_CACHE, 1);
  return RUN_ALL_TESTS();
}
