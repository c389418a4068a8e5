// What the X server knows about the keyboard and SDL does not pass on:
// whether right Alt is AltGr, whether a key press is the server's
// auto-repeat of a key held all along, and what the key prints in the
// keyboard group it was typed in. SDL forgets held keys when a window goes
// away, and then reports the next auto-repeat as a new press. SDL 2.26
// reads what the keys print for one group and reads it again only when
// the layout changes (MappingNotify); a switch of group (how GNOME and KDE
// switch layouts, or Caps Lock under grp:caps_toggle) sends no such
// notice, so its key codes may stay those of another group.
#include "platform/sdl/keyboard_maps.h"
#include "platform/sdl/server_keyboard.h"

// After our own headers: X defines macros (None, Status) that clash with
// names there.
#include <SDL2/SDL_syswm.h>
#include <X11/XKBlib.h>

#include "platform/sdl/x11_access.h"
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
  KeySym symbol = NoSymbol;
};
PrintedKey g_lastPrinted;

// The keyboard group the last key was typed in, as its X event says; -1
// where none has come since the layout changed or the focus came back (the
// group may have been switched in another window meanwhile).
int g_group = -1;

// The server's keyboard map, fetched once and again after the layout
// changes (every client gets MappingNotify then), and what it says about
// right Alt: its key code once the key names have been read (-1 for none),
// and whether it is AltGr in each group (-1: not worked out yet).
Display* g_mapDisplay = nullptr;
XkbDescPtr g_map = nullptr;
int g_rightAltCode = 0;
int g_altGrInGroup[XkbNumKbdGroups] = {-1, -1, -1, -1};

void DropKeyboardMap() {
  if (g_map) XkbFreeKeyboard(g_map, 0, True);
  g_map = nullptr;
  g_mapDisplay = nullptr;
  g_rightAltCode = 0;
  for (int& answer : g_altGrInGroup) answer = -1;
  g_group = -1;
}

XkbDescPtr KeyboardMap(Display* display) {
  if (g_map && g_mapDisplay == display) return g_map;
  DropKeyboardMap();
  g_map = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
  if (g_map) g_mapDisplay = display;
  return g_map;
}

Display* DisplayOf(SDL_Window* window) {
  Display* display = nullptr;
  return X11WindowOf(window, &display) ? display : nullptr;
}

// What the key prints unshifted in the group the event's state names (the
// group bits of the state; a key with fewer groups wraps or clamps as the
// map says). False where the server's map cannot be had.
bool PrintedAt(Display* display, unsigned keycode, unsigned state, KeySym* symbol) {
  XkbDescPtr map = display ? KeyboardMap(display) : nullptr;
  if (!map) return false;
  unsigned modsUsed = 0;
  const unsigned groupOnly = state & (3u << 13);
  if (!XkbTranslateKeyCode(map, static_cast<KeyCode>(keycode), groupOnly, &modsUsed, symbol)) *symbol = NoSymbol;
  return true;
}

// Right Alt's key code in the map: the key is named RALT in every keycode
// set X ships. -1 where the map names none; 0 while the names cannot be
// had.
int RightAltCode(Display* display, XkbDescPtr map) {
  if (g_rightAltCode) return g_rightAltCode;
  if (XkbGetNames(display, XkbKeyNamesMask, map) != Success || !map->names || !map->names->keys) return 0;
  g_rightAltCode = -1;
  for (int code = map->min_key_code; code <= map->max_key_code; ++code)
    if (std::strncmp(map->names->keys[code].name, "RALT", XkbKeyNameLength) == 0) {
      g_rightAltCode = code;
      break;
    }
  return g_rightAltCode;
}

// The first level of the key in the group, as XkbKeycodeToKeysym reads it:
// nothing in a group the key does not have.
KeySym FirstLevel(XkbDescPtr map, int code, int group) {
  if (code < map->min_key_code || code > map->max_key_code) return NoSymbol;
  if (group < 0 || group >= XkbKeyNumGroups(map, code)) return NoSymbol;
  return XkbKeySymEntry(map, code, 0, group);
}

}  // namespace

bool X11RightAltIsAltGr(SDL_Window* window) {
  Display* display = DisplayOf(window);
  XkbDescPtr map = display ? KeyboardMap(display) : nullptr;
  if (!map) return false;
  if (g_group < 0) {
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return false;
    g_group = state.group & 3;
  }
  int& answer = g_altGrInGroup[g_group];
  if (answer < 0) {
    const int code = RightAltCode(display, map);
    if (!code) return false;
    const KeySym symbol = code > 0 ? FirstLevel(map, code, g_group) : NoSymbol;
    answer = symbol == XK_ISO_Level3_Shift || symbol == XK_Mode_switch;
  }
  return answer == 1;
}

void NoteServerEvent(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = msg->msg.x11.event;
  g_lastPrinted = PrintedKey{};
  if (event.type == KeyPress || event.type == KeyRelease) {
    g_lastPrinted.press = event.type == KeyPress;
    g_lastPrinted.known =
        PrintedAt(event.xkey.display, event.xkey.keycode, event.xkey.state, &g_lastPrinted.symbol);
    g_group = static_cast<int>((event.xkey.state >> 13) & 3u);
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
      g_group = -1;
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

void ForgetX11Keys() {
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

bool TakeServerPrinted(bool press, std::uint32_t* symbol) {
  const PrintedKey last = g_lastPrinted;
  g_lastPrinted = PrintedKey{};
  if (!last.known || last.press != press) return false;
  *symbol = static_cast<std::uint32_t>(last.symbol);
  return true;
}

std::uint32_t X11SymbolOf(SDL_Window* window, unsigned keycode, unsigned group) {
  KeySym symbol = NoSymbol;
  if (!PrintedAt(DisplayOf(window), keycode, (group & 3u) << 13, &symbol)) return 0;
  return static_cast<std::uint32_t>(symbol);
}

}  // namespace plat::sdl
