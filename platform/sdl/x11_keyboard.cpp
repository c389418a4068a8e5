// What the X server knows about the keyboard and SDL does not pass on:
// whether right Alt is AltGr. SDL reports both as right Alt; X knows the
// difference, by the symbol the layout puts on the key.
#include "platform/sdl/sdl_internal.h"

// After our own headers: X defines macros (None, Status) that clash with
// names there.
#include <SDL2/SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstring>

namespace plat::sdl {

bool RightAltIsAltGr(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
  if (!keyboard) return false;
  KeySym symbol = NoSymbol;
  XkbStateRec state;
  if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names &&
      XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
    // The key is named RALT in every keycode set X ships.
    for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
      if (std::strncmp(keyboard->names->keys[code].name, "RALT", XkbKeyNameLength) == 0) {
        symbol = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), state.group, 0);
        break;
      }
    }
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return symbol == XK_ISO_Level3_Shift || symbol == XK_Mode_switch;
}

}  // namespace plat::sdl
