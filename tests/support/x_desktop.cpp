#include "x_desktop.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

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
