// 500 display-mode switches (F1) through the recording backend, which
// grants every fullscreen mode: each closes the window and opens it again,
// so the font's glyph lists and the mesh lists are made anew every time.
// Neither the live display lists nor the resident memory may grow.
// The memory check makes a new real context per opening, as the SDL
// backend does.
//   tessarok_context_switches [switches [openings]]
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/shell.h"
#include "game/game.h"
#include "headless_env.h"
#include "platform/keys.h"
#include "platform/record/recorder.h"
#include "platform/testing/gl_test_context.h"
#include "render/hud.h"

namespace {

// The driver hands out fresh list numbers above the last ones rather than
// reusing freed ones, so the glyph range climbs with every switch; lists
// left behind would lie below it.
unsigned LiveLists() {
  const GLuint top = g_fontBase + 96 > 2000 ? g_fontBase + 96 : 2000;
  unsigned n = 0;
  for (GLuint list = 1; list <= top; ++list)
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

// One real GL context for the whole run: each switch builds its lists in
// the same context, so any list a close does not delete stays visible.
int ListsInOneContext(int switches) {
  GlTestContext gl(160, 150);
  if (!gl.Ok()) {
    std::fprintf(stderr, "context switches: no GL context: %s\n", gl.Error());
    return 1;
  }
  if (!OpenMainWindow(kWindowTitle, 640, 600, 32, false)) {
    std::fprintf(stderr, "context switches: the window did not open\n");
    return 1;
  }
  RenderFrame();
  const unsigned listsBefore = LiveLists();
  const long rssBefore = ResidentKiB();
  for (int i = 0; i < switches; ++i) {
    if (!Switch()) {
      std::fprintf(stderr, "context switches: F1 number %d could not reopen the window\n", i + 1);
      return 1;
    }
  }
  const unsigned listsAfter = LiveLists();
  CloseMainWindow();
  // Resident memory is only reported here: the driver pools what lists
  // rebuilt in one context leave behind, which no real switch does.
  std::printf("context switches: %d F1 switches in one GL context, live display lists %u -> %u, "
              "fonts alive %d, resident %ld KiB -> %ld KiB\n",
              switches, listsBefore, listsAfter, plat::rec::LiveFonts(), rssBefore, ResidentKiB());
  int failures = 0;
  if (listsBefore < 5 + 96) {
    std::fprintf(stderr, "context switches: only %u lists live; meshes or glyphs are missing\n", listsBefore);
    ++failures;
  }
  if (listsAfter != listsBefore) {
    std::fprintf(stderr, "context switches: display lists leak across switches\n");
    ++failures;
  }
  if (plat::rec::LiveFonts() != 0) {
    std::fprintf(stderr, "context switches: fonts left undeleted\n");
    ++failures;
  }
  return failures;
}

// A new real GL context for every opening, as the SDL backend gives:
// the driver frees each context's lists with it, so what remains to grow
// is ours (the game, the font source).
int MemoryAcrossContexts(int openings) {
  auto open = [](GlTestContext*& gl) {
    gl = new GlTestContext(160, 150);
    if (!gl->Ok()) {
      std::fprintf(stderr, "context switches: no GL context: %s\n", gl->Error());
      return false;
    }
    if (!OpenMainWindow(kWindowTitle, 640, 600, 32, g_fullScreen)) {
      std::fprintf(stderr, "context switches: the window did not open\n");
      return false;
    }
    RenderFrame();
    return true;
  };
  auto close = [](GlTestContext*& gl) {
    CloseMainWindow();
    delete gl;
    gl = nullptr;
    g_fullScreen = !g_fullScreen;
    // Nothing is alive now; the recorder's own call log goes too.
    plat::rec::Reset();
  };
  GlTestContext* gl = nullptr;
  // A few rounds first: the allocator and the driver settle their pools.
  for (int i = 0; i < 10; ++i) {
    if (!open(gl)) return 1;
    close(gl);
  }
  const long rssBefore = ResidentKiB();
  for (int i = 0; i < openings; ++i) {
    if (!open(gl)) return 1;
    close(gl);
  }
  const long rssAfter = ResidentKiB();
  std::printf("context switches: %d openings with a new GL context each, resident %ld KiB -> %ld KiB (%+ld KiB)\n",
              openings, rssBefore, rssAfter, rssAfter - rssBefore);
#ifndef TESSAROK_SANITIZE_BUILD
  if (rssAfter - rssBefore > 8 * 1024) {
    std::fprintf(stderr, "context switches: resident memory grew by more than 8 MiB\n");
    return 1;
  }
#endif
  // (Under AddressSanitizer freed memory waits in its quarantine, so the
  // figure says nothing there; its leak check at exit speaks instead.)
  return 0;
}

int main(int argc, char** argv) {
  const int switches = argc > 1 ? std::atoi(argv[1]) : 500;
  // A real window and context cost about 0.1 s to make: fewer of those.
  const int openings = argc > 2 ? std::atoi(argv[2]) : 60;
  UseHeadlessEnvironment();
  g_savedCamera.CopyFrom(g_game.m_camera);
  const int failures = ListsInOneContext(switches) + MemoryAcrossContexts(openings);
  return failures ? 1 : 0;
}
