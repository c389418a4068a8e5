// The recording backend: every call is logged, any one can be made to fail,
// and in place of a window system there is nothing: no window and no GL
// context is made, while the core checks the handles as for real and the
// synchronous messages of ShowWindow and DestroyWindow reach the window
// procedure from inside those calls.
#include "platform/record/recorder.h"

#include <map>

#include "platform/common/backend.h"
#include "platform/common/core.h"
#include "platform/common/glyph_builder.h"

namespace plat {
namespace {

// One failure planned by FailCall. The countdown drops at each call of the name and the failure
// strikes when it reaches 0; spent entries stay in the list and go negative, so each strikes once.
// Planned with 2: the next call leaves 1 and passes, the one after reaches 0 and fails, the third
// leaves -1 and passes.
struct Planned {
  int countdown;
  std::string reason;
};

struct State {
  std::vector<rec::Call> calls;
  std::vector<rec::Box> boxes;
  std::map<std::string, std::vector<Planned>> planned;  // by call name
  BoxResult answer = BoxResult::Yes;
  GlContextHandle current = 0;
  bool fullscreenMode = false;
  int swaps = 0;
  std::function<void(int)> swapHook;
  int waits = 0;
  std::function<void(int)> waitHook;
  int desktopDpi = 96;
  int screenWidth = 3840, screenHeight = 2160;
  Rect workArea{0, 0, 3840, 2160};
  FontFile fontFile;
};

// Built on first use, so it is ready even for a call made while other statics are being
// initialised.
State& S() {
  static State s;
  return s;
}

// Logs the call and says whether a planned failure hits it.
bool Log(const char* name, const std::string& args) {
  State& s = S();
  // Logged before the plans are looked at, so a call that fails still shows in Calls and
  // CountCalls.
  s.calls.push_back({name, args});
  auto it = s.planned.find(name);
  if (it == s.planned.end()) return false;
  bool fail = false;
  // No early exit after a hit: every plan must see every call, or the later ones would fall
  // behind. With 1 and 3 planned together, the first and third calls fail.
  for (Planned& p : it->second)
    if (--p.countdown == 0) {
      fail = true;
      Fail(p.reason.empty() ? std::string(name) + " failed as planned" : p.reason);
    }
  return fail;
}

}  // namespace

// ---- Test-facing API --------------------------------------------------------

namespace rec {
// Assigns over the one State, so references handed out by Calls and Boxes stay bound and now see
// empty lists; references to their elements do not survive.
void Reset() {
  S() = State{};
  ResetCore();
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
// An nth of 0 or less never strikes, as the countdown is lowered before it is compared with 0.
void FailCall(const std::string& name, int nth, const std::string& reason) {
  S().planned[name].push_back({nth, reason});
}
void AnswerQuestion(BoxResult answer) { S().answer = answer; }
void QueueMessage(Msg message, WParam wParam, LParam lParam, WindowHandle window) {
  Post({window, message, wParam, lParam});
}
void SetSwapHook(std::function<void(int)> hook) { S().swapHook = std::move(hook); }
void SetWaitHook(std::function<void(int)> hook) { S().waitHook = std::move(hook); }
void SetDesktopDpi(int dpi) { S().desktopDpi = dpi; }
void SetScreen(int width, int height, const Rect& workArea) {
  S().screenWidth = width;
  S().screenHeight = height;
  S().workArea = workArea;
}
void UseFontFile(const std::string& path, int index) { S().fontFile = FontFile{path, index}; }
bool MinimumClientSize(WindowHandle window, int* width, int* height) {
  const WindowRec* w = FindWindow(window);
  // A minWidth of 0 stands for no minimum; width and height are then left untouched.
  if (!w || !w->minWidth) return false;
  *width = w->minWidth;
  *height = w->minHeight;
  return true;
}
int LiveWindows() { return static_cast<int>(TheCore().windows.Size()); }
int LiveDeviceContexts() { return static_cast<int>(TheCore().dcs.Size()); }
int LiveGlContexts() { return static_cast<int>(TheCore().contexts.Size()); }
int LiveFonts() {
  // The core's stock font sits in the same table but was not created by the caller, so it is taken
  // off.
  return static_cast<int>(TheCore().fonts.Size()) - (TheCore().stockFont ? 1 : 0);
}
bool ClassRegistered(const std::string& className) { return TheCore().classes.count(className) > 0; }
bool ContextCurrent() { return S().current != 0; }
bool FullscreenModeActive() { return S().fullscreenMode; }
bool QuitPosted() { return TheCore().quitPosted; }
int CursorCounter() { return TheCore().cursorCounter; }
}  // namespace rec

// ---- What the core asks of a backend -------------------------------------------

namespace backend {

bool Refuses(const char* call, const CallArgs& args) { return Log(call, args()); }
// The answer of Log is dropped: a failure planned for a call noted here uses up its countdown and
// sets the reason, yet the call goes on.
void Notes(const char* call, const CallArgs& args) { Log(call, args()); }

bool StartVideo() { return true; }

bool MakeWindow(WindowHandle, const WindowRec&) { return true; }
void SetMinimumSize(WindowHandle, int, int) {}
void DropWindow(WindowHandle) {}
// The size pointers are left alone here and in SizeWindow, so the caller's own numbers stand.
void ShowWindow(WindowHandle, int*, int*) {}
bool SizeWindow(WindowHandle, int*, int*) { return true; }
void RaiseWindow(WindowHandle) {}
WindowHandle FocusWindow(WindowHandle window) { return window; }
void ShowCursor(bool) {}

bool ChangeDisplayMode(const DisplayMode* mode) {
  S().fullscreenMode = mode != nullptr;
  return true;
}

bool UseDesktopDisplayMode(DisplayMode* desktop) {
  desktop->width = S().screenWidth;
  desktop->height = S().screenHeight;
  desktop->bitsPerPixel = 32;
  // Stays set until ChangeDisplayMode is given nullptr, or Reset.
  S().fullscreenMode = true;
  return true;
}

bool WorkArea(Rect* area) {
  *area = S().workArea;
  return true;
}

bool SetPixelFormat(WindowHandle, const PixelFormat&) { return true; }
bool CreateGlContext(GlContextHandle, WindowHandle) { return true; }

bool MakeCurrent(GlContextHandle context, WindowHandle) {
  S().current = context;
  return true;
}

void ReleaseCurrent() { S().current = 0; }

void DeleteGlContext(GlContextHandle context) {
  // Deleting a context that is not current leaves the current one in place.
  if (S().current == context) S().current = 0;
}

void SwapBuffers(WindowHandle) {
  // Raised before the hook runs, so the first swap passes 1; swaps without a hook count too.
  const int swaps = ++S().swaps;
  if (S().swapHook) {
    auto hook = S().swapHook;  // the hook may replace itself
    hook(swaps);
  }
}

void PollEvents() {}

bool WaitEvents() {
  // Unlike swaps, waits without a hook are not counted.
  if (!S().waitHook) return false;
  const int waits = ++S().waits;
  auto hook = S().waitHook;  // the hook may replace itself
  hook(waits);
  return true;
}

int DesktopDpi() { return S().desktopDpi; }

bool BuildGlyphs(const FontRec& font, int pixels, unsigned first, unsigned count,
                 unsigned listBase, float* advances) {
  // With a font file set, the font's face and weight play no part; only its spacedAs is used.
  if (!S().fontFile.path.empty()) {
    std::string error;
    if (CompileGlyphLists(S().fontFile, pixels, first, count, listBase, GlyphForm::Quads, &error,
                          advances, font.spacedAs))
      return true;
    Fail(error);
    return false;
  }
  return BuildGlyphLists(font.face.c_str(), pixels, font.weight, first, count, listBase, nullptr,
                         GlyphForm::Quads, advances, font.spacedAs);
}

}  // namespace backend

// ---- Message boxes ----------------------------------------------------------

BoxResult MessageBox(const char* text, const char* caption, unsigned flags) {
  S().boxes.push_back({text ? text : "", caption ? caption : "", flags});
  // A planned failure does not change the answer, since the result is ignored.
  Log("MessageBox", caption ? caption : "");
  // The low four bits hold the buttons, the icon lies above them: a question with the exclamation
  // icon is 0x34, and masking leaves 0x4.
  if ((flags & 0xF) == kBoxYesNo) return S().answer;
  return BoxResult::Ok;
}

}  // namespace plat
