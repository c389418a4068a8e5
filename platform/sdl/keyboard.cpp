// One key event, from SDL to the game's key message: which of the game's
// codes the key is, the code it keeps while held, and whether Alt makes it
// a system key. What SDL does not pass on (the group a key was typed in,
// the server's repeats, whether right Alt is AltGr) comes from the window
// system through server_keyboard.h.
//
// A key goes by what the active layout prints on it: the key labelled Q
// toggles the shimmer on AZERTY and Dvorak alike, and where caps:swapescape
// puts Escape on the Caps Lock key, that key quits. Only 1, 2 and 3 on the
// digit row go by their place, so that the levels are there on every
// layout, also where that row prints other characters unshifted (AZERTY).
// A key that prints nothing the game has a code for falls back to its
// place: the letter keys of Cyrillic or Greek layouts keep the letters of
// the US keyboard, the AZERTY digit row its digits.
#include <array>
#include <cstdint>

// The key symbols' numbers only; no X library comes with them.
#include <X11/keysym.h>

#include "platform/keys.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/server_keyboard.h"

namespace plat::sdl {
namespace {

// When a key's place decides its code rather than what it prints.
enum class Place {
  kAlways,          // whatever it prints
  kFallback,        // where it prints nothing the game has a code for
  kForOtherScript,  // where it prints no Latin character, or nothing SDL names
  kNever,
};

// One of the game's keys, or a run of them whose codes, SDL keys, symbols
// and places all count up together.
struct GameKey {
  unsigned code;
  SDL_Keycode key;       // SDL's name for what the key prints; SDLK_UNKNOWN: none counts
  std::uint32_t symbol;  // the same as the window system's key symbol; 0: none
  SDL_Scancode place;    // where the key lies on a US keyboard
  Place rule;
  int run = 1;
};

constexpr GameKey kGameKeys[] = {
    {'A', SDLK_a, XK_a, SDL_SCANCODE_A, Place::kForOtherScript, 26},
    {'1', SDLK_1, XK_1, SDL_SCANCODE_1, Place::kAlways, 3},
    {'4', SDLK_4, XK_4, SDL_SCANCODE_4, Place::kFallback, 6},
    {'0', SDLK_0, XK_0, SDL_SCANCODE_0, Place::kFallback},
    // Punctuation wherever the layout puts it; '=' and '+' share a code
    // because they share a key on most layouts.
    {0xBA, SDLK_SEMICOLON, XK_semicolon, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {VK_OEM_PLUS, SDLK_EQUALS, XK_equal, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {VK_OEM_PLUS, SDLK_PLUS, XK_plus, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {0xBC, SDLK_COMMA, XK_comma, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {VK_OEM_MINUS, SDLK_MINUS, XK_minus, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {0xBE, SDLK_PERIOD, XK_period, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {0xBF, SDLK_SLASH, XK_slash, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {0xC0, SDLK_BACKQUOTE, XK_grave, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {0xDB, SDLK_LEFTBRACKET, XK_bracketleft, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {0xDC, SDLK_BACKSLASH, XK_backslash, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {0xDD, SDLK_RIGHTBRACKET, XK_bracketright, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {0xDE, SDLK_QUOTE, XK_apostrophe, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {VK_ESCAPE, SDLK_ESCAPE, XK_Escape, SDL_SCANCODE_ESCAPE, Place::kFallback},
    {VK_RETURN, SDLK_RETURN, XK_Return, SDL_SCANCODE_RETURN, Place::kFallback},
    {VK_BACK, SDLK_BACKSPACE, XK_BackSpace, SDL_SCANCODE_BACKSPACE, Place::kFallback},
    {VK_TAB, SDLK_TAB, XK_Tab, SDL_SCANCODE_TAB, Place::kFallback},
    {VK_TAB, SDLK_TAB, XK_ISO_Left_Tab, SDL_SCANCODE_UNKNOWN, Place::kNever},
    {VK_SPACE, SDLK_SPACE, XK_space, SDL_SCANCODE_SPACE, Place::kFallback},
    {VK_PAUSE, SDLK_PAUSE, XK_Pause, SDL_SCANCODE_PAUSE, Place::kFallback},
    {VK_CAPITAL, SDLK_CAPSLOCK, XK_Caps_Lock, SDL_SCANCODE_CAPSLOCK, Place::kFallback},
    {VK_INSERT, SDLK_INSERT, XK_Insert, SDL_SCANCODE_INSERT, Place::kFallback},
    {VK_HOME, SDLK_HOME, XK_Home, SDL_SCANCODE_HOME, Place::kFallback},
    {VK_PRIOR, SDLK_PAGEUP, XK_Prior, SDL_SCANCODE_PAGEUP, Place::kFallback},
    {VK_DELETE, SDLK_DELETE, XK_Delete, SDL_SCANCODE_DELETE, Place::kFallback},
    {VK_END, SDLK_END, XK_End, SDL_SCANCODE_END, Place::kFallback},
    {VK_NEXT, SDLK_PAGEDOWN, XK_Next, SDL_SCANCODE_PAGEDOWN, Place::kFallback},
    {VK_LEFT, SDLK_LEFT, XK_Left, SDL_SCANCODE_LEFT, Place::kFallback},
    {VK_UP, SDLK_UP, XK_Up, SDL_SCANCODE_UP, Place::kFallback},
    {VK_RIGHT, SDLK_RIGHT, XK_Right, SDL_SCANCODE_RIGHT, Place::kFallback},
    {VK_DOWN, SDLK_DOWN, XK_Down, SDL_SCANCODE_DOWN, Place::kFallback},
    {VK_F1, SDLK_F1, XK_F1, SDL_SCANCODE_F1, Place::kFallback, 12},
    {VK_SHIFT, SDLK_LSHIFT, XK_Shift_L, SDL_SCANCODE_LSHIFT, Place::kFallback},
    {VK_SHIFT, SDLK_RSHIFT, XK_Shift_R, SDL_SCANCODE_RSHIFT, Place::kFallback},
    {VK_CONTROL, SDLK_LCTRL, XK_Control_L, SDL_SCANCODE_LCTRL, Place::kFallback},
    {VK_CONTROL, SDLK_RCTRL, XK_Control_R, SDL_SCANCODE_RCTRL, Place::kFallback},
    {VK_MENU, SDLK_LALT, XK_Alt_L, SDL_SCANCODE_LALT, Place::kFallback},
    {VK_MENU, SDLK_RALT, XK_Alt_R, SDL_SCANCODE_RALT, Place::kFallback},
    {VK_DIVIDE, SDLK_KP_DIVIDE, XK_KP_Divide, SDL_SCANCODE_KP_DIVIDE, Place::kFallback},
    {VK_MULTIPLY, SDLK_KP_MULTIPLY, XK_KP_Multiply, SDL_SCANCODE_KP_MULTIPLY, Place::kFallback},
    {VK_SUBTRACT, SDLK_KP_MINUS, XK_KP_Subtract, SDL_SCANCODE_KP_MINUS, Place::kFallback},
    {VK_ADD, SDLK_KP_PLUS, XK_KP_Add, SDL_SCANCODE_KP_PLUS, Place::kFallback},
    {VK_RETURN, SDLK_KP_ENTER, XK_KP_Enter, SDL_SCANCODE_KP_ENTER, Place::kFallback},
    // The keypad's digits go by place alone: with Num Lock off they print
    // cursor keys, yet they are the keypad's digits to the game.
    {VK_NUMPAD0 + 1, SDLK_UNKNOWN, 0, SDL_SCANCODE_KP_1, Place::kFallback, 9},
    {VK_NUMPAD0, SDLK_UNKNOWN, 0, SDL_SCANCODE_KP_0, Place::kFallback},
    {VK_DECIMAL, SDLK_UNKNOWN, 0, SDL_SCANCODE_KP_PERIOD, Place::kFallback},
};

// The code of the game's key at a place where the rule lets the place
// decide; 0 for none.
unsigned CodeAtPlace(SDL_Scancode scancode, Place rule) {
  for (const GameKey& k : kGameKeys) {
    const int offset = static_cast<int>(scancode) - static_cast<int>(k.place);
    if (k.rule == rule && offset >= 0 && offset < k.run) return k.code + static_cast<unsigned>(offset);
  }
  return 0;
}

// The code of the game's key that prints what SDL calls key; 0 for none.
unsigned CodeOfKey(SDL_Keycode key) {
  if (key == SDLK_UNKNOWN) return 0;
  for (const GameKey& k : kGameKeys) {
    const SDL_Keycode offset = key - k.key;
    if (k.key != SDLK_UNKNOWN && offset >= 0 && offset < k.run) return k.code + static_cast<unsigned>(offset);
  }
  return 0;
}

// A key symbol as SDL names it: the game's keys as the table has them,
// other characters by their code point (a capital as its small letter),
// SDLK_UNKNOWN for the rest (dead keys, group switches, the legacy symbols
// of other scripts).
SDL_Keycode KeyOfSymbol(std::uint32_t symbol) {
  for (const GameKey& k : kGameKeys) {
    if (!k.symbol || k.key == SDLK_UNKNOWN || symbol < k.symbol) continue;
    const std::uint32_t offset = symbol - k.symbol;
    if (offset < static_cast<std::uint32_t>(k.run)) return k.key + static_cast<SDL_Keycode>(offset);
  }
  if (symbol >= XK_A && symbol <= XK_Z) return static_cast<SDL_Keycode>(symbol - XK_A + 'a');
  if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF))
    return static_cast<SDL_Keycode>(symbol);
  if ((symbol & 0xFF000000UL) == 0x01000000UL) return static_cast<SDL_Keycode>(symbol & 0x00FFFFFFUL);
  return SDLK_UNKNOWN;
}

// The message a key event becomes. Keys pressed with Alt held, the Alt keys
// themselves and F10 are system keys, which the game's procedure leaves to
// DefWindowProc; Alt held also sets kKeyAltHeld (Alt+F4 closes), a press
// the keyboard repeated kKeyRepeated. The lParam carries a repeat count of
// 1 and the key's scancode in bits 16 to 23.
Message KeyMessage(WindowHandle window, unsigned virtualKey, bool down, bool altHeld, bool isAltKey,
                   bool repeated, unsigned scancode) {
  const bool system = altHeld || isAltKey || virtualKey == VK_F10;
  const Msg message = system ? (down ? Msg::SysKeyDown : Msg::SysKeyUp) : (down ? Msg::KeyDown : Msg::KeyUp);
  LParam lParam = 1 | (static_cast<LParam>(scancode & 0xFF) << 16);
  if (altHeld) lParam |= kKeyAltHeld;
  if (repeated) lParam |= kKeyRepeated;
  return Message{window, message, virtualKey, lParam};
}

// The code each key went down with, by place. Its repeats and its release
// keep that code when the layout or group changes while it is held, so no
// code is left held that no release will clear.
std::array<unsigned, SDL_NUM_SCANCODES> g_downAs{};

}  // namespace

unsigned VirtualKeyOf(SDL_Scancode scancode, SDL_Keycode key) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  if (unsigned code = CodeAtPlace(scancode, Place::kAlways)) return code;
  if (unsigned code = CodeOfKey(key)) return code;
  if (unsigned code = CodeAtPlace(scancode, Place::kFallback)) return code;
  const bool otherScript = key >= 0x80 && !(key & SDLK_SCANCODE_MASK);
  if (otherScript || key == SDLK_UNKNOWN) return CodeAtPlace(scancode, Place::kForOtherScript);
  return 0;
}

SDL_Keycode PrintedKeyOf(SDL_Window* window, unsigned keycode, unsigned group) {
  return KeyOfSymbol(ServerSymbolOf(window, keycode, group));
}

void TranslateKey(const SDL_KeyboardEvent& e) {
  // SDL marks repeats only while it still counts the key as down; after a
  // window went away it takes the server's next repeat for a new press.
  const bool serverRepeat = TakeServerRepeat();
  const SDL_Keysym& key = e.keysym;
  const bool down = e.type == SDL_KEYDOWN;
  const bool repeated = e.repeat || (down && serverRepeat);
  // What the key prints in the group it was typed in, which SDL's own key
  // code may not follow.
  SDL_Keycode printed = key.sym;
  std::uint32_t symbol = 0;
  if (TakeServerPrinted(down, &symbol)) printed = KeyOfSymbol(symbol);
  unsigned vk = VirtualKeyOf(key.scancode, printed);
  if (key.scancode > SDL_SCANCODE_UNKNOWN && key.scancode < SDL_NUM_SCANCODES) {
    unsigned& downAs = g_downAs[static_cast<std::size_t>(key.scancode)];
    if (downAs && (!down || repeated)) vk = downAs;
    downAs = down ? vk : 0;
  }
  if (!vk) return;
  WindowHandle window = WindowForSdlId(e.windowID, true);
  if (!window) return;
  // AltGr (right Alt on the layouts that have it) picks characters; it is
  // no Alt. Only a real Alt makes system keys.
  const bool rightAlt = key.scancode == SDL_SCANCODE_RALT || (key.mod & KMOD_RALT);
  const bool altGr = rightAlt && RightAltIsAltGr(SdlWindowOf(window));
  const bool alt = (key.mod & KMOD_LALT) || ((key.mod & KMOD_RALT) && !altGr);
  const bool altKey = key.scancode == SDL_SCANCODE_LALT || (key.scancode == SDL_SCANCODE_RALT && !altGr);
  Post(KeyMessage(window, vk, down, alt, altKey, repeated, static_cast<unsigned>(key.scancode)));
}

}  // namespace plat::sdl
