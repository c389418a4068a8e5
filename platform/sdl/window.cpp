// Window classes, windows, device contexts, pixel formats, GL contexts,
// display modes and the paced buffer swap, on SDL2.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_access.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {
namespace sdl {

constexpr InstanceHandle kInstance = 0x400000;

State& S() {
  static State s;
  return s;
}

std::uintptr_t NewHandle() { return S().nextHandle++; }

bool Fail(const std::string& reason) {
  S().failure = reason;
  return false;
}

bool FailSdl(const std::string& what) {
  const char* sdl = SDL_GetError();
  return Fail(sdl && *sdl ? what + ": " + sdl : what);
}

namespace {

// What stood in the way of a display, for a user who may not know that a
// game needs one.
bool FailNoDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland))
    return FailSdl("no display to open (DISPLAY is not set)");
  return FailSdl(std::string("cannot open the display ") + (x11 && *x11 ? x11 : wayland));
}

}  // namespace

bool EnsureVideo() {
  static bool up = false;  // ours, even when someone else started SDL first
  if (up) return true;
  // Closing the window is the game's own business (a close request), and a
  // signal from the terminal should end it the same way.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_ClearError();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return FailNoDisplay();
  // With no desktop SDL may settle for an invisible offscreen driver; a game
  // nobody can see must not run unless that was asked for by name.
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("only the invisible \"%s\" video driver is available", driver.c_str());
    return FailNoDisplay();
  }
  // Keys are read as keys; text events would only be noise.
  SDL_StopTextInput();
  SDL_EventState(SDL_TEXTINPUT, SDL_DISABLE);
  SDL_EventState(SDL_TEXTEDITING, SDL_DISABLE);
  // The window system's own events tell key repeats SDL loses track of.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  up = true;
  return true;
}

WindowRec* FindWindow(WindowHandle window) {
  auto it = S().windows.find(window);
  return it == S().windows.end() ? nullptr : &it->second;
}

DcRec* FindDc(DcHandle dc) {
  auto it = S().dcs.find(dc);
  return it == S().dcs.end() ? nullptr : &it->second;
}

WindowHandle WindowForSdlId(Uint32 id, bool fallBackToNewest) {
  for (const auto& w : S().windows)
    if (w.second.window && SDL_GetWindowID(w.second.window) == id) return w.first;
  if (fallBackToNewest && !S().windows.empty()) return S().windows.rbegin()->first;
  return 0;
}

LResult Send(WindowHandle window, Msg message, WParam wParam, LParam lParam) {
  WindowRec* w = FindWindow(window);
  if (!w || !w->proc) return 0;
  WindowProc proc = w->proc;  // the record may go while the procedure runs
  return proc(window, message, wParam, lParam);
}

SDL_Window* SdlWindowOf(WindowHandle window) {
  WindowRec* w = FindWindow(window);
  return w ? w->window : nullptr;
}

namespace {

bool PacingOff() {
  const char* v = std::getenv("TESSAROK_NO_PACING");
  return v && std::strcmp(v, "1") == 0;
}

SDL_Window* MakeSdlWindow(const WindowRec& rec) {
  SDL_ClearError();  // what SDL says if this fails is about this window
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (rec.style & kStylePopup) {
    flags |= SDL_WINDOW_BORDERLESS;
    if (S().haveFullscreenMode) flags |= SDL_WINDOW_FULLSCREEN;
  } else if ((rec.style & kStyleOverlappedWindow) == kStyleOverlappedWindow) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  SDL_Window* window =
      SDL_CreateWindow(rec.title.c_str(), rec.x, rec.y, rec.width, rec.height, flags);
  if (window && (flags & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowDisplayMode(window, &S().fullscreenMode);
  if (window && rec.minWidth > 0) SDL_SetWindowMinimumSize(window, rec.minWidth, rec.minHeight);
  return window;
}

void SetGlAttributes(const PixelFormat& wanted, int depth) {
  SDL_GL_ResetAttributes();
  int channel = wanted.colourBits >= 24 ? 8 : 5;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, wanted.colourBits >= 24 ? 8 : 6);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, wanted.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, wanted.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, wanted.doubleBuffer ? 1 : 0);
}

// The depths to try for a wanted depth buffer: itself, then the usual
// smaller ones, then none.
std::vector<int> DepthsToTry(int wanted) {
  std::vector<int> depths = {wanted};
  for (int depth : {32, 24, 16, 0})
    if (depth < wanted) depths.push_back(depth);
  return depths;
}

// On X11 the visual is chosen when the window is made, so the window is made
// for a pixel format, with the deepest depth buffer that works; the depth
// got is returned, -1 when no depth worked.
int MakeWindowFor(WindowRec& rec, const PixelFormat& wanted) {
  for (int depth : DepthsToTry(wanted.depthBits)) {
    SetGlAttributes(wanted, depth);
    if (SDL_Window* made = MakeSdlWindow(rec)) {
      if (rec.window) SDL_DestroyWindow(rec.window);
      rec.window = made;
      rec.madeFor = wanted;
      rec.madeForDepth = depth;
      return depth;
    }
  }
  return -1;
}

bool SameRequest(const PixelFormat& a, const PixelFormat& b) {
  return a.drawToWindow == b.drawToWindow && a.supportOpenGl == b.supportOpenGl &&
         a.doubleBuffer == b.doubleBuffer && a.rgba == b.rgba && a.colourBits == b.colourBits &&
         a.alphaBits == b.alphaBits && a.depthBits == b.depthBits && a.stencilBits == b.stencilBits;
}

ContextRec* CurrentContextOf(WindowHandle window) {
  SDL_GLContext gl = SDL_GL_GetCurrentContext();
  for (auto& c : S().contexts)
    if (c.second.gl == gl && gl && c.second.window == window) return &c.second;
  return nullptr;
}

}  // namespace
}  // namespace sdl

using namespace sdl;

const char* FailureReason() { return S().failure.c_str(); }

// ---- Window class and window ------------------------------------------------

InstanceHandle GetModuleInstance() { return kInstance; }

bool RegisterWindowClass(const WindowClass& wc) {
  if (!wc.className || !*wc.className || !wc.proc || wc.instance != kInstance)
    return Fail("a window class needs a name, a window procedure and this program's instance");
  if (S().classes.count(wc.className))
    return Fail(std::string("the window class \"") + wc.className + "\" is already registered");
  if (!EnsureVideo()) return false;
  S().classes[wc.className] = wc;
  return true;
}

bool UnregisterWindowClass(const char* className, InstanceHandle instance) {
  if (!className) return Fail("no window class named");
  auto it = S().classes.find(className);
  if (it == S().classes.end() || it->second.instance != instance)
    return Fail(std::string("no window class \"") + className + "\" is registered for this instance");
  for (const auto& w : S().windows)
    if (w.second.className == className)
      return Fail(std::string("the window class \"") + className + "\" is still used by a window");
  S().classes.erase(it);
  return true;
}

bool AdjustWindowRect(Rect&, unsigned, unsigned) { return true; }

WindowHandle CreateMainWindow(unsigned, const char* className, const char* title, unsigned style,
                              int x, int y, int width, int height, InstanceHandle instance) {
  if (!className || width <= 0 || height <= 0) {
    Fail("a window needs a class and a client area of at least 1x1 pixels");
    return 0;
  }
  auto cls = S().classes.find(className);
  if (cls == S().classes.end() || cls->second.instance != instance) {
    Fail(std::string("no window class \"") + className + "\" is registered for this instance");
    return 0;
  }
  if (!EnsureVideo()) return 0;
  WindowRec rec;
  rec.className = className;
  rec.title = title ? title : "";
  rec.style = style;
  rec.x = x;
  rec.y = y;
  rec.width = width;
  rec.height = height;
  rec.proc = cls->second.proc;
  // Made at once for the pixel format the game asks for, so that setting it
  // later only checks. A display with no such visual still gets a window,
  // with SDL's defaults; setting the format then tries again, and says so
  // if it cannot.
  if (MakeWindowFor(rec, PixelFormat{}) < 0) {
    SDL_GL_ResetAttributes();
    rec.window = MakeSdlWindow(rec);
    if (!rec.window) {
      FailSdl("the window could not be made");
      return 0;
    }
  }
  WindowHandle h = NewHandle();
  S().windows[h] = rec;
  return h;
}

bool SetMinimumClientSize(WindowHandle window, int width, int height) {
  WindowRec* w = FindWindow(window);
  if (!w || width <= 0 || height <= 0) return false;
  // Kept in the record as well: the window is made again for its pixel format.
  w->minWidth = width;
  w->minHeight = height;
  SDL_SetWindowMinimumSize(w->window, width, height);
  return true;
}

bool DestroyWindow(WindowHandle window) {
  WindowRec* w = FindWindow(window);
  if (!w) return Fail("no such window");
  Send(window, Msg::Destroy, 0, 0);
  w = FindWindow(window);
  if (!w) return true;  // the procedure destroyed it itself
  if (CurrentContextOf(window)) SDL_GL_MakeCurrent(w->window, nullptr);
  for (auto& c : S().contexts)
    if (c.second.window == window) c.second.window = 0;  // unusable until deleted
  for (auto it = S().dcs.begin(); it != S().dcs.end();)
    it = it->second.window == window ? S().dcs.erase(it) : std::next(it);
  SDL_DestroyWindow(w->window);
  S().windows.erase(window);
  return true;
}

bool ShowWindow(WindowHandle window) {
  WindowRec* w = FindWindow(window);
  if (!w) return Fail("no such window");
  SDL_ShowWindow(w->window);
  int width = 0, height = 0;
  SDL_GetWindowSize(w->window, &width, &height);
  // The desktop the shell was designed for tells the window procedure from
  // inside this call that the window is active and how big it is.
  Send(window, Msg::Activate, 1, 0);
  Send(window, Msg::Size, 0, MakeLParam(static_cast<unsigned>(width), static_cast<unsigned>(height)));
  return true;
}

bool SetForegroundWindow(WindowHandle window) {
  WindowRec* w = FindWindow(window);
  if (!w) return Fail("no such window");
  SDL_RaiseWindow(w->window);
  return true;
}

WindowHandle SetFocus(WindowHandle window) {
  WindowRec* w = FindWindow(window);
  if (!w) {
    Fail("no such window");
    return 0;
  }
  WindowHandle previous = 0;
  if (SDL_Window* focus = SDL_GetKeyboardFocus()) previous = WindowForSdlId(SDL_GetWindowID(focus), false);
  if (SDL_GetWindowFlags(w->window) & SDL_WINDOW_SHOWN) SDL_SetWindowInputFocus(w->window);
  return previous ? previous : window;
}

int ShowCursor(bool show) {
  S().cursorCounter += show ? 1 : -1;
  if (EnsureVideo()) SDL_ShowCursor(S().cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return S().cursorCounter;
}

// ---- Display mode -----------------------------------------------------------

bool ChangeDisplayMode(const DisplayMode* mode) {
  if (!EnsureVideo()) return false;
  if (!mode) {
    S().haveFullscreenMode = false;
    for (auto& w : S().windows) {
      if (SDL_GetWindowFlags(w.second.window) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(w.second.window, 0);
        // Without a window manager SDL may keep the fullscreen size.
        SDL_SetWindowSize(w.second.window, w.second.width, w.second.height);
      }
    }
    return true;
  }
  // SDL takes the nearest mode without complaint; only an exact one will do.
  SDL_DisplayMode want{};
  want.w = mode->width;
  want.h = mode->height;
  SDL_DisplayMode closest{};
  const std::string wanted = std::to_string(mode->width) + "x" + std::to_string(mode->height);
  if (!SDL_GetClosestDisplayMode(0, &want, &closest))
    return FailSdl("the display has no mode of " + wanted + " or larger");
  if (closest.w != mode->width || closest.h != mode->height)
    return Fail("the display has no " + wanted + " mode; the closest is " + std::to_string(closest.w) +
                "x" + std::to_string(closest.h));
  if (mode->bitsPerPixel && static_cast<int>(SDL_BYTESPERPIXEL(closest.format)) * 8 != mode->bitsPerPixel)
    return Fail("the display's " + wanted + " mode has " +
                std::to_string(SDL_BYTESPERPIXEL(closest.format) * 8) + " bits per pixel, not " +
                std::to_string(mode->bitsPerPixel));
  S().fullscreenMode = closest;
  S().haveFullscreenMode = true;
  return true;
}

// ---- Device context, pixel format, GL context --------------------------------

DcHandle GetDeviceContext(WindowHandle window) {
  if (!FindWindow(window)) {
    Fail("no such window");
    return 0;
  }
  for (const auto& d : S().dcs)
    if (d.second.window == window) return d.first;  // one per window, as with an own DC
  DcHandle h = NewHandle();
  DcRec rec;
  rec.window = window;
  rec.font = StockFont();
  S().dcs[h] = rec;
  return h;
}

bool ReleaseDeviceContext(WindowHandle window, DcHandle dc) {
  DcRec* d = FindDc(dc);
  if (!d || d->window != window) return Fail("no such device context on that window");
  S().dcs.erase(dc);
  return true;
}

int ChoosePixelFormat(DcHandle dc, const PixelFormat& wanted) {
  if (!FindDc(dc)) {
    Fail("no such device context");
    return 0;
  }
  if (!wanted.drawToWindow || !wanted.supportOpenGl || !wanted.rgba) {
    Fail("only RGBA formats for OpenGL in a window are offered");
    return 0;
  }
  return 1;
}

bool SetPixelFormat(DcHandle dc, int format, const PixelFormat& wanted) {
  DcRec* d = FindDc(dc);
  if (!d) return Fail("no such device context");
  if (format != 1) return Fail("pixel format " + std::to_string(format) + " was never offered");
  if (d->format) return true;  // a window's format is set once
  WindowRec* w = FindWindow(d->window);
  if (!w) return Fail("the device context's window is gone");
  // A window made for this very format keeps its visual; any other is made
  // again for it.
  const bool madeForIt = w->madeForDepth >= 0 && SameRequest(w->madeFor, wanted);
  const int depth = madeForIt ? w->madeForDepth : MakeWindowFor(*w, wanted);
  if (depth < 0) {
    std::string tried;
    for (int d : DepthsToTry(wanted.depthBits)) tried += (tried.empty() ? "" : "/") + std::to_string(d);
    return FailSdl("no GL visual of " + std::to_string(wanted.colourBits) + " colour bits with a " +
                   tried + "-bit depth buffer");
  }
  d->format = format;
  d->granted = wanted;
  d->granted.depthBits = depth;
  return true;
}

bool DescribePixelFormat(DcHandle dc, PixelFormat& granted) {
  DcRec* d = FindDc(dc);
  if (!d) return Fail("no such device context");
  if (!d->format) return Fail("the device context has no pixel format yet");
  granted = d->granted;
  if (CurrentContextOf(d->window)) {
    int r = 0, g = 0, b = 0, a = 0, depth = 0, stencil = 0, dbl = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &dbl);
    granted.colourBits = r + g + b + a;
    granted.alphaBits = a;
    granted.depthBits = depth;
    granted.stencilBits = stencil;
    granted.doubleBuffer = dbl != 0;
  }
  return true;
}

GlContextHandle CreateGlContext(DcHandle dc) {
  DcRec* d = FindDc(dc);
  WindowRec* w = d ? FindWindow(d->window) : nullptr;
  if (!w || !d->format) {
    Fail(!d ? "no such device context"
            : !w ? "the device context's window is gone" : "the device context has no pixel format yet");
    return 0;
  }
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  SDL_ClearError();
  SDL_GLContext gl = SDL_GL_CreateContext(w->window);
  if (!gl) {
    FailSdl("no GL context could be made");
    return 0;
  }
  // Making a context does not make it current on the desktop the shell was
  // designed for; SDL does, so put back whatever was current.
  if (previous)
    SDL_GL_MakeCurrent(previousWindow, previous);
  else
    SDL_GL_MakeCurrent(w->window, nullptr);
  GlContextHandle h = NewHandle();
  ContextRec rec;
  rec.gl = gl;
  rec.window = d->window;
  S().contexts[h] = rec;
  return h;
}

bool MakeCurrent(DcHandle dc, GlContextHandle context) {
  if (!dc && !context) {
    SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    return true;
  }
  DcRec* d = FindDc(dc);
  auto c = S().contexts.find(context);
  if (!d || c == S().contexts.end() || c->second.window != d->window)
    return Fail("no such GL context on that device context");
  WindowRec* w = FindWindow(d->window);
  if (!w) return Fail("the device context's window is gone");
  SDL_ClearError();
  if (SDL_GL_MakeCurrent(w->window, c->second.gl) != 0)
    return FailSdl("the GL context could not be made current");
  if (!c->second.intervalSet) {
    c->second.intervalSet = true;
    if (PacingOff())
      SDL_GL_SetSwapInterval(0);
    else
      c->second.vsync = SDL_GL_SetSwapInterval(1) == 0;
  }
  return true;
}

bool DeleteGlContext(GlContextHandle context) {
  auto c = S().contexts.find(context);
  if (c == S().contexts.end()) return Fail("no such GL context");
  DropFontCheck(c->second.gl);
  SDL_GL_DeleteContext(c->second.gl);
  S().contexts.erase(c);
  return true;
}

bool SwapBuffers(DcHandle dc) {
  DcRec* d = FindDc(dc);
  if (!d) return Fail("no such device context");
  WindowRec* w = FindWindow(d->window);
  if (!w) return Fail("the device context's window is gone");
  SDL_GL_SwapWindow(w->window);
  // Once a frame is on screen, the font may be confirmed; the pacing below
  // absorbs the time that takes.
  CheckRememberedFont();
  if (PacingOff()) return true;

  // Every animation counts frames, so the swap keeps the loop at the
  // display's rate: vsync where the driver gives it, otherwise (and while
  // minimised, when a vsync swap may return at once) by waiting.
  ContextRec* context = CurrentContextOf(d->window);
  bool hidden = SDL_GetWindowFlags(w->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
  Uint64 now = SDL_GetPerformanceCounter();
  if (!(context && context->vsync) || hidden) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(w->window);
    int refresh = 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) refresh = mode.refresh_rate;
    if (refresh <= 0) refresh = 60;
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 period = frequency / static_cast<Uint64>(refresh);
    Uint64 target = S().lastSwap + period;
    if (S().lastSwap && now < target) {
      auto wait = std::chrono::nanoseconds((target - now) * 1000000000ull / frequency);
      std::this_thread::sleep_for(wait);
      // Keep the cadence rather than drift by the sleep's lateness.
      S().lastSwap = target;
      return true;
    }
  }
  S().lastSwap = now;
  return true;
}

}  // namespace plat
