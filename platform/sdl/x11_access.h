// Our SDL windows as the X server knows them, on SDL's own connection, and
// the X errors that are answers rather than faults.
#pragma once

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

namespace plat::sdl {

// The window's X display, and its X window where asked for; false where
// the window is on no X server.
bool X11WindowOf(SDL_Window* window, Display** display, Window* xWindow = nullptr);

// While it lives, the errors of requests on its display are answers the
// caller expects (a window that has gone, a mode refused) and end nothing:
// Xlib's default handler would end the game. The requests made meanwhile
// are synced before the handler from before comes back.
class ExpectedXErrors {
 public:
  explicit ExpectedXErrors(Display* display);
  ~ExpectedXErrors();
  ExpectedXErrors(const ExpectedXErrors&) = delete;
  ExpectedXErrors& operator=(const ExpectedXErrors&) = delete;

 private:
  Display* m_display;
  XErrorHandler m_previous;
};

}  // namespace plat::sdl
