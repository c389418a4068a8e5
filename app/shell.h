// The application shell: the process entry and its loop, the window and its
// GL context, the input state the window procedure keeps, and the frame
// driver. Everything runs on the one thread.
#pragma once

#include <cstdint>
#include <ctime>

#include "app/texts.h"
#include "game/transform.h"
#include "platform/platform.h"

// ---- Main loop and key commands ----------------------------------------------
extern bool g_quit;
extern bool g_fadeOut;
extern bool g_view3D;
extern CTransform g_savedCamera;
// When a toggle key (H, S, V, Q) last acted, in seconds of g_toggleClock.
extern std::int64_t g_lastToggleTime;
// The calendar clock the random seed reads; tests replace it.
extern std::time_t (*g_clock)(std::time_t*);
// Whole seconds on a clock that setting the wall clock does not move: the
// toggle spacing reads it. MonotonicSeconds unless a test replaces it.
extern std::int64_t (*g_toggleClock)();
std::int64_t MonotonicSeconds();

// The process entry: opens the window, runs the loop, closes the window.
// 0 for every normal end, 1 when the window could not be opened or reopened.
int WinMain(plat::InstanceHandle instance, plat::InstanceHandle prevInstance,
            const char* cmdLine, int cmdShow);
// One pass over the key table, in its order (run after every drawn or
// skipped frame). False when F1 could not reopen the window.
bool RunKeyCommands();
// Whether the loop's next pass, without a message before it, could change
// anything: a key held or just tapped, or (while the window is shown) a
// light fade, the tile shimmer, the game-over circling or anything under
// way on the board. When not, the picture drawn last is the one the next
// frame would draw, and the loop waits for a message instead.
bool NextPassCanChange();
// A key held, or pressed since the last key pass.
bool KeysActive();
// Whether a frame drawn now would step anything: a light fade, the tile
// shimmer, or anything the game has under way (the game-over circling
// too). Keys aside.
bool SceneCanStep();

// ---- Window and rendering context ---------------------------------------------
// The colour depth the window asks for, in bits per pixel; its size is
// the picture's (kViewDesignWidth x kViewDesignHeight, game/view.h).
inline constexpr int kWindowColourBits = 32;
extern plat::InstanceHandle g_hInstance;
extern plat::WindowHandle g_hWnd;
extern plat::DcHandle g_hDC;
extern plat::GlContextHandle g_hRC;
extern bool g_fullScreen;
extern float g_lightDiffuse[4];
// Set once the first context has started a game; every later context (F1)
// carries that game on instead of starting a new one.
extern bool g_gameStarted;

// The text's scale, numerator over denominator: the height of the picture
// the window opened with over the height it asked for at the desktop's dpi
// (a window reduced to fit the screen, or fullscreen at the desktop's own
// mode); 1 over 1 when it got what it asked for.
extern int g_textScale[2];

// width x height is the client area (and the fullscreen mode) at 96 dpi; a
// desktop with a higher logical dpi gets both in proportion, reduced where
// the window would not fit the screen's usable area. The window can be made
// no smaller than 320x300, in the same proportion, nor than it opened. A
// fullscreen request the display has no exact mode for covers the monitor
// at the desktop's own mode.
bool OpenMainWindow(const char* title, int width, int height, int bits, bool fullScreen);
void CloseMainWindow();
// A fullscreen picture keeps its text in proportion to the screen's height,
// also when the screen's mode changes under it: the window procedure calls
// this with every new size of the window.
void FollowScreenHeight(int height);
// The screen's mode has changed: a window that no longer fits the usable
// area shrinks into it, keeping its shape, with its text in proportion, as
// it would have opened there. (A fullscreen window covers its monitor in
// whatever mode it has; its size messages lay it out.)
void FitMainWindowToScreen();
void ResizeViewport(int width, int height);
bool InitRenderState();

// ---- Window procedure and input state -----------------------------------------
// True from a key's key-down to its key-up.
extern bool g_keyDown[256];
// True when a key went down since the last key pass: that pass sees the key
// as held even if its release came in the same round of messages.
extern bool g_keyPressed[256];
extern bool g_windowActive;
plat::LResult MainWindowProc(plat::WindowHandle hWnd, plat::Msg message, plat::WParam wParam,
                             plat::LParam lParam);

// ---- Frame driver ---------------------------------------------------------------
extern bool g_fadeIn;
// The last frame drawn stepped something (SceneCanStep when it began), or
// none has been drawn yet. Such a frame may show part of its step only
// from the next frame on: a spinning tile is drawn at the angle its frame
// began with, so the frame that ends a spin still shows the tile turned.
extern bool g_lastFrameStepped;
bool RenderFrame();

// Puts every global above back to the value the process starts with.
void ResetShellGlobals();
