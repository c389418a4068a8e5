// The question box gets the keyboard: found among the X server's windows
// by its caption, and given the focus (or, while a window manager runs,
// activated through it).
#include <cstdlib>

#include "platform/sdl/message_box.h"
#include "platform/sdl/video_start.h"
// After our own headers: Xlib's macros (None, Status) would clash with them.
#include "platform/sdl/x11_access.h"
#include "platform/sdl/x11_window_manager.h"

namespace plat::sdl {
namespace {

constexpr int kMaxTries = 500;  // at 10 ms: 5 s

}  // namespace

BoxFocus::BoxFocus(const char* caption) : m_caption(caption) {
  // Only a box on the X server the game runs on can be looked for there.
  const char* name = std::getenv("DISPLAY");
  if (name && *name && OnX11()) m_display = XOpenDisplay(nullptr);
}

BoxFocus::~BoxFocus() {
  if (m_display) XCloseDisplay(m_display);
}

void BoxFocus::Try() {
  if (!m_display || m_done) return;
  if (++m_tries > kMaxTries) {
    m_done = true;
    return;
  }
  // Windows may go while they are looked at.
  ExpectedXErrors expected(m_display);
  const Window root = DefaultRootWindow(m_display);
  const Window box = Find(root, 0);
  if (box) {
    // A manager that has gone would never pass the request on.
    if (WindowManagerRuns(m_display)) {
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = box;
      e.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
      e.xclient.format = 32;
      e.xclient.data.l[0] = 2;  // a pager's request: the user's own choice
      e.xclient.data.l[1] = CurrentTime;
      XSendEvent(m_display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
      XRaiseWindow(m_display, box);
      XSetInputFocus(m_display, box, RevertToPointerRoot, CurrentTime);
    }
    m_done = true;
  }
}

bool BoxFocus::Named(Window w) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
  bool same = false;
  if (XGetWindowProperty(m_display, w, netName, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 8)
    same = m_caption == std::string(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return same;
}

Window BoxFocus::Find(Window parent, int depth) {
  Window rootReturn = 0, parentReturn = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(m_display, parent, &rootReturn, &parentReturn, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = count; i-- > 0 && !found;) {  // topmost first
    XWindowAttributes a{};
    if (!XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable) continue;
    if (Named(children[i]))
      found = children[i];
    else if (depth < 2)
      found = Find(children[i], depth + 1);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace plat::sdl
