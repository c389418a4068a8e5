// What the X server knows about the keyboard and SDL does not pass on:
// whether right Alt is AltGr, whether a key press is the server's
// auto-repeat of a key held all along, and what the key prints in the
// keyboard group it was typed in. SDL forgets held keys when a window goes
// away, and then reports the next auto-repeat as a new press. SDL 2.26
// reads what the keys print for one group and reads it again only when
// the layout changes (MappingNotify); a switch of group (how GNOME and KDE
// switch layouts, or Caps Lock under grp:caps_toggle) sends no such
// notice, so its key codes may stay those of another group.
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

// What the last X event, if it was a key event, prints; the SDL key event
// made from it comes next. Any other X event in between means SDL made that
// key event of its own (a focus change lets go of held keys).
struct PrintedKey {
  bool known = false;
  bool press = false;
  SDL_Keycode key = SDLK_UNKNOWN;
};
PrintedKey g_lastPrinted;

// The server's keyboard map, fetched once and again after the layout
// changes (every client gets MappingNotify then).
Display* g_mapDisplay = nullptr;
XkbDescPtr g_map = nullptr;

void DropKeyboardMap() {
  if (g_map) XkbFreeKeyboard(g_map, 0, True);
  g_map = nullptr;
  g_mapDisplay = nullptr;
}

XkbDescPtr KeyboardMap(Display* display) {
  if (g_map && g_mapDisplay == display) return g_map;
  DropKeyboardMap();
  g_map = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
  if (g_map) g_mapDisplay = display;
  return g_map;
}

// An X key symbol as SDL names it: characters by their code point, the
// named keys the game may use by SDL's names. SDLK_UNKNOWN for the rest
// (dead keys, group switches, the legacy symbols of other scripts).
SDL_Keycode KeyOfSymbol(KeySym symbol) {
  if (symbol >= 'A' && symbol <= 'Z') return static_cast<SDL_Keycode>(symbol - 'A' + 'a');
  if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF))
    return static_cast<SDL_Keycode>(symbol);
  if ((symbol & 0xFF000000UL) == 0x01000000UL) return static_cast<SDL_Keycode>(symbol & 0x00FFFFFFUL);
  if (symbol >= XK_F1 && symbol <= XK_F12) return static_cast<SDL_Keycode>(SDLK_F1 + (symbol - XK_F1));
  struct Named {
    KeySym symbol;
    SDL_Keycode key;
  };
  static constexpr Named kNamed[] = {
      {XK_Escape, SDLK_ESCAPE},       {XK_Return, SDLK_RETURN},       {XK_KP_Enter, SDLK_KP_ENTER},
      {XK_BackSpace, SDLK_BACKSPACE}, {XK_Tab, SDLK_TAB},             {XK_ISO_Left_Tab, SDLK_TAB},
      {XK_Pause, SDLK_PAUSE},         {XK_Caps_Lock, SDLK_CAPSLOCK},  {XK_Insert, SDLK_INSERT},
      {XK_Home, SDLK_HOME},           {XK_Prior, SDLK_PAGEUP},        {XK_Delete, SDLK_DELETE},
      {XK_End, SDLK_END},             {XK_Next, SDLK_PAGEDOWN},       {XK_Left, SDLK_LEFT},
      {XK_Up, SDLK_UP},               {XK_Right, SDLK_RIGHT},         {XK_Down, SDLK_DOWN},
      {XK_KP_Divide, SDLK_KP_DIVIDE}, {XK_KP_Multiply, SDLK_KP_MULTIPLY},
      {XK_KP_Subtract, SDLK_KP_MINUS}, {XK_KP_Add, SDLK_KP_PLUS},
      {XK_Shift_L, SDLK_LSHIFT},      {XK_Shift_R, SDLK_RSHIFT},      {XK_Control_L, SDLK_LCTRL},
      {XK_Control_R, SDLK_RCTRL},     {XK_Alt_L, SDLK_LALT},          {XK_Alt_R, SDLK_RALT},
  };
  for (const Named& n : kNamed)
    if (symbol == n.symbol) return n.key;
  return SDLK_UNKNOWN;
}

// What the key prints unshifted in the group the event's state names (the
// group bits of the state; a key with fewer groups wraps or clamps as the
// map says). False where the server's map cannot be had.
bool PrintedAt(Display* display, unsigned keycode, unsigned state, SDL_Keycode* key) {
  XkbDescPtr map = display ? KeyboardMap(display) : nullptr;
  if (!map) return false;
  KeySym symbol = NoSymbol;
  unsigned modsUsed = 0;
  const unsigned groupOnly = state & (3u << 13);
  if (!XkbTranslateKeyCode(map, static_cast<KeyCode>(keycode), groupOnly, &modsUsed, &symbol)) symbol = NoSymbol;
  *key = KeyOfSymbol(symbol);
  return true;
}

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
  g_lastPrinted = PrintedKey{};
  if (event.type == KeyPress || event.type == KeyRelease) {
    g_lastPrinted.press = event.type == KeyPress;
    g_lastPrinted.known =
        PrintedAt(event.xkey.display, event.xkey.keycode, event.xkey.state, &g_lastPrinted.key);
  }
  switch (event.type) {
    case MappingNotify:
      // A new layout: the map is fetched afresh for the next key.
      DropKeyboardMap();
      break;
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
  g_lastPrinted = PrintedKey{};
  DropKeyboardMap();
}

bool TakeServerRepeat() {
  bool repeated = g_lastPressRepeated;
  g_lastPressRepeated = false;
  return repeated;
}

bool TakeServerPrinted(bool press, SDL_Keycode* key) {
  const PrintedKey last = g_lastPrinted;
  g_lastPrinted = PrintedKey{};
  if (!last.known || last.press != press) return false;
  *key = last.key;
  return true;
}

SDL_Keycode PrintedKeyOf(SDL_Window* window, unsigned keycode, unsigned group) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return SDLK_UNKNOWN;
  SDL_Keycode key = SDLK_UNKNOWN;
  PrintedAt(info.info.x11.display, keycode, (group & 3u) << 13, &key);
  return key;
}

}  // namespace plat::sdl
