/*
 * Works over two kinds of X connection. The root window's resources and the keyboard group are set
 * through a short-lived one to the default display, while size hints, event display and request
 * count come from the window's own, held by SDL. The functions that take a window give up unless
 * it is on X11.
 */
#include "x_desktop.h"

#include <SDL2/SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <deque>

bool SetDesktopResources(const char* resources) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  if (resources)
    XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources),
                    static_cast<int>(std::strlen(resources)));
  else
    XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
  // Waits until the server has handled the change, so a client that connects afterwards finds it
  // in place.
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

bool MinimumSizeHint(SDL_Window* window, int* width, int* height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(info.info.x11.display, info.info.x11.window, &hints, &supplied) ||
      !(hints.flags & PMinSize))
    return false;
  *width = hints.min_width;
  *height = hints.min_height;
  return true;
}

bool PushServerEvent(SDL_Window* window, ServerEvent kind, unsigned keycode, unsigned group) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // SDL's event holds a pointer to the message: each stays for the run.
  static std::deque<SDL_SysWMmsg> messages;
  // Growing a deque at its end moves no earlier element, so pointers in events still queued stay
  // valid.
  SDL_SysWMmsg& msg = messages.emplace_back();
  SDL_VERSION(&msg.version);
  msg.subsystem = SDL_SYSWM_X11;
  XEvent& x = msg.msg.x11.event;
  x = XEvent{};
  if (kind == ServerEvent::kOther) {
    x.xproperty.type = PropertyNotify;
    x.xproperty.display = info.info.x11.display;
    x.xproperty.window = info.info.x11.window;
  } else {
    x.xkey.type = kind == ServerEvent::kKeyPress ? KeyPress : KeyRelease;
    x.xkey.display = info.info.x11.display;
    x.xkey.window = info.info.x11.window;
    x.xkey.keycode = keycode;
    // The group sits in bits 13 and 14 of the state: group 2 gives 0x4000, and 5 is masked to 1.
    x.xkey.state = (group & 3u) << 13;
    x.xkey.same_screen = True;
  }
  SDL_Event e{};
  e.type = SDL_SYSWMEVENT;
  e.syswm.msg = &msg;
  // SDL returns 0 when an event filter drops the event and a negative value on error; both give
  // false.
  return SDL_PushEvent(&e) == 1;
}

bool LockKeyboardGroup(unsigned group) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const bool locked = XkbLockGroup(display, XkbUseCoreKbd, group & 3u);
  XSync(display, False);
  XCloseDisplay(display);
  return locked;
}

unsigned long RequestsSent(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  // Request serials start at 1, so a next serial of 58 means 57 sent.
  return XNextRequest(info.info.x11.display) - 1;
}
