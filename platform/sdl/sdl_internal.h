// What the SDL backend keeps beside the core's records: the SDL window and
// GL context behind each handle, the fullscreen mode and the pacing of the
// swap. Entries live exactly as long as the core's records of the same
// handle.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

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
  // Its monitor's place and size when the window was last told of them
  // (shown, or sent DisplayChange); empty before it is shown.
  SDL_Rect monitorSeen{};
  // The refresh rate of the monitor it is on, 0 when unknown; -1 until it
  // is read, and again once the monitors change or the window moves (SDL
  // keeps the rates it read at its start).
  int refreshHz = -1;
};

struct SdlContextRec {
  SDL_GLContext gl = nullptr;
  bool intervalSet = false;
  bool vsync = false;  // the driver granted a swap interval of 1
  int interval = 0;    // the swap interval in force
};

// ---- Monitors ------------------------------------------------------------------

// A monitor as it is now.
struct Monitor {
  int display = -1;        // SDL's number for it (its list of modes); -1 for one SDL does not know
  SDL_Rect bounds{};       // its place on the desktop, at the size of its mode of now
  SDL_Rect usable{};       // the bounds less the panels a window manager keeps there
  SDL_DisplayMode mode{};  // the mode it shows now
};
// The monitor that holds the most of `area`, else the one nearest to it;
// false (the reason recorded) when no monitor is known at all.
bool MonitorAt(const SDL_Rect& area, Monitor* out);
// The monitor the game is on: the one its window is on, else the one its
// last window was on when it went, else (before any) the one at the
// desktop's top left, where windows open. The exact mode, the desktop's
// mode, the usable area and the fullscreen window all go by it.
bool GameMonitor(Monitor* out);
// What says where a window is: its rectangle, or for a fullscreen window
// its top left alone.
SDL_Rect PlaceOf(SDL_Window* window);

// What the X server says of its monitors (x11_monitors.cpp), on SDL's own
// connection, which the first of our windows to be made brings: before
// that, and away from X, there is nothing to ask and the calls say false.
struct ServerMonitor {
  SDL_Rect bounds{};
  int refresh = 0;         // hertz, 0 unknown
  unsigned long crtc = 0;  // RandR's: what shows the picture, in which mode
  unsigned long mode = 0;
};
// The connection the window is on, and the server's notices of monitor
// changes on it from now on.
void WatchServerMonitors(SDL_Window* window);
void ForgetServerMonitors();
// The monitors lit now, each place once.
bool ServerMonitors(std::vector<ServerMonitor>* out);
// The usable area the window manager publishes for the whole desktop.
bool ServerWorkArea(SDL_Rect* area);
// Whether the window-system event says that monitors changed.
bool NoteMonitorEvent(const SDL_SysWMmsg* msg);
// Whether a window manager runs now on SDL's connection.
bool ServerHasWindowManager();
// The mode of the monitor whose top left is that of `bounds`, to give
// back later; SetServerMode gives it back where the monitor shows another.
struct ServerMode {
  unsigned long crtc = 0, mode = 0;
};
bool ServerModeAt(const SDL_Rect& bounds, ServerMode* mode);
void SetServerMode(const ServerMode& mode);
// Moves and sizes the window to cover `bounds` (without a window manager
// nobody else does), unless it does already.
void PlaceServerWindow(SDL_Window* window, const SDL_Rect& bounds);
// A shown framed window whose window manager's frame (known only once it is
// shown) would push it past the usable area shrinks, keeping its shape, so
// that its bottom edge and the status line stay on the screen.
void KeepFrameInside(SDL_Window* window, const SDL_Rect& usable);
// After a notice of monitor changes: each fullscreen window covers its
// monitor as it is now, and each window whose monitor changed its place or
// mode is told so (Msg::DisplayChange).
void FollowMonitors();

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
  // After UseDesktopDisplayMode: fullscreen windows cover their monitor in
  // the mode it shows.
  bool desktopFullscreen = false;
  // The monitor fullscreen windows are made on, as ChangeDisplayMode or
  // UseDesktopDisplayMode found it.
  Monitor fullscreenMonitor;
  // Where our last window was when it went (PlaceOf); before any, the
  // desktop's top left, where windows open.
  SDL_Rect lastPlace{0, 0, 1, 1};
  // While the exact mode is taken: the monitor's mode before it, to give
  // back (where the server can be asked).
  ServerMode modeBefore;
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

// Now on the monotonic clock the pacing and the frame watch go by.
std::int64_t MonotonicNs();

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
