// The monitors as the X server has them now. SDL 2.26 reads each
// monitor's place and mode once, when video starts, and keeps them: after
// a mode change (xrandr, a desktop's display settings) it goes on telling
// the old ones, sizes its fullscreen windows by them and gives the old
// mode back when one ends. RandR, asked on SDL's own connection, tells
// them as they are; its change events come through SDL's queue like any
// other X event.
#include "platform/sdl/sdl_internal.h"
// After our own headers: Xlib's macros (None, Status) would clash with them.
#include <SDL2/SDL_syswm.h>

#include "platform/sdl/x11_access.h"
#include "platform/sdl/x11_window_manager.h"
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace plat::sdl {
namespace {

// SDL's connection, once one of our windows has shown it; the events asked
// for on it come back through SDL's queue.
Display* g_display = nullptr;
int g_randrEvents = -1;  // RandR's first event code on it; -1 without RandR

// The refresh rate of a mode, in whole hertz as SDL rounds it; 0 unknown.
int HertzOf(const XRRModeInfo& mode) {
  double lines = mode.vTotal;
  if (mode.modeFlags & RR_DoubleScan) lines *= 2;
  if (mode.modeFlags & RR_Interlace) lines /= 2;
  if (mode.hTotal == 0 || lines <= 0) return 0;
  return static_cast<int>(static_cast<double>(mode.dotClock) / (mode.hTotal * lines) + 0.5);
}

}  // namespace

void WatchServerMonitors(SDL_Window* window) {
  Display* display = nullptr;
  if (!X11WindowOf(window, &display) || display == g_display) return;
  g_display = display;
  int errors = 0;
  if (!XRRQueryExtension(g_display, &g_randrEvents, &errors)) {
    g_randrEvents = -1;
    return;
  }
  // SDL asks for output changes (monitors coming and going) on the root
  // window; a selection replaces the one before, so SDL's stays in it.
  XRRSelectInput(g_display, DefaultRootWindow(g_display),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

void ForgetServerMonitors() {
  g_display = nullptr;
  g_randrEvents = -1;
}

bool ServerMonitors(std::vector<ServerMonitor>* out) {
  if (!g_display || g_randrEvents < 0) return false;
  XRRScreenResources* res = XRRGetScreenResourcesCurrent(g_display, DefaultRootWindow(g_display));
  if (!res) return false;
  out->clear();
  for (int i = 0; i < res->ncrtc; ++i) {
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(g_display, res, res->crtcs[i]);
    if (!crtc) continue;
    if (crtc->mode != 0 && crtc->noutput > 0 && crtc->width > 0 && crtc->height > 0) {
      ServerMonitor m;
      m.bounds = {crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height)};
      m.crtc = res->crtcs[i];
      m.mode = crtc->mode;
      for (int k = 0; k < res->nmode; ++k)
        if (res->modes[k].id == crtc->mode) m.refresh = HertzOf(res->modes[k]);
      // Two outputs showing one picture are one monitor.
      bool seen = false;
      for (const ServerMonitor& o : *out) seen = seen || SDL_RectEquals(&o.bounds, &m.bounds);
      if (!seen) out->push_back(m);
    }
    XRRFreeCrtcInfo(crtc);
  }
  XRRFreeScreenResources(res);
  return !out->empty();
}

bool ServerWorkArea(SDL_Rect* area) {
  long v[4] = {};
  if (!PublishedWorkArea(g_display, v)) return false;
  *area = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
  return true;
}

bool ServerHasWindowManager() { return WindowManagerRuns(g_display); }

bool NoteMonitorEvent(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11 || g_randrEvents < 0) return false;
  XEvent event = msg->msg.x11.event;
  if (event.xany.display != g_display) return false;
  if (event.type == g_randrEvents + RRScreenChangeNotify) {
    // Keeps what Xlib knows of the screen's size in step.
    XRRUpdateConfiguration(&event);
    return true;
  }
  return event.type == g_randrEvents + RRNotify;
}

bool ServerModeAt(const SDL_Rect& bounds, ServerMode* mode) {
  std::vector<ServerMonitor> monitors;
  if (!ServerMonitors(&monitors)) return false;
  for (const ServerMonitor& m : monitors) {
    if (m.bounds.x == bounds.x && m.bounds.y == bounds.y) {
      mode->crtc = m.crtc;
      mode->mode = m.mode;
      return true;
    }
  }
  return false;
}

void SetServerMode(const ServerMode& mode) {
  if (!g_display || g_randrEvents < 0 || !mode.crtc) return;
  XRRScreenResources* res = XRRGetScreenResourcesCurrent(g_display, DefaultRootWindow(g_display));
  if (!res) return;
  XRRCrtcInfo* crtc = XRRGetCrtcInfo(g_display, res, mode.crtc);
  if (crtc && crtc->mode != mode.mode && crtc->noutput > 0) {
    // A mode that no longer fits the screen is refused; the error is no
    // reason to end the game.
    ExpectedXErrors expected(g_display);
    XRRSetCrtcConfig(g_display, res, mode.crtc, CurrentTime, crtc->x, crtc->y, mode.mode,
                     crtc->rotation, crtc->outputs, crtc->noutput);
  }
  if (crtc) XRRFreeCrtcInfo(crtc);
  XRRFreeScreenResources(res);
}

void PlaceServerWindow(SDL_Window* window, const SDL_Rect& bounds) {
  Display* display = nullptr;
  Window w = 0;
  if (!X11WindowOf(window, &display, &w)) return;
  XWindowAttributes a{};
  Window child = 0;
  int x = 0, y = 0;
  if (!XGetWindowAttributes(display, w, &a) ||
      !XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &x, &y, &child))
    return;
  if (x == bounds.x && y == bounds.y && a.width == bounds.w && a.height == bounds.h) return;
  XMoveResizeWindow(display, w, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                    static_cast<unsigned>(bounds.h));
  XFlush(display);
}

}  // namespace plat::sdl
