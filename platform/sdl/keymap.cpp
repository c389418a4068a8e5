// SDL keys to the game's virtual-key codes. A key goes by what the active
// layout prints on it (the key code): the key labelled Q toggles the
// shimmer on AZERTY and Dvorak alike, and where caps:swapescape puts
// Escape on the Caps Lock key, that key quits. Only 1, 2 and 3 on the
// digit row go by position, so that the levels are there on every layout,
// also where that row prints other characters unshifted (AZERTY). A key
// that prints nothing the game has a code for falls back to its position:
// the letter keys of Cyrillic or Greek layouts keep the letters of the US
// keyboard, the AZERTY digit row its digits.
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

struct KeyPair {
  SDL_Keycode key;
  unsigned vk;
};

// The named keys, by what the layout makes of the key. The keypad's digits
// are left out: with Num Lock off they print cursor keys, yet they are the
// keypad's digits to the game.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_ESCAPE, VK_ESCAPE},      {SDLK_RETURN, VK_RETURN},     {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_BACKSPACE, VK_BACK},     {SDLK_TAB, VK_TAB},           {SDLK_SPACE, VK_SPACE},
    {SDLK_PAUSE, VK_PAUSE},        {SDLK_CAPSLOCK, VK_CAPITAL},  {SDLK_INSERT, VK_INSERT},
    {SDLK_HOME, VK_HOME},          {SDLK_PAGEUP, VK_PRIOR},      {SDLK_DELETE, VK_DELETE},
    {SDLK_END, VK_END},            {SDLK_PAGEDOWN, VK_NEXT},     {SDLK_RIGHT, VK_RIGHT},
    {SDLK_LEFT, VK_LEFT},          {SDLK_DOWN, VK_DOWN},         {SDLK_UP, VK_UP},
    {SDLK_KP_DIVIDE, VK_DIVIDE},   {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_MINUS, VK_SUBTRACT},  {SDLK_KP_PLUS, VK_ADD},
    {SDLK_LSHIFT, VK_SHIFT},       {SDLK_RSHIFT, VK_SHIFT},      {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},      {SDLK_LALT, VK_MENU},         {SDLK_RALT, VK_MENU},
    {SDLK_F1, VK_F1},              {SDLK_F2, VK_F1 + 1},         {SDLK_F3, VK_F1 + 2},
    {SDLK_F4, VK_F4},              {SDLK_F5, VK_F1 + 4},         {SDLK_F6, VK_F1 + 5},
    {SDLK_F7, VK_F1 + 6},          {SDLK_F8, VK_F1 + 7},         {SDLK_F9, VK_F1 + 8},
    {SDLK_F10, VK_F10},            {SDLK_F11, VK_F1 + 10},       {SDLK_F12, VK_F12},
};

// The punctuation codes, by the character the layout puts on the key;
// '=' and '+' share a code because they share a key on most layouts.
constexpr KeyPair kPunctuation[] = {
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

// The code for what the key prints; 0 when the game has none for it.
unsigned VirtualKeyOfPrinted(SDL_Keycode key) {
  if (key >= 'a' && key <= 'z') return static_cast<unsigned>(key - 'a' + 'A');
  if (key >= '0' && key <= '9') return static_cast<unsigned>(key);
  for (const KeyPair& p : kPunctuation)
    if (key == p.key) return p.vk;
  for (const KeyPair& p : kNamedKeys)
    if (key == p.key) return p.vk;
  return 0;
}

}  // namespace

unsigned VirtualKeyOf(SDL_Scancode scancode, SDL_Keycode key) {
  static const std::array<unsigned char, SDL_NUM_SCANCODES> byPosition = BuildPositionTable();
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_3)
    return static_cast<unsigned>('1' + (scancode - SDL_SCANCODE_1));
  if (unsigned vk = VirtualKeyOfPrinted(key)) return vk;
  if (unsigned vk = byPosition[static_cast<std::size_t>(scancode)]) return vk;
  // A letter key that prints no Latin letter, or nothing that can be
  // named, keeps the letter of its position.
  const bool otherScript = key >= 0x80 && !(key & SDLK_SCANCODE_MASK);
  if (IsLetterPosition(scancode) && (otherScript || key == SDLK_UNKNOWN))
    return static_cast<unsigned>('A' + (scancode - SDL_SCANCODE_A));
  return 0;
}

}  // namespace plat::sdl
