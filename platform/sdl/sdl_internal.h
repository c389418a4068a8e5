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
  int minWidth = 0, minHeight = 0;  // 0: no minimum asked for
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
  std::string failure;  // FailureReason()
};

State& S();
std::uintptr_t NewHandle();
// Starts SDL's video once; false (with the reason recorded) when there is
// no display to show a window on.
bool EnsureVideo();

// Every failing call records why through one of these, which return false
// so that a failure reads `return Fail(...)`. FailSdl adds SDL's own words.
bool Fail(const std::string& reason);
bool FailSdl(const std::string& what);

WindowRec* FindWindow(WindowHandle window);
DcRec* FindDc(DcHandle dc);
// The window an SDL event belongs to; the newest window when the event names
// none we know (keyboard input goes to our one window).
WindowHandle WindowForSdlId(Uint32 id, bool fallBackToNewest);
LResult Send(WindowHandle window, Msg message, WParam wParam, LParam lParam);
FontHandle StockFont();

// The game's code for a key: letters and punctuation by the character the
// layout prints on it (key), the rest by its position (scancode). 0 for
// keys the game has no code for.
unsigned VirtualKeyOf(SDL_Scancode scancode, SDL_Keycode key);
// True when the layout in use makes the right Alt key AltGr (a key that
// picks characters, not a modifier of commands). False where that cannot
// be told (no window, not on X).
bool RightAltIsAltGr(SDL_Window* window);
// Every window-system event passes here before SDL's own events made from
// it. TakeServerRepeat then tells whether the key press just seen was the
// server repeating a key held since before (once; false where unknown).
void NoteServerEvent(const SDL_SysWMmsg* msg);
bool TakeServerRepeat();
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


}  // namespace plat::sdl
