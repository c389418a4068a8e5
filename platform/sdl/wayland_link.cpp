// The game's own event queue on SDL's Wayland connection (wayland_link.h).
#include "platform/sdl/wayland_link.h"

#include <SDL2/SDL_syswm.h>
#include <wayland-client.h>

namespace plat::sdl {
namespace {

WaylandLink g_link;

}  // namespace

const WaylandLink* LinkOf(SDL_Window* window) {
  if (g_link.queue) return &g_link;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
      !info.info.wl.display)
    return nullptr;
  g_link.display = info.info.wl.display;
  g_link.queue = wl_display_create_queue(g_link.display);
  if (!g_link.queue) g_link.display = nullptr;
  return g_link.queue ? &g_link : nullptr;
}

void DispatchLinkEvents() {
  if (g_link.queue) wl_display_dispatch_queue_pending(g_link.display, g_link.queue);
}

bool LinkRoundTrip() {
  return g_link.queue && wl_display_roundtrip_queue(g_link.display, g_link.queue) >= 0;
}

wl_registry* LinkRegistry() {
  if (!g_link.queue) return nullptr;
  // A wrapper of SDL's display object that sends on the game's queue: the
  // registry made through it delivers there.
  auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(g_link.display));
  if (!display) return nullptr;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), g_link.queue);
  wl_registry* registry = wl_display_get_registry(display);
  wl_proxy_wrapper_destroy(display);
  return registry;
}

void DropLink() {
  if (g_link.queue) wl_event_queue_destroy(g_link.queue);
  g_link = WaylandLink{};
}

}  // namespace plat::sdl
