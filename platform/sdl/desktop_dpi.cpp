// The desktop's logical dpi: what it asks text to be drawn at, read from
// the X resource Xft.dpi as every Xft client reads it. SDL only reports the
// panel's physical density, which a desktop that scales nothing ignores: a
// 200 dpi laptop panel left at 96 must keep 14-point text at 19 pixels.
#include "platform/common/backend.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/sdl/output_scale.h"
#include "platform/sdl/video_start.h"
// After our own headers: Xlib defines macros (None, Bool) that they use.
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
  // Xft.dpi is X's. On Wayland the output's scale says how large text is
  // to be (and Xft.dpi, which desktops set for X clients, would count the
  // scale a second time); there and elsewhere an X connection would only
  // wake (or wait for) an X server the game does not use.
  if (sdl::OnWayland()) return static_cast<int>(std::lround(kStandardDpi * sdl::OutputScale()));
  if (!sdl::OnX11()) return kStandardDpi;
  // Read already, as video started, for the first window; later ones (F1)
  // ask the desktop again.
  std::string resources;
  if (sdl::TakeFirstXResources(&resources)) {
    const int dpi = DpiFromResources(resources.c_str());
    return dpi ? dpi : kStandardDpi;
  }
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
