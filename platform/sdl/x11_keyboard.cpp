// What the X server knows about the keyboard and SDL does not pass on:
// whether right Alt is AltGr, and whether a key press is the server's
// auto-repeat of a key held all along. SDL forgets held keys when a window
// goes away, and then reports the next auto-repeat as a new press.
#include "platform/sdl/sdl_internal.h"

// After our own headers: X defines macros (None, Status) that clash with
// names there.
#include <SDL2/SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <bitset>
#include <cstring>

namespace plat::sdl {
namespace {

// The keys down at the server, by X key code, as its events tell them.
std::bitset<256> g_serverDown;
// The verdict on the last X key event, for the SDL key event made from it.
bool g_lastPressRepeated = false;

}  // namespace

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

void NoteServerEvent(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = msg->msg.x11.event;
  switch (event.type) {
    case KeymapNotify:
      // Sent as one of our windows gets the focus: every key down right
      // then, including those pressed while another window had it.
      for (unsigned code = 8; code < 256; ++code)
        g_serverDown[code] = (event.xkeymap.key_vector[code / 8] >> (code % 8)) & 1;
      break;
    case KeyPress:
      g_lastPressRepeated = g_serverDown[event.xkey.keycode & 0xFF];
      g_serverDown[event.xkey.keycode & 0xFF] = true;
      break;
    case KeyRelease:
      g_lastPressRepeated = false;
      g_serverDown[event.xkey.keycode & 0xFF] = false;
      break;
    default:
      break;
  }
}

void ForgetServerKeys() {
  g_serverDown.reset();
  g_lastPressRepeated = false;
}

bool TakeServerRepeat() {
  bool repeated = g_lastPressRepeated;
  g_lastPressRepeated = false;
  return repeated;
}

}  // namespace plat::sdl
