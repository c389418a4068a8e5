// Shared state of the SDL backend's link unit. Handles are our own numbers,
// never reused, looked up in these tables; nothing is reached through a
// handle that is not in them.
#pragma once

#include <SDL2/SDL.h>

#include <deque>
#include <map>
#include <string>

#include "platform/platform.h"

namespace plat::sdl {

struct WindowRec {
  std::string className;
  std::string title;
  unsigned style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_Window* window = nullptr;
  WindowProc proc = nullptr;
  // The pixel format the SDL window was made for, and the depth buffer it
  // got; madeForDepth is -1 when it was made with SDL's defaults.
  PixelFormat madeFor;
  int madeForDepth = -1;
};

struct DcRec {
  WindowHandle window = 0;
  int format = 0;
  PixelFormat granted;
  FontHandle font = 0;
  int mapMode = kMapModeText;
};

struct ContextRec {
  SDL_GLContext gl = nullptr;
  WindowHandle window = 0;
  bool intervalSet = false;
  bool vsync = false;
};

struct FontRec {
  int height = 0;
  int weight = 0;
  std::string face;
};

struct State {
  std::map<std::string, WindowClass> classes;
  std::map<WindowHandle, WindowRec> windows;
  std::map<DcHandle, DcRec> dcs;
  std::map<GlContextHandle, ContextRec> contexts;
  std::map<FontHandle, FontRec> fonts;
  FontHandle stockFont = 0;
  std::uintptr_t nextHandle = 1;
  bool haveFullscreenMode = false;
  SDL_DisplayMode fullscreenMode{};
  int cursorCounter = 0;
  std::deque<Message> posted;
  bool quitPosted = false;
  int quitCode = 0;
  Uint64 lastSwap = 0;
};

State& S();
std::uintptr_t NewHandle();
bool EnsureVideo();

WindowRec* FindWindow(WindowHandle window);
DcRec* FindDc(DcHandle dc);
// The window an SDL event belongs to; the newest window when the event names
// none we know (keyboard input goes to our one window).
WindowHandle WindowForSdlId(Uint32 id, bool fallBackToNewest);
LResult Send(WindowHandle window, Msg message, WParam wParam, LParam lParam);
FontHandle StockFont();

// 0 for scancodes the game has no code for.
unsigned VirtualKeyFromScancode(int scancode);

}  // namespace plat::sdl
