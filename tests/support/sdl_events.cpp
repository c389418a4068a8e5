/*
 * Builds SDL key and window events by hand, which reach no queue until the caller passes them on,
 * and drains the backend's waiting messages.
 */
#include "sdl_events.h"

#include "platform/platform.h"

bool Pump() {
  bool quit = false;
  plat::Message msg;
  while (plat::PeekMessage(msg)) {
    if (msg.message == plat::Msg::Quit) {
      quit = true;
      // A quit is noted but not dispatched, and the loop goes on, so messages queued behind it are
      // still delivered before the return.
      continue;
    }
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
  return quit;
}

SDL_Event KeyEvent(SDL_Window* w, bool down, SDL_Scancode sc, Uint16 mod, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(w);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event WindowEvent(SDL_Window* w, Uint8 what, int data1, int data2) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w);
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}
