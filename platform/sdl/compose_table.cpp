// The compose table X's input method (SDL on X11) and xkbcommon (SDL on
// Wayland) read as video starts. The game reads keys, never text, so the
// locale's table of compose sequences would only cost its parsing (some
// 8 ms for a UTF-8 locale). Neither may be handed /dev/null: xkbcommon maps
// the file it is named, cannot map one that is empty, and says so on
// standard error at every start. One blank line is a table of no sequences
// that both take silently.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/video_start.h"

namespace plat::sdl {
namespace {

bool g_own = false;

}  // namespace

bool OwnComposeTable() { return g_own; }

void UseQuietComposeTable() {
  if (std::getenv("XCOMPOSEFILE")) return;  // the player's own, or ours of an earlier start
  // A file of the game's own that nothing has to clean up: it goes with
  // the process. Programs the game starts do not get it (closed across
  // exec), and the name means another file in them: the message box's
  // helper is not given the name (OwnComposeTable).
  const int fd = memfd_create("tessarok-compose", MFD_CLOEXEC);
  if (fd < 0) return;
  if (write(fd, "\n", 1) != 1) {
    close(fd);
    return;
  }
  g_own = setenv("XCOMPOSEFILE", ("/proc/self/fd/" + std::to_string(fd)).c_str(), 0) == 0;
}

}  // namespace plat::sdl
