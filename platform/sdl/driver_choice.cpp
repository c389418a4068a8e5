// Which of SDL's video drivers the game runs on. SDL 2.26 puts X11 first,
// so in a Wayland session it would run on XWayland: blurry on a scaled
// output, an X server woken for it. There the game is a Wayland client
// instead, wherever its window can have a frame to move and close it by:
// the compositor draws one where it offers xdg-decoration (KDE), and SDL
// draws one with libdecor elsewhere (GNOME, weston), which draws nothing
// without a plugin. A driver the player names always wins.
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL2/SDL.h>
#include <wayland-client.h>

#include "platform/sdl/video_start.h"

namespace plat::sdl {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

void NoteGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
}
void NoteGlobalGone(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kDecorationScan = {NoteGlobal, NoteGlobalGone};

enum class Compositor { kUnknown, kUnreachable, kDrawsFrames, kDrawsNone };

// The compositor's answer, once asked: it does not change while it runs.
Compositor g_compositor = Compositor::kUnknown;

// One registry round trip on a connection of its own, before SDL's.
Compositor AskCompositorNow() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return Compositor::kUnreachable;
  bool decorations = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kDecorationScan, &decorations);
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  if (!answered) return Compositor::kUnreachable;
  return decorations ? Compositor::kDrawsFrames : Compositor::kDrawsNone;
}

Compositor AskCompositor() {
  if (g_compositor == Compositor::kUnknown) g_compositor = AskCompositorNow();
  return g_compositor;
}

bool HoldsPlugin(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  bool found = false;
  while (const dirent* e = readdir(d)) {
    const std::size_t n = std::strlen(e->d_name);
    if (n > 3 && std::strcmp(e->d_name + n - 3, ".so") == 0) found = true;
  }
  closedir(d);
  return found;
}

// SDL draws no frame of its own where the player asked it not to.
bool LibdecorAllowed() { return SDL_GetHintBoolean(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, SDL_TRUE); }

// libdecor looks for its plugins where LIBDECOR_PLUGIN_DIR says, else in
// libdecor/plugins-1 beside the library itself (which SDL has loaded).
bool LibdecorHasPlugin() {
  if (!LibdecorAllowed()) return false;
  if (const char* dir = std::getenv("LIBDECOR_PLUGIN_DIR")) return HoldsPlugin(dir);
  void* lib = dlopen("libdecor-0.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return false;
  bool found = false;
  link_map* map = nullptr;
  if (dlinfo(lib, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) {
    const std::string path = map->l_name;
    const std::size_t slash = path.rfind('/');
    found = slash != std::string::npos && HoldsPlugin(path.substr(0, slash) + "/libdecor/plugins-1");
  }
  dlclose(lib);
  return found;
}

}  // namespace

bool NativeWaylandWanted() {
  if (IsSet("SDL_VIDEODRIVER") || !IsSet("WAYLAND_DISPLAY")) return false;
  switch (AskCompositor()) {
    case Compositor::kDrawsFrames: return true;
    case Compositor::kDrawsNone: return LibdecorHasPlugin();
    case Compositor::kUnreachable:
    case Compositor::kUnknown: return false;
  }
  return false;
}

bool FramedByLibdecor() {
  if (!OnWayland() || !LibdecorAllowed()) return false;
  return AskCompositor() == Compositor::kDrawsNone ||
         SDL_GetHintBoolean(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, SDL_FALSE);
}

bool X11TriedFirst() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!named || !*named) return true;
  return SDL_strncasecmp(named, "x11", 3) == 0 && (named[3] == '\0' || named[3] == ',');
}

std::string CurrentDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

bool OnWayland() { return CurrentDriver() == "wayland"; }
bool OnX11() { return CurrentDriver() == "x11"; }

}  // namespace plat::sdl
