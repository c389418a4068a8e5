#include "platform/sdl/x11_window_manager.h"

#include <X11/Xatom.h>

#include "platform/sdl/x11_access.h"

namespace plat::sdl {
namespace {

// The first `count` 32-bit items of the window's property of that type;
// false unless it has as many.
bool ReadItems(Display* display, Window w, const char* name, Atom type, long* items, unsigned long count) {
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return false;
  Atom got = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, w, property, 0, static_cast<long>(count), False, type, &got, &format,
                         &n, &after, &data) == Success &&
      data && got == type && format == 32 && n == count) {
    const long* v = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < count; ++i) items[i] = v[i];
    found = true;
  }
  if (data) XFree(data);
  return found;
}

// The window a window's _NET_SUPPORTING_WM_CHECK names; 0 when it has none.
Window CheckWindowOf(Display* display, Window w) {
  long named = 0;
  return ReadItems(display, w, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &named, 1) ? static_cast<Window>(named)
                                                                                 : 0;
}

}  // namespace

bool WindowManagerRuns(Display* display) {
  if (!display) return false;
  const Window named = CheckWindowOf(display, DefaultRootWindow(display));
  if (!named) return false;
  // Asking a window that is gone is an error: one to be expected here, and
  // only here (what was asked before is answered first).
  XSync(display, False);
  ExpectedXErrors expected(display);
  return CheckWindowOf(display, named) == named;
}

bool PublishedWorkArea(Display* display, long area[4]) {
  return display && ReadItems(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL, area, 4) &&
         area[2] > 0 && area[3] > 0;
}

bool PublishedFrame(Display* display, Window window, long frame[4]) {
  return display && ReadItems(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, frame, 4);
}

}  // namespace plat::sdl
