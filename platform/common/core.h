// The platform core: the records behind the handles, the class registry,
// the message queue and the failure reason, which both backends keep alike.
// The core implements the entry points of platform.h and calls the backend
// (backend.h) only for what the backend does in its own way. This header
// is for the backends; nothing outside platform/ includes it.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/common/handle_table.h"
#include "platform/platform.h"

namespace plat {

// The one instance handle the layer knows: this program's.
constexpr InstanceHandle kInstance = 0x400000;
// The one pixel format ChoosePixelFormat offers.
constexpr int kOfferedPixelFormat = 1;

struct WindowRec {
  std::string className;
  std::string title;
  unsigned style = 0;
  int x = 0, y = 0;
  int width = 0, height = 0;        // the client area asked for
  int minWidth = 0, minHeight = 0;  // 0: no minimum asked for
  WindowProc proc = nullptr;
};

// A window's one device context: asked for again, it is the same one.
struct DcRec {
  WindowHandle window = 0;
  int format = 0;        // 0 until SetPixelFormat
  FontHandle font = 0;
  int mapMode = kMapModeText;
};

struct ContextRec {
  WindowHandle window = 0;  // 0 once the window is gone: the context can only be deleted
};

// A font is a face, a height (negative: character height, positive: cell
// height, 0: kDefaultFontPixels) and a weight; its glyphs are made only
// when lists are asked for.
struct FontRec {
  int height = 0;
  int weight = 0;
  std::string face;
  int spacedAs = 0;  // CreateFont's: the character height whose spacing the glyphs keep
};
constexpr int kDefaultFontPixels = 16;
// The font a new device context has selected until another is.
FontHandle StockFont();

struct Core {
  std::map<std::string, WindowClass> classes;
  HandleTable<WindowRec> windows;
  HandleTable<DcRec> dcs;
  HandleTable<ContextRec> contexts;
  HandleTable<FontRec> fonts;
  FontHandle stockFont = 0;
  int cursorCounter = 0;
  std::deque<Message> posted;
  bool quitPosted = false;
  int quitCode = 0;
  std::string failure;  // FailureReason()
  int desktopDpi = 0;    // the last reading of GetDesktopLogPixelsY, 0 before one
  // By first list: how far each glyph list made there moves the raster
  // position, as the lists are now (GetListAdvances).
  std::map<unsigned, std::vector<float>> listAdvances;
};

Core& TheCore();
// Forgets every class, handle, message and failure; handle numbers go on
// counting, so none from before is ever valid again.
void ResetCore();

// Records why a call failed and returns false, so that a failure reads
// `return Fail(...)`.
bool Fail(const std::string& reason);

// The advances of glyph lists just made (or made again) at listBase.
void KeepListAdvances(unsigned listBase, const float* advances, unsigned count);

WindowRec* FindWindow(WindowHandle window);
DcRec* FindDc(DcHandle dc);
ContextRec* FindContext(GlContextHandle context);

// Calls the window's procedure now; 0 for a window that is not ours.
LResult Send(WindowHandle window, Msg message, WParam wParam, LParam lParam);
// Appends to the queue PeekMessage takes from. A message for window 0 goes
// to whichever window is newest when it is taken.
void Post(const Message& message);
bool MessageWaiting();

}  // namespace plat
