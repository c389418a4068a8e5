// What a window manager publishes on the X server: that it runs, the
// desktop's usable area, and the frame it puts round a window.
#pragma once

#include <X11/Xlib.h>

namespace plat::sdl {

// True while a window manager runs on the display: the window that the
// root window's _NET_SUPPORTING_WM_CHECK names exists and names itself, as
// a running manager keeps it. A manager that has exited (or been killed)
// leaves the root's property behind, naming a window that has gone with
// it: nobody then acts on requests made to a manager.
bool WindowManagerRuns(Display* display);

// The usable area of the first desktop (_NET_WORKAREA): left, top, width,
// height. False where no window manager publishes one.
bool PublishedWorkArea(Display* display, long area[4]);

// The frame round the window (_NET_FRAME_EXTENTS): left, right, top,
// bottom. False while it has none.
bool PublishedFrame(Display* display, Window window, long frame[4]);

}  // namespace plat::sdl
