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

// Glyph lists for the font (font_source.cpp), from the face's file as
// fontconfig answered earlier in this run, else as remembered from an
// earlier run (checked after the first frame), else as fontconfig answers
// now. False, with the lists empty and the reason told once on standard
// error, when there is no font.
bool BuildGlyphFont(const FontRec& font, int pixels, unsigned first, unsigned count,
                    unsigned listBase);
// After every swap, with the swapped window's context current: asks
// fontconfig about lists made from a remembered file, and makes them again
// if its answer is another file.
void CheckRememberedFont();
// The context is going, and with it the lists it would have checked.
void DropFontCheck(SDL_GLContext context);

// 0 for scancodes the game has no code for.
unsigned VirtualKeyFromScancode(int scancode);

}  // namespace plat::sdl
