// The Wayland compositor's keymap, as SDL reads it too: whether right Alt
// is AltGr in the group in use, and what a key prints in each group. SDL
// 2.26 on Wayland reports AltGr exactly as right Alt on a US keyboard
// (SDLK_RALT, KMOD_RALT) and keeps the keymap to itself, so the game asks
// the compositor for a keyboard of its own on the seat: it gets the same
// keymap and the same group changes, on the game's own queue.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "platform/sdl/keyboard_maps.h"
#include "platform/sdl/wayland_link.h"

namespace plat::sdl {
namespace {

struct Keyboard {
  bool asked = false;  // binding tried: once per connection
  wl_seat* seat = nullptr;
  wl_keyboard* keyboard = nullptr;
  xkb_context* context = nullptr;
  xkb_keymap* keymap = nullptr;
  bool seatHasKeyboard = false;
  xkb_layout_index_t group = 0;  // effective, as the last modifiers event gave it
};
Keyboard g_keyboard;

// ---- The seat --------------------------------------------------------------------

struct SeatFound {
  uint32_t name = 0;
  uint32_t version = 0;
};

void NoteGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
  auto* found = static_cast<SeatFound*>(data);
  // The first seat: a desktop has one, and it is SDL's too.
  if (!found->name && std::strcmp(interface, wl_seat_interface.name) == 0) *found = {name, version};
}
void NoteGlobalGone(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {NoteGlobal, NoteGlobalGone};

void NoteCapabilities(void*, wl_seat*, uint32_t capabilities) {
  g_keyboard.seatHasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
}
void NoteSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeat = {NoteCapabilities, NoteSeatName};

// ---- The keyboard ------------------------------------------------------------------

void TakeKeymap(void*, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text != MAP_FAILED) {
      // The string holds its own terminating NUL.
      xkb_keymap* keymap = xkb_keymap_new_from_buffer(g_keyboard.context, static_cast<const char*>(text),
                                                      size - 1, XKB_KEYMAP_FORMAT_TEXT_V1,
                                                      XKB_KEYMAP_COMPILE_NO_FLAGS);
      munmap(text, size);
      if (keymap) {
        if (g_keyboard.keymap) xkb_keymap_unref(g_keyboard.keymap);
        g_keyboard.keymap = keymap;
      }
    }
  }
  close(fd);
}
void Enter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void Leave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
void Key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void TakeModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t group) {
  g_keyboard.group = group;
}
void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener kKeyboard = {TakeKeymap, Enter, Leave, Key, TakeModifiers, RepeatInfo};

// Binds the first seat and asks for its keyboard, once per connection. The
// compositor sends the keymap at once, and the focused client's keyboards
// the current group.
void Bind(SDL_Window* window) {
  if (g_keyboard.asked) return;
  if (!LinkOf(window)) return;
  g_keyboard.asked = true;
  wl_registry* registry = LinkRegistry();
  if (!registry) return;
  SeatFound found;
  wl_registry_add_listener(registry, &kRegistry, &found);
  LinkRoundTrip();
  if (found.name) {
    const uint32_t version = found.version < 5 ? found.version : 5;
    g_keyboard.seat = static_cast<wl_seat*>(wl_registry_bind(registry, found.name, &wl_seat_interface, version));
  }
  wl_registry_destroy(registry);
  if (!g_keyboard.seat) return;
  wl_seat_add_listener(g_keyboard.seat, &kSeat, nullptr);
  LinkRoundTrip();
  if (!g_keyboard.seatHasKeyboard) return;
  g_keyboard.context = xkb_context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                                      XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  if (!g_keyboard.context) return;
  g_keyboard.keyboard = wl_seat_get_keyboard(g_keyboard.seat);
  wl_keyboard_add_listener(g_keyboard.keyboard, &kKeyboard, nullptr);
  LinkRoundTrip();
}

// The keymap with what the compositor has sent so far taken in.
xkb_keymap* Keymap(SDL_Window* window) {
  Bind(window);
  DispatchLinkEvents();
  return g_keyboard.keymap;
}

// What the key prints unshifted in the group, which a key with fewer groups
// wraps or clamps as the keymap says. 0 for nothing.
xkb_keysym_t FirstLevel(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t group) {
  xkb_state* state = xkb_state_new(keymap);
  if (!state) return XKB_KEY_NoSymbol;
  xkb_state_update_mask(state, 0, 0, 0, 0, 0, group);
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state, key);
  xkb_state_unref(state);
  if (layout == XKB_LAYOUT_INVALID) return XKB_KEY_NoSymbol;
  const xkb_keysym_t* symbols = nullptr;
  const int n = xkb_keymap_key_get_syms_by_level(keymap, key, layout, 0, &symbols);
  return n > 0 ? symbols[0] : XKB_KEY_NoSymbol;
}

}  // namespace

bool WaylandRightAltIsAltGr(SDL_Window* window) {
  xkb_keymap* keymap = Keymap(window);
  if (!keymap) return false;
  // Named RALT in every keycode set XKB ships.
  const xkb_keycode_t rightAlt = xkb_keymap_key_by_name(keymap, "RALT");
  if (rightAlt == XKB_KEYCODE_INVALID) return false;
  const xkb_keysym_t symbol = FirstLevel(keymap, rightAlt, g_keyboard.group);
  return symbol == XKB_KEY_ISO_Level3_Shift || symbol == XKB_KEY_Mode_switch;
}

std::uint32_t WaylandSymbolOf(SDL_Window* window, unsigned keycode, unsigned group) {
  xkb_keymap* keymap = Keymap(window);
  return keymap ? FirstLevel(keymap, keycode, group & 3u) : 0;
}

void ForgetWaylandKeyboard() {
  if (g_keyboard.keyboard) {
    if (wl_keyboard_get_version(g_keyboard.keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
      wl_keyboard_release(g_keyboard.keyboard);
    else
      wl_keyboard_destroy(g_keyboard.keyboard);
  }
  if (g_keyboard.seat) {
    if (wl_seat_get_version(g_keyboard.seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
      wl_seat_release(g_keyboard.seat);
    else
      wl_seat_destroy(g_keyboard.seat);
  }
  if (g_keyboard.keymap) xkb_keymap_unref(g_keyboard.keymap);
  if (g_keyboard.context) xkb_context_unref(g_keyboard.context);
  g_keyboard = Keyboard{};
}

}  // namespace plat::sdl
