// The shell's process-wide state. Constant-initialised, so every value holds
// before any dynamic initialiser runs.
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
