// Which of SDL's video drivers the game runs on.
#include <SDL2/SDL.h>

#include <string>

#include "platform/sdl/video_start.h"

namespace plat::sdl {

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
