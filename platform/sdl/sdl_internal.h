// What the SDL backend keeps beside the core's records: the SDL window and
// GL context behind each handle, the fullscreen mode and the pacing of the
// swap. Entries live exactly as long as the core's records of the same
// handle.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "platform/common/core.h"
#include "platform/common/frame_pacer.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_access.h"
#include "platform/sdl/server_keyboard.h"

namespace plat::sdl {

struct SdlWindowRec {
  SDL_Window* window = nullptr;
  // The pixel format the SDL window was made for, and the depth buffer it
  // got; madeForDepth is -1 when it was made with SDL's defaults.
  PixelFormat madeFor;
  int madeForDepth = -1;
};

struct SdlContextRec {
  SDL_GLContext gl = nullptr;
  bool intervalSet = false;
  bool vsync = false;  // the driver granted a swap interval of 1
  int interval = 0;    // the swap interval in force
};

struct State {
  HandleTable<SdlWindowRec> windows;
  HandleTable<SdlContextRec> contexts;
  bool videoUp = false;  // ours, even when someone else started SDL first
  // Read when video starts: TESSAROK_NO_PACING=1 lets tests and benchmarks
  // run the loop as fast as it goes.
  bool pacing = true;
  // Read when video starts: TESSAROK_FULLSCREEN=exact takes fullscreen only
  // in the game's own mode, and asks where the display has not got it.
  bool exactFullscreenOnly = false;
  bool haveFullscreenMode = false;
  SDL_DisplayMode fullscreenMode{};
  // After UseDesktopDisplayMode: fullscreen windows cover this display in
  // its desktop's own mode.
  bool desktopFullscreen = false;
  int desktopDisplay = 0;
  // The display our last window was on when it went; -1 before any.
  int lastDisplay = -1;
  FramePacer pacer;
};

State& S();
// Starts SDL's video once; false (with the reason recorded) when there is
// no display to show a window on.
bool EnsureVideo();

// SDL_InitSubSystem, with the signals that end the game as its close box
// does: SIGTERM and SIGINT (as SDL takes them), SIGHUP and SIGQUIT, also
// where SIGTERM was inherited as ignored (it stays so). A signal ignored
// when the game started (nohup) stays ignored.
int InitWithEndSignals(Uint32 subsystems);

// Records the failure with SDL's own words added.
bool FailSdl(const std::string& what);

// An SDL window of the record's style, title and client size, hidden, for
// the GL attributes set now; nullptr (SDL says why) when there is none.
SDL_Window* MakeSdlWindow(const WindowRec& record);
// On X11 the visual is chosen when the window is made, so the window is made
// (or made again) for a pixel format, with the deepest depth buffer that
// works; the depth got, -1 when none worked and rec is left as it was.
int MakeWindowFor(const WindowRec& record, const PixelFormat& wanted, SdlWindowRec& rec);
// Our context that is current, if it is the window's.
SdlContextRec* CurrentContextOf(WindowHandle window);
// The window an SDL event belongs to; the newest window when the event names
// none we know (keyboard input goes to our one window).
WindowHandle WindowForSdlId(Uint32 id, bool fallBackToNewest);

// A key event becomes the game's key message (keyboard.cpp).
void TranslateKey(const SDL_KeyboardEvent& e);
// Glyph lists for the font (font_source.cpp), from the face's file as
// fontconfig answered earlier in this run, else as remembered from an
// earlier run (checked after the first frame), else as fontconfig answers
// now. False, with the lists empty and the reason told once on standard
// error, when there is no font. advances gets each list's advance.
bool BuildGlyphFont(const FontRec& font, int pixels, unsigned first, unsigned count,
                    unsigned listBase, float* advances);
// After every swap, with the swapped window's context current: asks
// fontconfig about lists made from a remembered file, and makes them again
// if its answer is another file.
void CheckRememberedFont();
// The context is going, and with it the lists it would have checked.
void DropFontCheck(SDL_GLContext context);

}  // namespace plat::sdl
