// The core's records, its handle numbers and the failure reason.
#include "platform/common/core.h"

#include <sstream>

#include "platform/common/backend.h"

namespace plat {

namespace {
std::uintptr_t g_nextHandle = 0x100;
}  // namespace

// Counts up from 0x100, so the first handles are 0x100 and 0x101, and 0 stays free to mean none.
std::uintptr_t NewHandle() { return g_nextHandle++; }

Core& TheCore() {
  static Core core;
  return core;
}

// Assigns over the one instance, so references from TheCore() stay good while pointers to its
// records do not. The handle counter lies outside Core and keeps its value.
void ResetCore() { TheCore() = Core{}; }

bool Fail(const std::string& reason) {
  TheCore().failure = reason;
  return false;
}

// Points into the stored string, so copy the text before another Fail or ResetCore replaces it.
const char* FailureReason() { return TheCore().failure.c_str(); }

std::string Hex(std::uintptr_t value) {
  std::ostringstream o;
  o << "0x" << std::hex << value;
  return o.str();
}

WindowRec* FindWindow(WindowHandle window) { return TheCore().windows.Find(window); }
DcRec* FindDc(DcHandle dc) { return TheCore().dcs.Find(dc); }
ContextRec* FindContext(GlContextHandle context) { return TheCore().contexts.Find(context); }

LResult Send(WindowHandle window, Msg message, WParam wParam, LParam lParam) {
  WindowRec* w = FindWindow(window);
  if (!w || !w->proc) return 0;
  WindowProc proc = w->proc;  // the record may go while the procedure runs
  return proc(window, message, wParam, lParam);
}

}  // namespace plat
