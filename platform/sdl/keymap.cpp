// SDL keys to the game's virtual-key codes. Letters and punctuation go by
// what the keyboard layout prints on the key (the SDL key code), so the key
// labelled Q toggles the shimmer on AZERTY and Dvorak alike. The digit row
// goes by position: it is 1 to 9 and 0 on every layout, even where its
// unshifted characters are others (AZERTY). Keys that print nothing
// (arrows, keypad, F-keys, Esc, modifiers) go by position as well.
#include <array>

#include "platform/keys.h"
#include "platform/sdl/sdl_internal.h"

namespace plat::sdl {
namespace {

struct ScancodePair {
  SDL_Scancode scancode;
  unsigned vk;
};

constexpr ScancodePair kPositionKeys[] = {
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
};

struct CharacterPair {
  char character;
  unsigned vk;
};

// The punctuation codes, by the character the layout puts on the key;
// '=' and '+' share a code because they share a key on most layouts.
constexpr CharacterPair kPunctuation[] = {
    {';', 0xBA},         {'=', VK_OEM_PLUS}, {'+', VK_OEM_PLUS}, {',', 0xBC},
    {'-', VK_OEM_MINUS}, {'.', 0xBE},        {'/', 0xBF},        {'`', 0xC0},
    {'[', 0xDB},         {'\\', 0xDC},       {']', 0xDD},        {'\'', 0xDE},
};

std::array<unsigned char, SDL_NUM_SCANCODES> BuildPositionTable() {
  std::array<unsigned char, SDL_NUM_SCANCODES> table{};
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = static_cast<unsigned char>('1' + i);
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(VK_NUMPAD0 + 1 + i);
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(VK_F1 + i);
  for (const ScancodePair& k : kPositionKeys) table[k.scancode] = static_cast<unsigned char>(k.vk);
  return table;
}

bool IsLetterPosition(SDL_Scancode scancode) {
  return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
}

}  // namespace

unsigned VirtualKeyOf(SDL_Scancode scancode, SDL_Keycode key) {
  static const std::array<unsigned char, SDL_NUM_SCANCODES> byPosition = BuildPositionTable();
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  if (unsigned vk = byPosition[static_cast<std::size_t>(scancode)]) return vk;
  if (key >= 'a' && key <= 'z') return static_cast<unsigned>(key - 'a' + 'A');
  for (const CharacterPair& p : kPunctuation)
    if (key == p.character) return p.vk;
  // Layouts of other scripts (Cyrillic, Greek) print no Latin letters:
  // there the letter keys keep the letters of their positions.
  if (IsLetterPosition(scancode) && key >= 0x80 && !(key & SDLK_SCANCODE_MASK))
    return static_cast<unsigned>('A' + (scancode - SDL_SCANCODE_A));
  return 0;
}

}  // namespace plat::sdl
