// Frame callbacks on a Wayland window's surface (frame_watch.h), asked on
// the game's own queue through a wrapper of SDL's surface.
#include <SDL2/SDL_syswm.h>
#include <wayland-client.h>

#include "platform/sdl/frame_watch.h"
#include "platform/sdl/video_start.h"
#include "platform/sdl/wayland_link.h"

namespace plat::sdl {
namespace {

// A compositor answers within a few refreshes of the frame's commit, also
// a busy one; beyond this the surface is not being shown.
constexpr std::int64_t kUnseenAfterNs = 100 * 1000 * 1000;

struct FrameWatch {
  Uint32 windowId = 0;  // SDL's: an address may be taken again by a new window
  wl_surface* surface = nullptr;  // SDL's surface, sending on the game's queue
  wl_callback* pending = nullptr;
  std::int64_t askedNs = 0;
  bool unseen = false;
};
FrameWatch g_watch;

void Answered(void*, wl_callback* callback, uint32_t) {
  wl_callback_destroy(callback);
  if (g_watch.pending == callback) g_watch.pending = nullptr;
}
const wl_callback_listener kAnswer = {Answered};

bool Watches(SDL_Window* window) { return window && g_watch.surface && g_watch.windowId == SDL_GetWindowID(window); }

// The watch on the window, made for it on the first frame it shows.
bool Watch(SDL_Window* window) {
  if (Watches(window)) return true;
  ForgetFrameWatch();
  const WaylandLink* link = LinkOf(window);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!link || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
      !info.info.wl.surface)
    return false;
  g_watch.surface = static_cast<wl_surface*>(wl_proxy_create_wrapper(info.info.wl.surface));
  if (!g_watch.surface) return false;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(g_watch.surface), link->queue);
  g_watch.windowId = SDL_GetWindowID(window);
  return true;
}

}  // namespace

void AskFrameShown(SDL_Window* window, std::int64_t nowNs) {
  // One question at a time: the answer to the oldest tells the most.
  if (!OnWayland() || !Watch(window) || g_watch.pending) return;
  g_watch.pending = wl_surface_frame(g_watch.surface);
  if (!g_watch.pending) return;
  wl_callback_add_listener(g_watch.pending, &kAnswer, nullptr);
  g_watch.askedNs = nowNs;
}

int SeenChange(SDL_Window* window, std::int64_t nowNs) {
  if (!Watches(window)) return 0;
  DispatchLinkEvents();
  const bool unseen = g_watch.pending && nowNs - g_watch.askedNs > kUnseenAfterNs;
  if (unseen == g_watch.unseen) return 0;
  g_watch.unseen = unseen;
  return unseen ? -1 : 1;
}

bool Unseen(SDL_Window* window) { return Watches(window) && g_watch.unseen; }

bool AnswerAwaited(SDL_Window* window) { return Watches(window) && g_watch.pending; }

void ForgetFrameWatch() {
  // The callback is the game's own; the compositor may still answer it, to
  // an object the client no longer knows, which it ignores.
  if (g_watch.pending) wl_callback_destroy(g_watch.pending);
  if (g_watch.surface) wl_proxy_wrapper_destroy(g_watch.surface);
  g_watch = FrameWatch{};
}

}  // namespace plat::sdl
