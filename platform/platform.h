// The game's window, context, message, message-box, glyph and wave services.
//
// The shell works with window classes, device contexts and a message queue
// that a window procedure reads; this header offers them under our own
// names. The platform core (platform/common) implements them once for the
// two link units behind it: platform/sdl, the real one on SDL2, and
// platform/record, which records every call and can make any one fail, for
// tests. Nothing outside platform/ includes SDL.
#pragma once

#include <cstdint>

namespace plat {

// Opaque handles; 0 is "none". The layer hands out its own numbers and
// rejects any it did not hand out (or has already released), so a stale
// handle can never be dereferenced.
using InstanceHandle = std::uintptr_t;
using WindowHandle = std::uintptr_t;
using DcHandle = std::uintptr_t;
using GlContextHandle = std::uintptr_t;
using FontHandle = std::uintptr_t;

// ---- Failure reasons --------------------------------------------------------

// Why the latest call of this layer that failed did so, in the words of the
// system underneath (for instance that no display could be opened, or which
// GL visual was refused); "" before any failure. A failing call sets it and
// a succeeding one leaves it, so it is read right after the failure.
const char* FailureReason();

// ---- Messages ---------------------------------------------------------------

enum class Msg : unsigned {
  None,
  Activate,     // wParam: low word active state, high word minimised flag (nonzero = minimised)
  SysCommand,   // wParam: a SysCmd value
  Close,        // the user asked to close the window
  Destroy,      // the window is being destroyed
  KeyDown,      // wParam: virtual-key code (also sent for auto-repeat)
  KeyUp,        // wParam: virtual-key code
  SysKeyDown,   // a key with Alt held, or F10: wParam virtual-key code
  SysKeyUp,
  Size,         // lParam: low word client width, high word client height
  MouseMove,    // lParam: low word x, high word y, client pixels from top left
  LButtonDown,  // lParam as MouseMove
  LButtonUp,
  RButtonDown,
  RButtonUp,
  Paint,
  Quit,         // wParam: the exit code given to PostQuitMessage
  // The monitor the window is on changed its mode or its place: wParam
  // bits per pixel, lParam low word width, high word height of its mode now.
  DisplayChange,
};

enum SysCmd : std::uintptr_t {
  kScClose = 0xF060,
  kScScreenSave = 0xF140,
  kScMonitorPower = 0xF170,
};

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using WindowProc = LResult (*)(WindowHandle, Msg, WParam, LParam);

// Set in the lParam of key messages while Alt is held, so that DefWindowProc
// tells Alt+F4 from F4.
constexpr LParam kKeyAltHeld = LParam{1} << 29;
// Set in the lParam of a key-down that the keyboard repeated.
constexpr LParam kKeyRepeated = LParam{1} << 30;

struct Message {
  WindowHandle window = 0;
  Msg message = Msg::None;
  WParam wParam = 0;
  LParam lParam = 0;
};

constexpr std::uint16_t LowWord(std::uintptr_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
constexpr std::uint16_t HighWord(std::uintptr_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
constexpr LParam MakeLParam(unsigned low, unsigned high) {
  return static_cast<LParam>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}

// ---- Window class and window ------------------------------------------------

enum ClassStyle : unsigned {
  kClassHRedraw = 0x0002,
  kClassVRedraw = 0x0001,
  kClassOwnDc = 0x0020,
};

enum StockIcon : unsigned { kIconNone = 0, kIconWinLogo = 1 };
enum StockCursor : unsigned { kCursorNone = 0, kCursorArrow = 1 };

struct WindowClass {
  unsigned style = 0;              // ClassStyle flags
  WindowProc proc = nullptr;
  InstanceHandle instance = 0;
  StockIcon icon = kIconNone;
  StockCursor cursor = kCursorNone;
  const char* className = nullptr;
};

enum WindowStyle : unsigned {
  kStyleOverlappedWindow = 0x00CF0000,  // framed, captioned, resizable
  kStylePopup = 0x80000000,             // borderless
  kStyleClipSiblings = 0x04000000,
  kStyleClipChildren = 0x02000000,
};

enum WindowExStyle : unsigned {
  kExStyleAppWindow = 0x00040000,
  kExStyleWindowEdge = 0x00000100,
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

InstanceHandle GetModuleInstance();
bool RegisterWindowClass(const WindowClass& wc);
bool UnregisterWindowClass(const char* className, InstanceHandle instance);

// Turns a client rectangle into the outer rectangle of a window of that
// style. Our windows are sized by their client area (the window manager
// adds any frame), so the rectangle comes back as it went in.
bool AdjustWindowRect(Rect& rect, unsigned style, unsigned exStyle);

// Creates a hidden top-level window whose client area is width x height,
// at x, y from the top left of the game's monitor (see GetWorkArea).
// A kStylePopup window is made fullscreen in the mode last accepted by
// ChangeDisplayMode, or over the whole monitor after UseDesktopDisplayMode;
// it keeps covering its monitor when the monitor's mode changes, and its
// size message says so. The window is made ready for the default
// PixelFormat below (the game's): SetPixelFormat with it only checks, while
// any other format may make the window again. Returns 0 on failure.
WindowHandle CreateMainWindow(unsigned exStyle, const char* className, const char* title,
                              unsigned style, int x, int y, int width, int height,
                              InstanceHandle instance);
// The smallest client area the user can resize the window to (the window
// manager keeps to it; without one nothing can). Kept when the backend
// makes the window again. False for a window it did not hand out.
bool SetMinimumClientSize(WindowHandle window, int width, int height);
bool DestroyWindow(WindowHandle window);
// Shows the window; the size message sent from inside gives its client
// area, smaller than made where a window manager's frame would otherwise
// push a framed window past the usable area (the shape kept).
bool ShowWindow(WindowHandle window);
// Gives a window that is not fullscreen a client area of width x height,
// as ShowWindow would show it: smaller where a window manager's frame would
// push it past the usable area (the shape kept), and the size message sent
// from inside says so. The smallest size the user can resize to comes down
// to it where it was more.
bool SetWindowSize(WindowHandle window, int width, int height);
bool SetForegroundWindow(WindowHandle window);
WindowHandle SetFocus(WindowHandle window);  // previous focus window, 0 on failure
int ShowCursor(bool show);                    // the new display counter

// ---- Display mode -----------------------------------------------------------

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

// Exactly this mode for fullscreen windows; true only if the game's monitor
// offers it. nullptr gives the monitor back the mode it had before, and ends the
// one below.
bool ChangeDisplayMode(const DisplayMode* mode);
// Fullscreen windows made from now on cover the game's monitor in the mode
// it shows now: no mode is changed. *desktop gets that mode's size and depth. False when no
// fullscreen window can be had at all.
bool UseDesktopDisplayMode(DisplayMode* desktop);
// The usable area of the game's monitor: without the panels where the
// window manager tells them, else the whole monitor. The game's monitor is
// the one its window is on, else the one its last window was on, else
// (before any) the one at the desktop's top left; the exact mode, the
// desktop's mode and the windows go by it too.
bool GetWorkArea(Rect& area);

// ---- Device context, pixel format, GL context --------------------------------

struct PixelFormat {
  bool drawToWindow = true;
  bool supportOpenGl = true;
  bool doubleBuffer = true;
  bool rgba = true;
  int colourBits = 32;
  int alphaBits = 0;
  int depthBits = 32;
  int stencilBits = 0;
};

DcHandle GetDeviceContext(WindowHandle window);
bool ReleaseDeviceContext(WindowHandle window, DcHandle dc);
int ChoosePixelFormat(DcHandle dc, const PixelFormat& wanted);  // format number, 0 on failure
bool SetPixelFormat(DcHandle dc, int format, const PixelFormat& wanted);

GlContextHandle CreateGlContext(DcHandle dc);
bool MakeCurrent(DcHandle dc, GlContextHandle context);  // (0, 0) releases the current one
bool DeleteGlContext(GlContextHandle context);
// Paced at the game's 60 steps a second whatever the display's refresh rate
// (platform/common/frame_pacer.h), unless TESSAROK_NO_PACING was 1 when the
// layer first needed the display (tests and benchmarks run unpaced).
bool SwapBuffers(DcHandle dc);

// ---- Message queue ----------------------------------------------------------

bool PeekMessage(Message& out);  // takes the next waiting message; false at once if none
// Sleeps until a message waits for PeekMessage, or until the program is
// asked to end (a signal), for a loop with nothing to draw. True once it
// has waited, possibly for an event that brought no message (the caller
// looks again). Where frames are not paced (TESSAROK_NO_PACING=1, and the
// recorder unless a test gives it a wait hook) it waits for nothing and
// returns false at once: such a loop draws in every iteration.
bool WaitMessage();
bool TranslateMessage(const Message& msg);
LResult DispatchMessage(const Message& msg);
void PostQuitMessage(int exitCode);
LResult DefWindowProc(WindowHandle window, Msg message, WParam wParam, LParam lParam);

// ---- Message boxes ----------------------------------------------------------

enum BoxFlags : unsigned {
  kBoxOk = 0x0000,
  kBoxYesNo = 0x0004,
  kBoxIconStop = 0x0010,
  kBoxIconExclamation = 0x0030,
  kBoxIconInformation = 0x0040,
};

enum class BoxResult { Ok, Yes, No };

// Blocks until answered. Has no owner window. When no box can be shown at
// all, the caption and text go to standard error and the answer is Ok (or
// No for a question), so the reason is never lost.
BoxResult MessageBox(const char* text, const char* caption, unsigned flags);

// ---- Device metrics and glyphs ------------------------------------------------

constexpr int kMapModeText = 1;
int GetMapMode(DcHandle dc);                    // 0 on failure
int SetMapMode(DcHandle dc, int mode);          // previous mode, 0 on failure
// The desktop's logical dots per inch (on X11 the resource Xft.dpi), which
// sizes text and windows alike; 96 when the desktop does not say. Not the
// panel's physical density: a desktop that scales nothing keeps 96 on any
// screen.
int GetDesktopLogPixelsY();
int GetLogPixelsY(DcHandle dc);                 // the desktop's, for a window's dc; 0 for no dc

// A TrueType face by name at a pixel height: negative = character height,
// positive = cell height, 0 = a default height. weight 700 is bold.
// spacedAs, when not 0, is another character height whose spacing the
// glyphs keep: each advances as far as it does at spacedAs, scaled to this
// height and rounded down to whole pixels, and the glyphs are narrowed (or
// widened) to match. Text then runs in proportion to the same text at
// spacedAs, never wider, however the face rounds its advances at each size.
FontHandle CreateFont(int height, int weight, const char* face, int spacedAs = 0);
FontHandle SelectFont(DcHandle dc, FontHandle font);  // the font selected before, 0 on failure
bool DeleteFont(FontHandle font);
// Compiles one display list per character code first..first+count-1 from
// the font selected into dc, at listBase upwards. Each list draws its
// glyph's pixels as quads, one unit a pixel, from the modelview's origin
// (the caller maps the origin onto the raster position and the units onto
// window pixels), then translates by the glyph's width and advances the
// raster position by it. Needs a current GL context. False (and lists left
// empty) when no font was found.
bool UseFontBitmaps(DcHandle dc, unsigned first, unsigned count, unsigned listBase);
// How far each of the count glyph lists UseFontBitmaps made at listBase
// moves the raster position as the lists are now, in pixels. The lists may
// be made again from another file of their face after the first frame (the
// one the start took turned out not to be the system's choice): this has
// their advances since. False for lists UseFontBitmaps did not make.
bool GetListAdvances(unsigned listBase, unsigned count, float* advances);

// ---- Sound ------------------------------------------------------------------

// Starts the wave file asynchronously and returns at once; a new call cuts
// off the one still sounding. The name is looked up in the working
// directory, then beside the executable, then in the installed data folder.
// Missing files or a missing audio device are reported once on standard
// error and otherwise ignored.
void PlayWave(const char* fileName);

}  // namespace plat
