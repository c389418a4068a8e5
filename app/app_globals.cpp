// The shell's process-wide state. Constant-initialised, so every value holds
// before any dynamic initialiser runs; these definitions are the one place
// that gives the start values.
#include <algorithm>
#include <iterator>

#include "app/shell.h"

const char* const kWindowTitle = "Tessarok v1.0 - https://tessarok.example.org/";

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

bool g_keyDown[256] = {};
bool g_keyPressed[256] = {};
bool g_windowActive = true;

bool g_fadeIn = true;

namespace {

// Every global above but the title, held together.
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
  bool keyDown[256], keyPressed[256];
  bool windowActive, fadeIn;
};

ShellGlobals Take() {
  ShellGlobals s;
  s.quit = g_quit;
  s.fadeOut = g_fadeOut;
  s.view3D = g_view3D;
  s.savedCamera = g_savedCamera;
  s.lastToggleTime = g_lastToggleTime;
  s.clock = g_clock;
  s.toggleClock = g_toggleClock;
  s.instance = g_hInstance;
  s.window = g_hWnd;
  s.dc = g_hDC;
  s.context = g_hRC;
  s.fullScreen = g_fullScreen;
  std::copy(std::begin(g_lightDiffuse), std::end(g_lightDiffuse), s.lightDiffuse);
  s.gameStarted = g_gameStarted;
  std::copy(std::begin(g_keyDown), std::end(g_keyDown), s.keyDown);
  std::copy(std::begin(g_keyPressed), std::end(g_keyPressed), s.keyPressed);
  s.windowActive = g_windowActive;
  s.fadeIn = g_fadeIn;
  return s;
}

// Taken during static initialisation, before any code of the shell has run:
// the values of the definitions above.
const ShellGlobals kStart = Take();

}  // namespace

void ResetShellGlobals() {
  const ShellGlobals& s = kStart;
  g_quit = s.quit;
  g_fadeOut = s.fadeOut;
  g_view3D = s.view3D;
  g_savedCamera = s.savedCamera;
  g_lastToggleTime = s.lastToggleTime;
  g_clock = s.clock;
  g_toggleClock = s.toggleClock;
  g_hInstance = s.instance;
  g_hWnd = s.window;
  g_hDC = s.dc;
  g_hRC = s.context;
  g_fullScreen = s.fullScreen;
  std::copy(std::begin(s.lightDiffuse), std::end(s.lightDiffuse), g_lightDiffuse);
  g_gameStarted = s.gameStarted;
  std::copy(std::begin(s.keyDown), std::end(s.keyDown), g_keyDown);
  std::copy(std::begin(s.keyPressed), std::end(s.keyPressed), g_keyPressed);
  g_windowActive = s.windowActive;
  g_fadeIn = s.fadeIn;
}
