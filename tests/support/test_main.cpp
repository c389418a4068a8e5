// The main() of every unit test: a headless environment unless the caller
// set one (software GL, dummy audio, no session bus, no frame pacing), and
// a cache folder of the tests' own.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
constexpr const char* kDefaults[][2] = {
    {"LIBGL_ALWAYS_SOFTWARE", "1"},
    {"SDL_AUDIODRIVER", "dummy"},
    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"},
    {"TESSAROK_NO_PACING", "1"},
};
}  // namespace

int main(int argc, char** argv) {
  for (const auto& kv : kDefaults) setenv(kv[0], kv[1], 0);
  testing::InitGoogleTest(&argc, argv);
  // Whatever the caller's environment, what a test remembers never lands
  // in the player's own cache folder.
  setenv("XDG_CACHE_HOME", TESSAROK_TEST_CACHE, 1);
  return RUN_ALL_TESTS();
}
