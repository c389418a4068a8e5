// Opening and closing the one window with its GL context, the projection,
// and the fixed GL state every new context gets.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shell.h"
#include "app/texts.h"
#include "game/game.h"
#include "render/hud.h"
#include "render/scene.h"

namespace {

const char* const kClassName = "OpenGL";

// The boxes' texts are fixed; what the system said about the failure goes
// to standard error on the line after. It is taken at the failure, before
// the undoing or the box can fail in turn and replace it.
std::string TakeReason() { return plat::FailureReason(); }

void TellReason(const std::string& reason) {
  std::fprintf(stderr, "tessarok: %s\n", reason.empty() ? "no reason given" : reason.c_str());
}

void SetupError(const char* text, const std::string& reason) {
  plat::MessageBox(text, kErrorCaption, plat::kBoxOk | plat::kBoxIconExclamation);
  TellReason(reason);
}

void ShutdownError(const char* text) {
  const std::string reason = TakeReason();
  plat::MessageBox(text, kShutdownCaption, plat::kBoxOk | plat::kBoxIconInformation);
  TellReason(reason);
}

// The smallest client area at 96 dpi: the status line and the help menu
// still fit there whole.
constexpr int kMinClientWidth = 320;
constexpr int kMinClientHeight = 300;
constexpr int kStandardDpi = 96;

// A desktop that asks for larger text (a higher logical dpi) gets the
// window in proportion, so that text, board and window keep the shapes
// they have at 96 dpi. Lower densities keep the sizes as given.
int ForDesktop(int pixels, int dpi) {
  return dpi > kStandardDpi ? MulDiv(pixels, dpi, kStandardDpi) : pixels;
}

// Reduces width x height, keeping the shape, to fit into the area.
void FitInto(const plat::Rect& area, int* width, int* height) {
  const int roomW = area.right - area.left, roomH = area.bottom - area.top;
  if (roomW <= 0 || roomH <= 0 || (*width <= roomW && *height <= roomH)) return;
  // The tighter side fits exactly; the other follows in proportion,
  // rounded down so that it fits too.
  if (static_cast<long long>(roomW) * *height <= static_cast<long long>(roomH) * *width) {
    *height = std::max(1, static_cast<int>(static_cast<long long>(*height) * roomW / *width));
    *width = roomW;
  } else {
    *width = std::max(1, static_cast<int>(static_cast<long long>(*width) * roomH / *height));
    *height = roomH;
  }
}

// The glyph lists made again at the text's scale of now, in the current
// context; nothing before the first ones are made (InitRenderState makes
// them at the scale of then).
void RemakeHudFont() {
  if (!g_hRC || g_fontBase == 0) return;
  DeleteHudFont();
  CreateHudFont(g_hDC, g_textScale[0], g_textScale[1]);
}

// Every failure from window creation on undoes what exists, then tells why.
bool FailAfterWindow(const char* text) {
  const std::string reason = TakeReason();
  CloseMainWindow();
  SetupError(text, reason);
  return false;
}

}  // namespace

bool OpenMainWindow(const char* title, int width, int height, int bits, bool fullScreen) {
  // A closed window leaves its old handles behind; none of them may reach
  // the platform again if this opening fails half-way.
  g_hWnd = 0;
  g_hDC = 0;

  g_fullScreen = fullScreen;

  g_hInstance = plat::GetModuleInstance();
  plat::WindowClass wc;
  wc.style = plat::kClassHRedraw | plat::kClassVRedraw | plat::kClassOwnDc;
  wc.proc = MainWindowProc;
  wc.instance = g_hInstance;
  wc.icon = plat::kIconWinLogo;
  wc.cursor = plat::kCursorArrow;
  wc.className = kClassName;
  if (!plat::RegisterWindowClass(wc)) {
    SetupError(kRegisterClassFailed, TakeReason());
    return false;
  }

  // Asked after the class, when the platform holds its display; every step
  // from here on works in these sizes.
  const int dpi = plat::GetDesktopLogPixelsY();
  width = ForDesktop(width, dpi);
  height = ForDesktop(height, dpi);
  const int askedHeight = height;

  unsigned style = plat::kStyleOverlappedWindow;
  unsigned exStyle = plat::kExStyleAppWindow | plat::kExStyleWindowEdge;
  if (g_fullScreen) {
    plat::DisplayMode mode;
    mode.width = width;
    mode.height = height;
    mode.bitsPerPixel = bits;
    plat::DisplayMode desktop;
    if (plat::ChangeDisplayMode(&mode)) {
      plat::ShowCursor(false);
      style = plat::kStylePopup;
      exStyle = plat::kExStyleAppWindow;
    } else if (plat::UseDesktopDisplayMode(&desktop)) {
      // No monitor of today offers the game's own mode: the whole screen at
      // its own, with the picture laid out for it as it would be in that
      // mode, its text in proportion.
      width = desktop.width;
      height = desktop.height;
      plat::ShowCursor(false);
      style = plat::kStylePopup;
      exStyle = plat::kExStyleAppWindow;
    } else if (plat::MessageBox(kQuestionText, kQuestionCaption,
                                plat::kBoxYesNo | plat::kBoxIconExclamation) == plat::BoxResult::Yes) {
      g_fullScreen = false;
    } else {
      plat::MessageBox(kClosingText, kErrorCaption, plat::kBoxOk | plat::kBoxIconStop);
      return false;
    }
  }
  // A window larger than the screen would put the status line out of
  // sight: it shrinks, keeping its shape, into the usable area. Unknown
  // areas leave it as asked.
  plat::Rect work;
  if (!g_fullScreen && plat::GetWorkArea(work)) FitInto(work, &width, &height);
  g_textScale[0] = height;
  g_textScale[1] = askedHeight;
  plat::Rect rect;
  rect.right = width;
  rect.bottom = height;
  style |= plat::kStyleClipSiblings | plat::kStyleClipChildren;

  plat::AdjustWindowRect(rect, style, exStyle);

  g_hWnd = plat::CreateMainWindow(exStyle, kClassName, title, style, 0, 0,
                                  rect.right - rect.left, rect.bottom - rect.top, g_hInstance);
  if (!g_hWnd) return FailAfterWindow(kCreateWindowFailed);
  // Unchecked: without a minimum the game still plays, its text laid out
  // for whatever size the window gets.
  plat::SetMinimumClientSize(g_hWnd, std::min(width, ForDesktop(kMinClientWidth, dpi)),
                             std::min(height, ForDesktop(kMinClientHeight, dpi)));

  g_hDC = plat::GetDeviceContext(g_hWnd);
  if (!g_hDC) return FailAfterWindow(kDeviceContextFailed);

  plat::PixelFormat pfd;
  pfd.colourBits = bits;
  pfd.depthBits = 32;
  int format = plat::ChoosePixelFormat(g_hDC, pfd);
  if (!format) return FailAfterWindow(kChoosePixelFormatFailed);
  if (!plat::SetPixelFormat(g_hDC, format, pfd)) return FailAfterWindow(kSetPixelFormatFailed);

  g_hRC = plat::CreateGlContext(g_hDC);
  if (!g_hRC) return FailAfterWindow(kCreateContextFailed);
  if (!plat::MakeCurrent(g_hDC, g_hRC)) return FailAfterWindow(kActivateContextFailed);

  // The scene draws its own pointer.
  plat::ShowCursor(false);

  // The window manager's frame may leave less room than the usable area
  // promised: the platform then shows the window smaller, its size message
  // has told the game so, and the text follows.
  if (plat::ShowWindow(g_hWnd) && !g_fullScreen && g_game.m_width > 0 &&
      (static_cast<int>(g_game.m_width) < width || static_cast<int>(g_game.m_height) < height)) {
    width = static_cast<int>(g_game.m_width);
    height = static_cast<int>(g_game.m_height);
    g_textScale[0] = height;
    plat::SetMinimumClientSize(g_hWnd, std::min(width, ForDesktop(kMinClientWidth, dpi)),
                               std::min(height, ForDesktop(kMinClientHeight, dpi)));
  }
  plat::SetForegroundWindow(g_hWnd);
  plat::SetFocus(g_hWnd);
  ResizeViewport(width, height);

  if (!InitRenderState()) return FailAfterWindow(kInitializationFailed);
  return true;
}

void CloseMainWindow() {
  if (g_fullScreen) {
    plat::ChangeDisplayMode(nullptr);
    plat::ShowCursor(true);
  }
  if (g_hRC) {
    DeleteHudFont();  // its lists belong to the context, which must still be current
    if (!plat::MakeCurrent(0, 0)) ShutdownError(kReleaseContextFailed);
    if (!plat::DeleteGlContext(g_hRC)) ShutdownError(kDeleteContextFailed);
    g_hRC = 0;
  }
  if (g_hDC && !plat::ReleaseDeviceContext(g_hWnd, g_hDC)) {
    ShutdownError(kReleaseDeviceContextFailed);
    g_hDC = 0;
  }
  if (g_hWnd && !plat::DestroyWindow(g_hWnd)) {
    ShutdownError(kDestroyWindowFailed);
    g_hWnd = 0;
  }
  if (!plat::UnregisterWindowClass(kClassName, g_hInstance)) {
    ShutdownError(kUnregisterClassFailed);
    g_hInstance = 0;
  }
}

void FollowScreenHeight(int height) {
  if (!g_fullScreen || height <= 0 || height == g_textScale[0]) return;
  g_textScale[0] = height;
  RemakeHudFont();
}

void FitMainWindowToScreen() {
  if (g_fullScreen || !g_hWnd || g_game.m_width == 0 || g_game.m_height == 0) return;
  plat::Rect work;
  if (!plat::GetWorkArea(work)) return;
  const int oldWidth = static_cast<int>(g_game.m_width), oldHeight = static_cast<int>(g_game.m_height);
  int width = oldWidth, height = oldHeight;
  FitInto(work, &width, &height);
  if (width == oldWidth && height == oldHeight) return;
  // Its size message, sent from inside, says what the window got.
  if (!plat::SetWindowSize(g_hWnd, width, height)) return;
  g_textScale[0] = std::max(1, MulDiv(g_textScale[0], static_cast<int>(g_game.m_height), oldHeight));
  RemakeHudFont();
}

void ResizeViewport(int width, int height) {
  if (height == 0) height = 1;
  g_game.m_width = static_cast<std::uint32_t>(width);
  g_game.m_height = static_cast<std::uint32_t>(height);
  SetSceneProjection(width, height);
}

bool InitRenderState() {
  // The game outlives the window: only the first context seeds the
  // generator and starts a game. A context made after F1 gets the same GL
  // state, font and lists, and carries on the game as it stands.
  const bool firstContext = !g_gameStarted;
  if (firstContext) std::srand(static_cast<unsigned>(g_clock(nullptr)));
  g_lastToggleTime = g_toggleClock();

  // The flat view is drawn unlit; V turns lighting on with the 3D view.
  SetSceneState(g_lightDiffuse, g_view3D);

  CreateHudFont(g_hDC, g_textScale[0], g_textScale[1]);
  g_game.BuildDisplayLists();
  if (firstContext) {
    g_game.NewGame();
    g_gameStarted = true;
  }
  return true;
}
