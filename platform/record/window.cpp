// The recording backend: every call is logged, any one can be made to fail,
// handles are handed out and checked like the real layer's, and the
// synchronous messages of ShowWindow and DestroyWindow reach the window
// procedure from inside those calls. No window and no GL context is made.
#include <deque>
#include <map>
#include <set>
#include <sstream>

#include "platform/common/glyph_builder.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/record/recorder.h"

namespace plat {
namespace {

// The one module handle this backend knows. RegisterWindowClass refuses any other value, so a
// class must be filled in with what GetModuleInstance returned.
constexpr InstanceHandle kInstance = 0x400000;

struct Window {
  std::string className;
  std::string title;
  unsigned style = 0;
  int width = 0, height = 0;
  WindowProc proc = nullptr;
  int minWidth = 0, minHeight = 0;
};

// format stays 0 until SetPixelFormat succeeds, and CreateGlContext and DescribePixelFormat refuse
// the dc until then. font starts as the stock font, and DeleteFont refuses a selected one, so it
// keeps naming a live entry.
struct Dc {
  WindowHandle window = 0;
  int format = 0;
  FontHandle font = 0;
  int mapMode = kMapModeText;
};

struct Font {
  int height = 0;
  int weight = 0;
  std::string face;
};

// Everything the backend knows, in one object so that Reset can replace it whole. The maps are the
// handle tables: a handle is valid exactly while its key is present, and checking one is a lookup
// by key, not a dereference.
struct State {
  std::vector<rec::Call> calls;
  std::vector<rec::Box> boxes;
  struct Planned {
    int countdown;
    std::string reason;
  };
  std::map<std::string, std::vector<Planned>> planned;  // by call name
  BoxResult answer = BoxResult::Yes;
  std::map<std::string, WindowClass> classes;
  std::map<WindowHandle, Window> windows;
  std::map<DcHandle, Dc> dcs;
  std::map<GlContextHandle, DcHandle> contexts;
  std::map<FontHandle, Font> fonts;
  FontHandle stockFont = 0;
  // One counter serves windows, device contexts, GL contexts and fonts, so a number given to one
  // kind is not valid as another. It starts above 0 because 0 means none.
  std::uintptr_t nextHandle = 0x100;
  GlContextHandle current = 0;
  bool fullscreenMode = false;
  int cursor = 0;
  std::deque<Message> queue;
  bool quit = false;
  int quitCode = 0;
  int swaps = 0;
  std::function<void(int)> swapHook;
  int desktopDpi = 96;
  std::string failure;  // FailureReason()
};

State& S() {
  static State s;
  return s;
}

std::string Hex(std::uintptr_t v) {
  std::ostringstream o;
  o << "0x" << std::hex << v;
  return o.str();
}

// A call that fails says why, as the real layer does.
bool Refuse(const std::string& reason) {
  // The false returned below doubles as 0 for functions that return a handle or a number, so they
  // can end with a call to Refuse too.
  S().failure = reason;
  return false;
}

// Logs the call and says whether a planned failure hits it.
bool Log(const char* name, const std::string& args = "") {
  State& s = S();
  // Logged before the plans are looked at, so a call made to fail still appears in Calls() and
  // CountCalls.
  s.calls.push_back({name, args});
  auto it = s.planned.find(name);
  if (it == s.planned.end()) return false;
  bool fail = false;
  // After FailCall("SwapBuffers", 2) the next swap takes the countdown from 2 to 1 and passes, the
  // one after reaches 0 and fails, and later ones go below 0 and pass. The loop runs on after a
  // hit so that other plans for the name keep counting.
  for (State::Planned& p : it->second)
    if (--p.countdown == 0) {
      fail = true;
      Refuse(p.reason.empty() ? std::string(name) + " failed as planned" : p.reason);
    }
  return fail;
}

std::uintptr_t NewHandle() { return S().nextHandle++; }

LResult Send(WindowHandle window, Msg message, WParam wParam, LParam lParam) {
  // A handle without a live window is answered with 0, so a message still queued for a destroyed
  // window is dropped quietly. The procedure may make any platform call, DestroyWindow included,
  // so callers must not use iterators or references into the maps across Send.
  auto it = S().windows.find(window);
  if (it == S().windows.end() || !it->second.proc) return 0;
  return it->second.proc(window, message, wParam, lParam);
}

FontHandle StockFont() {
  State& s = S();
  if (!s.stockFont) {
    s.stockFont = NewHandle();
    s.fonts[s.stockFont] = {-16, 400, "DejaVu Sans"};
  }
  return s.stockFont;
}

}  // namespace

// ---- Test-facing API --------------------------------------------------------

namespace rec {
void Reset() {
  State& s = S();
  std::uintptr_t next = s.nextHandle;  // never hand out a number twice
  // With the counter carried over, a handle a test kept from before fails the lookups instead of
  // naming a new object: if 0x100 to 0x102 were given out, the next is 0x103.
  s = State{};
  s.nextHandle = next;
}
const std::vector<Call>& Calls() { return S().calls; }
std::vector<std::string> CallNames() {
  std::vector<std::string> names;
  for (const Call& c : S().calls) names.push_back(c.name);
  return names;
}
int CountCalls(const std::string& name) {
  int n = 0;
  for (const Call& c : S().calls) n += c.name == name;
  return n;
}
const std::vector<Box>& Boxes() { return S().boxes; }
void FailCall(const std::string& name, int nth, const std::string& reason) {
  S().planned[name].push_back({nth, reason});
}
void AnswerQuestion(BoxResult answer) { S().answer = answer; }
void QueueMessage(Msg message, WParam wParam, LParam lParam, WindowHandle window) {
  S().queue.push_back({window, message, wParam, lParam});
}
void SetSwapHook(std::function<void(int)> hook) { S().swapHook = std::move(hook); }
void SetDesktopDpi(int dpi) { S().desktopDpi = dpi; }
bool MinimumClientSize(WindowHandle window, int* width, int* height) {
  auto it = S().windows.find(window);
  if (it == S().windows.end() || !it->second.minWidth) return false;
  *width = it->second.minWidth;
  *height = it->second.minHeight;
  return true;
}
int LiveWindows() { return static_cast<int>(S().windows.size()); }
int LiveDeviceContexts() { return static_cast<int>(S().dcs.size()); }
int LiveGlContexts() { return static_cast<int>(S().contexts.size()); }
int LiveFonts() {
  // The stock font is the backend's own, so a test that deletes each font it created sees 0 here.
  return static_cast<int>(S().fonts.size()) - (S().stockFont ? 1 : 0);
}
bool ClassRegistered(const std::string& className) { return S().classes.count(className) > 0; }
bool ContextCurrent() { return S().current != 0; }
bool FullscreenModeActive() { return S().fullscreenMode; }
bool QuitPosted() { return S().quit; }
int CursorCounter() { return S().cursor; }
}  // namespace rec

// The pointer is good only until the next failure or Reset changes the string.
const char* FailureReason() { return S().failure.c_str(); }

// ---- Window class and window ------------------------------------------------

InstanceHandle GetModuleInstance() {
  if (Log("GetModuleInstance")) return 0;
  return kInstance;
}

bool RegisterWindowClass(const WindowClass& wc) {
  std::string name = wc.className ? wc.className : "";
  // The planned failure comes before the argument checks, so it hits even a call that would have
  // been refused, and its reason is the one reported.
  if (Log("RegisterWindowClass", "class=" + name + " style=" + Hex(wc.style))) return false;
  if (name.empty() || !wc.proc || wc.instance != kInstance) return Refuse("incomplete window class");
  if (S().classes.count(name)) return Refuse("class " + name + " already registered");
  S().classes[name] = wc;
  return true;
}

bool UnregisterWindowClass(const char* className, InstanceHandle instance) {
  std::string name = className ? className : "";
  if (Log("UnregisterWindowClass", "class=" + name + " instance=" + Hex(instance))) return false;
  auto it = S().classes.find(name);
  if (it == S().classes.end() || it->second.instance != instance) return Refuse("no class " + name);
  // A class can go only after its windows, so a shutdown has to destroy the window first.
  for (const auto& w : S().windows)
    if (w.second.className == name) return Refuse("class " + name + " still in use");
  S().classes.erase(it);
  return true;
}

bool AdjustWindowRect(Rect& rect, unsigned style, unsigned exStyle) {
  return !Log("AdjustWindowRect", "style=" + Hex(style) + " exStyle=" + Hex(exStyle) + " " +
                                      std::to_string(rect.right - rect.left) + "x" +
                                      std::to_string(rect.bottom - rect.top));
}

WindowHandle CreateMainWindow(unsigned exStyle, const char* className, const char* title,
                              unsigned style, int x, int y, int width, int height,
                              InstanceHandle instance) {
  std::string name = className ? className : "";
  std::string text = title ? title : "";
  std::ostringstream args;
  args << "class=" << name << " title=" << text << " style=" << Hex(style)
       << " exStyle=" << Hex(exStyle) << " at=" << x << "," << y << " size=" << width << "x"
       << height;
  if (Log("CreateMainWindow", args.str())) return 0;
  auto it = S().classes.find(name);
  if (it == S().classes.end() || it->second.instance != instance) return Refuse("no class " + name);
  WindowHandle h = NewHandle();
  // The client size is stored as asked, for ShowWindow to send in its Size message; x and y go
  // only into the log.
  S().windows[h] = {name, text, style, width, height, it->second.proc};
  return h;
}

bool SetMinimumClientSize(WindowHandle window, int width, int height) {
  if (Log("SetMinimumClientSize", "window=" + std::to_string(window) + " size=" +
                                      std::to_string(width) + "x" + std::to_string(height)))
    return false;
  auto it = S().windows.find(window);
  // Zero is refused because a stored minWidth of 0 means no minimum to MinimumClientSize.
  if (it == S().windows.end() || width <= 0 || height <= 0) return false;
  it->second.minWidth = width;
  it->second.minHeight = height;
  return true;
}

bool DestroyWindow(WindowHandle window) {
  if (Log("DestroyWindow", "window=" + std::to_string(window))) return false;
  if (!S().windows.count(window)) return Refuse("no such window");
  // Destroy is sent while the window and its dc are still in the tables, so the procedure can
  // release the dc and delete its GL context as usual. The loop over the dcs starts only
  // afterwards, as the procedure may have erased entries.
  Send(window, Msg::Destroy, 0, 0);
  // The window's own device context goes with it.
  for (auto it = S().dcs.begin(); it != S().dcs.end();)
    it = it->second.window == window ? S().dcs.erase(it) : std::next(it);
  S().windows.erase(window);
  return true;
}

bool ShowWindow(WindowHandle window) {
  if (Log("ShowWindow", "window=" + std::to_string(window))) return false;
  auto it = S().windows.find(window);
  if (it == S().windows.end()) return Refuse("no such window");
  // A copy, since the procedure run by the Activate message may destroy the window and leave the
  // iterator dangling, while the size is still needed for the second message. If the window is
  // gone by then, that Send finds nothing and returns 0.
  Window w = it->second;
  Send(window, Msg::Activate, 1, 0);
  // Sent before ShowWindow returns, so the procedure already knows its client area by then. For
  // 800x600 the lParam is 0x02580320: 600 is 0x258 in the high word, 800 is 0x320 in the low one.
  Send(window, Msg::Size, 0, MakeLParam(static_cast<unsigned>(w.width), static_cast<unsigned>(w.height)));
  return true;
}

bool SetForegroundWindow(WindowHandle window) {
  if (Log("SetForegroundWindow", "window=" + std::to_string(window))) return false;
  return S().windows.count(window) > 0 || Refuse("no such window");
}

WindowHandle SetFocus(WindowHandle window) {
  if (Log("SetFocus", "window=" + std::to_string(window))) return 0;
  // Reads as (count || Refuse(...)) ? window : 0. Refuse runs only for an unknown handle, and its
  // false then selects 0.
  return S().windows.count(window) || Refuse("no such window") ? window : 0;
}

int ShowCursor(bool show) {
  // Log's answer is ignored, so the counter moves in any case. From 0, one hide gives -1, which
  // means hidden, and one show brings it back to 0.
  Log("ShowCursor", show ? "show" : "hide");
  return S().cursor += show ? 1 : -1;
}

bool ChangeDisplayMode(const DisplayMode* mode) {
  std::string args = mode ? std::to_string(mode->width) + "x" + std::to_string(mode->height) +
                                "x" + std::to_string(mode->bitsPerPixel)
                          : "restore";
  if (Log("ChangeDisplayMode", args)) return false;
  S().fullscreenMode = mode != nullptr;
  return true;
}

// ---- Device context, pixel format, GL context --------------------------------

DcHandle GetDeviceContext(WindowHandle window) {
  if (Log("GetDeviceContext", "window=" + std::to_string(window))) return 0;
  if (!S().windows.count(window)) return Refuse("no such window");
  // A window has one dc at a time: asking again before releasing returns the same handle, so
  // LiveDeviceContexts does not grow, and a single ReleaseDeviceContext ends it however often it
  // was fetched.
  for (const auto& d : S().dcs)
    if (d.second.window == window) return d.first;
  DcHandle h = NewHandle();
  S().dcs[h] = {window, 0, StockFont(), kMapModeText};
  return h;
}

bool ReleaseDeviceContext(WindowHandle window, DcHandle dc) {
  if (Log("ReleaseDeviceContext", "window=" + std::to_string(window) + " dc=" + std::to_string(dc)))
    return false;
  auto it = S().dcs.find(dc);
  if (it == S().dcs.end() || it->second.window != window) return Refuse("no such device context");
  S().dcs.erase(it);
  return true;
}

int ChoosePixelFormat(DcHandle dc, const PixelFormat& wanted) {
  if (Log("ChoosePixelFormat", "dc=" + std::to_string(dc) + " colour=" +
                                   std::to_string(wanted.colourBits) +
                                   " depth=" + std::to_string(wanted.depthBits)))
    return 0;
  if (!S().dcs.count(dc)) return Refuse("no such device context");
  if (!wanted.supportOpenGl || !wanted.rgba) return Refuse("no such pixel format");
  return 1;
}

bool SetPixelFormat(DcHandle dc, int format, const PixelFormat& wanted) {
  if (Log("SetPixelFormat", "dc=" + std::to_string(dc) + " format=" + std::to_string(format) +
                                " depth=" + std::to_string(wanted.depthBits)))
    return false;
  auto it = S().dcs.find(dc);
  if (it == S().dcs.end() || format != 1) return Refuse("no such device context or format");
  it->second.format = format;
  return true;
}

bool DescribePixelFormat(DcHandle dc, PixelFormat& granted) {
  if (Log("DescribePixelFormat", "dc=" + std::to_string(dc))) return false;
  auto it = S().dcs.find(dc);
  if (it == S().dcs.end() || !it->second.format) return Refuse("no pixel format set");
  granted = PixelFormat{};
  return true;
}

GlContextHandle CreateGlContext(DcHandle dc) {
  if (Log("CreateGlContext", "dc=" + std::to_string(dc))) return 0;
  auto it = S().dcs.find(dc);
  if (it == S().dcs.end() || !it->second.format) return Refuse("no pixel format set");
  GlContextHandle h = NewHandle();
  // The dc is noted by number only. Nothing ties the two lifetimes together, so a context stays in
  // the table after its dc or window has gone, until DeleteGlContext.
  S().contexts[h] = dc;
  return h;
}

bool MakeCurrent(DcHandle dc, GlContextHandle context) {
  if (Log("MakeCurrent", "dc=" + std::to_string(dc) + " context=" + std::to_string(context)))
    return false;
  // Both must be 0 to release. With just one of them 0 the call goes on to the check below and is
  // refused, as no handle handed out is 0.
  if (!dc && !context) {
    S().current = 0;
    return true;
  }
  if (!S().dcs.count(dc) || !S().contexts.count(context)) return Refuse("no such context");
  S().current = context;
  return true;
}

bool DeleteGlContext(GlContextHandle context) {
  if (Log("DeleteGlContext", "context=" + std::to_string(context))) return false;
  if (!S().contexts.erase(context)) return Refuse("no such context");
  // Keeps current from naming a deleted context, so ContextCurrent turns false without a
  // MakeCurrent(0, 0).
  if (S().current == context) S().current = 0;
  return true;
}

bool SwapBuffers(DcHandle dc) {
  if (Log("SwapBuffers", "dc=" + std::to_string(dc))) return false;
  if (!S().dcs.count(dc)) return Refuse("no such device context");
  // Counted only after the checks, so a failed swap neither raises the count nor runs the hook.
  int swaps = ++S().swaps;
  if (S().swapHook) {
    auto hook = S().swapHook;  // the hook may replace itself
    hook(swaps);
  }
  return true;
}

// ---- Message queue ----------------------------------------------------------

bool PeekMessage(Message& out) {
  State& s = S();
  if (!s.queue.empty()) {
    out = s.queue.front();
    s.queue.pop_front();
    // Handles only grow, so the last key of the ordered map is the newest window. With no window
    // alive the handle stays 0, and DispatchMessage then reaches no procedure.
    if (!out.window && !s.windows.empty()) out.window = s.windows.rbegin()->first;
    // Only messages actually taken are logged, so a loop polling an empty queue does not fill the
    // log. The entry is added directly and not through Log, so no planned failure applies.
    s.calls.push_back({"PeekMessage", "message=" + std::to_string(static_cast<unsigned>(out.message))});
    return true;
  }
  // As on the desktop the game was designed for, the quit message comes
  // only once nothing else waits.
  if (s.quit) {
    // Cleared on delivery, so one PostQuitMessage yields one Quit, and QuitPosted is false again
    // afterwards.
    s.quit = false;
    out = Message{0, Msg::Quit, static_cast<WParam>(s.quitCode), 0};
    s.calls.push_back({"PeekMessage", "message=quit"});
    return true;
  }
  return false;
}

bool TranslateMessage(const Message& msg) {
  return msg.message == Msg::KeyDown || msg.message == Msg::KeyUp ||
         msg.message == Msg::SysKeyDown || msg.message == Msg::SysKeyUp;
}

LResult DispatchMessage(const Message& msg) {
  return Send(msg.window, msg.message, msg.wParam, msg.lParam);
}

void PostQuitMessage(int exitCode) {
  Log("PostQuitMessage", std::to_string(exitCode));
  // A flag and not a queue entry, which lets PeekMessage hold Quit back behind messages added
  // later. A second post before delivery only replaces the exit code.
  S().quit = true;
  S().quitCode = exitCode;
}

LResult DefWindowProc(WindowHandle window, Msg message, WParam wParam, LParam lParam) {
  Log("DefWindowProc", "message=" + std::to_string(static_cast<unsigned>(message)) +
                           " wParam=" + std::to_string(wParam));
  // Alt+F4 goes in steps, each through the window's own procedure: SysKeyDown becomes SysCommand
  // with kScClose, that becomes Close, and Close destroys the window. The procedure can stop it at
  // any step by not passing the message on to here. F4 without kKeyAltHeld does nothing.
  if (message == Msg::SysKeyDown && wParam == VK_F4 && (lParam & kKeyAltHeld))
    return Send(window, Msg::SysCommand, kScClose, 0);
  if (message == Msg::SysCommand && wParam == kScClose) return Send(window, Msg::Close, 0, 0);
  if (message == Msg::Close) DestroyWindow(window);
  return 0;
}

// ---- Message boxes ----------------------------------------------------------

BoxResult MessageBox(const char* text, const char* caption, unsigned flags) {
  S().boxes.push_back({text ? text : "", caption ? caption : "", flags});
  Log("MessageBox", caption ? caption : "");
  if ((flags & 0xF) == kBoxYesNo) return S().answer;
  return BoxResult::Ok;
}

// ---- Device metrics and glyphs ------------------------------------------------

int GetMapMode(DcHandle dc) {
  if (Log("GetMapMode", "dc=" + std::to_string(dc))) return 0;
  auto it = S().dcs.find(dc);
  return it == S().dcs.end() ? 0 : it->second.mapMode;
}

int SetMapMode(DcHandle dc, int mode) {
  if (Log("SetMapMode", "dc=" + std::to_string(dc) + " mode=" + std::to_string(mode))) return 0;
  auto it = S().dcs.find(dc);
  if (it == S().dcs.end() || mode != kMapModeText) return 0;
  int old = it->second.mapMode;
  it->second.mapMode = mode;
  return old;
}

int GetDesktopLogPixelsY() {
  Log("GetDesktopLogPixelsY");
  // Log is called only for its entry: the dpi comes back even when a failure was planned, while
  // GetLogPixelsY returns 0 in that case.
  return S().desktopDpi;
}

int GetLogPixelsY(DcHandle dc) {
  if (Log("GetLogPixelsY", "dc=" + std::to_string(dc))) return 0;
  return S().dcs.count(dc) ? S().desktopDpi : 0;
}

FontHandle CreateFont(int height, int weight, const char* face) {
  std::string name = face ? face : "";
  if (Log("CreateFont", "height=" + std::to_string(height) + " weight=" + std::to_string(weight) +
                            " face=" + name))
    return 0;
  FontHandle h = NewHandle();
  S().fonts[h] = {height, weight, name};
  return h;
}

FontHandle SelectFont(DcHandle dc, FontHandle font) {
  if (Log("SelectFont", "dc=" + std::to_string(dc) + " font=" + std::to_string(font))) return 0;
  auto it = S().dcs.find(dc);
  if (it == S().dcs.end() || !S().fonts.count(font)) return 0;
  FontHandle old = it->second.font;
  it->second.font = font;
  // Callers select this one back before deleting their own font, as DeleteFont refuses a font that
  // a dc still holds.
  return old;
}

bool DeleteFont(FontHandle font) {
  if (Log("DeleteFont", "font=" + std::to_string(font))) return false;
  if (font == S().stockFont) return false;
  for (const auto& d : S().dcs)
    if (d.second.font == font) return false;  // still selected somewhere
  return S().fonts.erase(font) > 0;
}

bool UseFontBitmaps(DcHandle dc, unsigned first, unsigned count, unsigned listBase) {
  if (Log("UseFontBitmaps", "dc=" + std::to_string(dc) + " first=" + std::to_string(first) +
                                " count=" + std::to_string(count) +
                                " base=" + std::to_string(listBase)))
    return false;
  auto it = S().dcs.find(dc);
  if (it == S().dcs.end()) return false;
  auto font = S().fonts.find(it->second.font);
  if (font == S().fonts.end()) return false;
  const Font& f = font->second;
  // A height of -24 gives 24 pixels, 24 gives 24 too, and 0 gives the default of 16: character
  // height and cell height are not told apart here.
  int pixels = f.height < 0 ? -f.height : (f.height ? f.height : 16);
  return BuildGlyphLists(f.face.c_str(), pixels, f.weight, first, count, listBase, nullptr,
                         GlyphForm::Quads);
}

}  // namespace plat
