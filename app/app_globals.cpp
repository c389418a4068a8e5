// The shell's process-wide state. Constant-initialised, so every value holds
// before any dynamic initialiser runs; these definitions are the one place
// that gives the start values.
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "app/shell.h"

bool g_quit = false;
bool g_fadeOut = false;
bool g_view3D = true;
CTransform g_savedCamera;
std::int64_t g_lastToggleTime = 0;
std::time_t (*g_clock)(std::time_t*) = std::time;
std::int64_t (*g_toggleClock)() = MonotonicSeconds;

plat::InstanceHandle g_hInstance = 0;
plat::WindowHandle g_hWnd = 0;
plat::DcHandle g_hDC = 0;
plat::GlContextHandle g_hRC = 0;
bool g_fullScreen = false;
float g_lightDiffuse[4] = {0, 0, 0, 1};
bool g_gameStarted = false;
int g_textScale[2] = {1, 1};

bool g_keyDown[256] = {};
bool g_keyPressed[256] = {};
bool g_windowActive = true;

bool g_fadeIn = true;
bool g_lastFrameStepped = true;

namespace {

// Every global above, held together.
struct ShellGlobals {
  bool quit, fadeOut, view3D;
  CTransform savedCamera;
  std::int64_t lastToggleTime;
  std::time_t (*clock)(std::time_t*);
  std::int64_t (*toggleClock)();
  plat::InstanceHandle instance;
  plat::WindowHandle window;
  plat::DcHandle dc;
  plat::GlContextHandle context;
  bool fullScreen;
  float lightDiffuse[4];
  bool gameStarted;
  int textScale[2];
  bool keyDown[256], keyPressed[256];
  bool windowActive, fadeIn, lastFrameStepped;
};

template <typename T>
void Copy(T& to, const T& from) {
  to = from;
}
template <typename T, std::size_t N>
void Copy(T (&to)[N], const T (&from)[N]) {
  std::copy(std::begin(from), std::end(from), to);
}

// Calls pair(global, kept) for each global and its place in `kept`.
template <typename Pair>
void EachGlobal(ShellGlobals& kept, Pair pair) {
  pair(g_quit, kept.quit);
  pair(g_fadeOut, kept.fadeOut);
  pair(g_view3D, kept.view3D);
  pair(g_savedCamera, kept.savedCamera);
  pair(g_lastToggleTime, kept.lastToggleTime);
  pair(g_clock, kept.clock);
  pair(g_toggleClock, kept.toggleClock);
  pair(g_hInstance, kept.instance);
  pair(g_hWnd, kept.window);
  pair(g_hDC, kept.dc);
  pair(g_hRC, kept.context);
  pair(g_fullScreen, kept.fullScreen);
  pair(g_lightDiffuse, kept.lightDiffuse);
  pair(g_gameStarted, kept.gameStarted);
  pair(g_textScale, kept.textScale);
  pair(g_keyDown, kept.keyDown);
  pair(g_keyPressed, kept.keyPressed);
  pair(g_windowActive, kept.windowActive);
  pair(g_fadeIn, kept.fadeIn);
  pair(g_lastFrameStepped, kept.lastFrameStepped);
}

ShellGlobals TakeStartValues() {
  ShellGlobals start;
  EachGlobal(start, [](auto& global, auto& kept) { Copy(kept, global); });
  return start;
}

// Taken during static initialisation, before any code of the shell has run:
// the values of the definitions above.
ShellGlobals g_start = TakeStartValues();

}  // namespace

void ResetShellGlobals() {
  EachGlobal(g_start, [](auto& global, auto& kept) { Copy(global, kept); });
}
