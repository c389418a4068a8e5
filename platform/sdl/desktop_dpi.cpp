// The desktop's logical dpi: what it asks text to be drawn at, read from
// the X resource Xft.dpi as every Xft client reads it. SDL only reports the
// panel's physical density, which a desktop that scales nothing ignores: a
// 200 dpi laptop panel left at 96 must keep 14-point text at 19 pixels.
#include "platform/common/backend.h"

#include <cmath>
#include <cstdlib>

// After our own header: Xlib defines macros (None, Bool) that it also uses.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace plat {
namespace {

constexpr int kStandardDpi = 96;
// Beyond ten times the standard no screen is meant: a slip in the
// resources, which would ask for windows larger than X can make.
constexpr double kLargestDpi = 10.0 * kStandardDpi;

// The resource as Xft looks it up ("Xft.dpi", class "Xft.Dpi"), so wildcard
// entries count as they do for the desktop's other programs. 0 when unset
// or not a number in range.
int DpiFromResources(const char* resources) {
  if (!resources) return 0;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(resources);
  if (!db) return 0;
  char* type = nullptr;
  XrmValue value{};
  int dpi = 0;
  if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    char* end = nullptr;
    const double read = std::strtod(value.addr, &end);
    if (end != value.addr && std::isfinite(read) && read >= 1.0 && read <= kLargestDpi)
      dpi = static_cast<int>(std::lround(read));
  }
  XrmDestroyDatabase(db);
  return dpi;
}

}  // namespace

int backend::DesktopDpi() {
  // A connection of our own: SDL keeps its display to itself until a
  // window exists, and the size of that window depends on this answer.
  // The resources are the root window's, read when the display is opened.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return kStandardDpi;
  const int dpi = DpiFromResources(XResourceManagerString(display));
  XCloseDisplay(display);
  return dpi ? dpi : kStandardDpi;
}

}  // namespace plat
