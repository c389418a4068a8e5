// Preloaded into any SDL2 program (LD_PRELOAD), it watches the buffer swaps,
// so the floor and the game are measured the same way and the game needs no
// code of its own for it. Settings from the environment:
//   TESSAROK_PROBE_MODE    startup: exit after the tenth swap
//                          fps: exit after the warm-up and the counted frames
//                          count: after each SIGUSR1, report at the next swap
//                          how many swaps there were so far
//                          idle: only watch (for memory readings)
//   TESSAROK_PROBE_T0      wall-clock time of the exec, ns since the epoch
//   TESSAROK_PROBE_WARMUP  frames before counting starts (default 100)
//   TESSAROK_PROBE_FRAMES  frames counted (default 2000)
//   TESSAROK_PROBE_OUT     file the figures are appended to (default stderr)
//   TESSAROK_PROBE_DUMP    with TESSAROK_PROBE_DUMP_AT, the file (binary PPM)
//                          that frame's back buffer is written to just
//                          before it is swapped: what the program drew
#include <GL/gl.h>
#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "now_ns.h"

namespace {

long EnvLong(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atol(v) : fallback;
}

void Report(const char* fmt, double value) {
  const char* path = std::getenv("TESSAROK_PROBE_OUT");
  std::FILE* out = path && *path ? std::fopen(path, "a") : nullptr;
  std::fprintf(out ? out : stderr, fmt, value);
  if (out) std::fclose(out);
}

// The window's back buffer as it is about to be shown, top row first.
void DumpFrame(SDL_Window* window, const char* path) {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  if (width <= 0 || height <= 0) return;
  // Found in the program's own GL library: the probe itself loads none,
  // so that it changes nothing of what a program loads at start-up.
  using PixelStoreFn = void (*)(GLenum, GLint);
  using ReadBufferFn = void (*)(GLenum);
  using ReadPixelsFn = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
  const auto pixelStore = reinterpret_cast<PixelStoreFn>(dlsym(RTLD_DEFAULT, "glPixelStorei"));
  const auto readBuffer = reinterpret_cast<ReadBufferFn>(dlsym(RTLD_DEFAULT, "glReadBuffer"));
  const auto readPixels = reinterpret_cast<ReadPixelsFn>(dlsym(RTLD_DEFAULT, "glReadPixels"));
  if (!pixelStore || !readBuffer || !readPixels) return;
  // Mapped apart and given back whole: from the heap, a frame's worth of
  // pixels could stay resident after it is freed and show up in the
  // program's memory reading taken after the dump.
  const std::size_t size = static_cast<std::size_t>(width) * height * 3;
  void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return;
  auto* rgb = static_cast<unsigned char*>(mapped);
  pixelStore(GL_PACK_ALIGNMENT, 1);
  readBuffer(GL_BACK);
  readPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  if (std::FILE* out = std::fopen(path, "wb")) {
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int y = height - 1; y >= 0; --y) std::fwrite(rgb + row * y, 1, row, out);
    std::fclose(out);
  }
  munmap(mapped, size);
}

using SwapFn = void (*)(SDL_Window*);
long g_swaps = 0;
double g_countStart = 0;
volatile sig_atomic_t g_countAsked = 0;

// Start-up ends here: by then a program has shown its first frames and done
// whatever it left for after the first one.
constexpr long kStartupFrames = 10;

// A paced game swaps about 60 times a second, visible or not, so the answer
// is never far behind the signal; a game that stopped swapping gives none.
void AskForCount(int) { g_countAsked = 1; }

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static const SwapFn real = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static const char* mode = std::getenv("TESSAROK_PROBE_MODE") ? std::getenv("TESSAROK_PROBE_MODE") : "idle";
  static const long warmup = EnvLong("TESSAROK_PROBE_WARMUP", 100);
  static const long frames = EnvLong("TESSAROK_PROBE_FRAMES", 2000);
  static const long dumpAt = EnvLong("TESSAROK_PROBE_DUMP_AT", 0);
  static const char* t0 = std::getenv("TESSAROK_PROBE_T0");
  if (g_swaps + 1 == dumpAt && std::getenv("TESSAROK_PROBE_DUMP"))
    DumpFrame(window, std::getenv("TESSAROK_PROBE_DUMP"));
  if (real) real(window);
  ++g_swaps;
  if (t0 && *t0 && (g_swaps == 1 || g_swaps == kStartupFrames))
    Report(g_swaps == 1 ? "first_frame_ms %.2f\n" : "tenth_frame_ms %.2f\n", (NowNs() - std::atof(t0)) / 1e6);
  if (g_swaps == kStartupFrames && std::strcmp(mode, "startup") == 0) _exit(0);
  if (g_swaps == 1 && std::strcmp(mode, "count") == 0) {
    struct sigaction action{};
    action.sa_handler = AskForCount;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
    Report("counting %.0f\n", 1);
  }
  if (g_countAsked) {
    g_countAsked = 0;
    Report("swaps %.0f\n", static_cast<double>(g_swaps));
  }
  if (std::strcmp(mode, "fps") != 0) return;
  if (g_swaps == warmup) g_countStart = NowNs();
  if (g_swaps == warmup + frames) {
    Report("fps %.1f\n", static_cast<double>(frames) / ((NowNs() - g_countStart) / 1e9));
    _exit(0);
  }
}
