// 500 display-mode switches (F1) through the recording backend, which
// grants every fullscreen mode: each closes the window and opens it again,
// so the font's glyph lists and the mesh lists are made anew every time.
// Neither the live display lists nor the resident memory may grow.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/shell.h"
#include "game/game.h"
#include "platform/keys.h"
#include "platform/testing/gl_test_context.h"

namespace {

unsigned LiveLists() {
  unsigned n = 0;
  for (GLuint list = 1; list <= 65536; ++list)
    if (glIsList(list)) ++n;
  return n;
}

long ResidentKiB() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
  std::fclose(f);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool Switch() {
  g_keyDown[plat::VK_F1] = true;
  if (!RunKeyCommands()) return false;
  RenderFrame();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int switches = argc > 1 ? std::atoi(argv[1]) : 500;
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 0);
  GlTestContext gl(160, 150);
  if (!gl.Ok()) {
    std::fprintf(stderr, "context switches: no GL context: %s\n", gl.Error());
    return 1;
  }
  g_savedCamera.CopyFrom(g_game.m_camera);
  if (!OpenMainWindow(kWindowTitle, 640, 600, 32, false)) {
    std::fprintf(stderr, "context switches: the window did not open\n");
    return 1;
  }
  RenderFrame();
  // A few rounds first: the allocator and the driver settle their pools.
  for (int i = 0; i < 20; ++i)
    if (!Switch()) return 1;
  const unsigned listsBefore = LiveLists();
  const long rssBefore = ResidentKiB();
  for (int i = 0; i < switches; ++i) {
    if (!Switch()) {
      std::fprintf(stderr, "context switches: switch %d failed to reopen the window\n", i);
      return 1;
    }
  }
  const unsigned listsAfter = LiveLists();
  const long rssAfter = ResidentKiB();
  std::printf("context switches: %d switches, live display lists %u -> %u, resident %ld KiB -> %ld KiB (%+ld KiB)\n",
              switches, listsBefore, listsAfter, rssBefore, rssAfter, rssAfter - rssBefore);
  CloseMainWindow();
  bool ok = true;
  if (listsAfter != listsBefore) {
    std::fprintf(stderr, "context switches: display lists leak\n");
    ok = false;
  }
  if (listsBefore < 5 + 96) {
    std::fprintf(stderr, "context switches: only %u lists live; the meshes or glyphs are missing\n", listsBefore);
    ok = false;
  }
  if (rssAfter - rssBefore > 8 * 1024) {
    std::fprintf(stderr, "context switches: resident memory grew by more than 8 MiB\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
