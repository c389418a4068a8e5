// Preloaded into any SDL2 program (LD_PRELOAD), it watches the buffer swaps,
// so the bare program and the game are measured the same way and the game
// needs no code of its own for it. Settings from the environment:
//   TESSAROK_PROBE_MODE    startup: exit after the first swap
//                          fps: exit after the warm-up and the counted frames
//                          count: after each SIGUSR1, report at the next swap
//                          how many swaps there were so far
//                          idle: only watch (for memory readings)
//   TESSAROK_PROBE_T0      wall-clock time of the exec, ns since the epoch
//   TESSAROK_PROBE_WARMUP  frames before counting starts (default 100)
//   TESSAROK_PROBE_FRAMES  frames counted (default 2000)
//   TESSAROK_PROBE_OUT     file the figures are appended to (default stderr)
#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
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

using SwapFn = void (*)(SDL_Window*);
long g_swaps = 0;
double g_countStart = 0;
volatile sig_atomic_t g_countAsked = 0;

// A paced game swaps about 60 times a second, visible or not, so the answer
// is never far behind the signal; a game that stopped swapping gives none.
void AskForCount(int) { g_countAsked = 1; }

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static const SwapFn real = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static const char* mode = std::getenv("TESSAROK_PROBE_MODE") ? std::getenv("TESSAROK_PROBE_MODE") : "idle";
  static const long warmup = EnvLong("TESSAROK_PROBE_WARMUP", 100);
  static const long frames = EnvLong("TESSAROK_PROBE_FRAMES", 2000);
  if (real) real(window);
  ++g_swaps;
  if (g_swaps == 1) {
    const char* t0 = std::getenv("TESSAROK_PROBE_T0");
    if (t0 && *t0) Report("first_frame_ms %.2f\n", (NowNs() - std::atof(t0)) / 1e6);
    if (std::strcmp(mode, "startup") == 0) _exit(0);
    if (std::strcmp(mode, "count") == 0) {
      struct sigaction action{};
      action.sa_handler = AskForCount;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART;
      sigaction(SIGUSR1, &action, nullptr);
      Report("counting %.0f\n", 1);
    }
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
