#pragma once

#include <cstdint>
#include <ctime>

#include "game/transform.h"
#include "platform/platform.h"

// ---- Main loop and key commands ----------------------------------------------
extern const char* const kWindowTitle;
extern bool g_quit;
extern bool g_fadeOut;
extern bool g_view3D;
extern CTransform g_savedCamera;
extern std::int32_t g_lastToggleTime;
// The calendar clock the toggle spacing and the seed read; tests replace it.
extern std::time_t (*g_clock)(std::time_t*);

// The process entry: opens the window, runs the loop, closes the window.
// 0 for every normal end, 1 when the window could not be opened or reopened.
int WinMain(plat::InstanceHandle instance, plat::InstanceHandle prevInstance,
            const char* cmdLine, int cmdShow);
// One pass over the key table, in its order (run after every drawn or
// skipped frame). False when F1 could not reopen the window.
bool RunKeyCommands();

// ---- Window and rendering context ---------------------------------------------
extern plat::InstanceHandle g_hInstance;
extern plat::WindowHandle g_hWnd;
extern plat::DcHandle g_hDC;
extern plat::GlContextHandle g_hRC;
extern bool g_fullScreen;
extern float g_lightDiffuse[4];
// Set once the first context has started a game; every later context (F1)
// carries that game on instead of starting a new one.
extern bool g_gameStarted;

bool OpenMainWindow(const char* title, int width, int height, int bits, bool fullScreen);
void CloseMainWindow();
void ResizeViewport(int width, int height);
bool InitRenderState();

// ---- Window procedure and input state -----------------------------------------
extern bool g_keyDown[256];
extern bool g_windowActive;
plat::LResult MainWindowProc(plat::WindowHandle hWnd, plat::Msg message, plat::WParam wParam,
                             plat::LParam lParam);

// ---- Frame driver ---------------------------------------------------------------
extern bool g_fadeIn;
bool RenderFrame();
// Called after every drawn frame when set; the game leaves it empty, the
// benchmarks use it to keep a scene busy.
extern void (*g_afterFrame)();
