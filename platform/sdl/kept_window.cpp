// The window kept across F1 on Wayland (kept_window.h).
#include "platform/sdl/kept_window.h"

#include "platform/sdl/output_scale.h"
#include "platform/sdl/video_start.h"

namespace plat::sdl {
namespace {

SdlWindowRec g_kept;

}  // namespace

bool KeepWindow(const SdlWindowRec& rec) {
  // A window never shown has no toplevel, and goes as any other.
  if (!OnWayland() || g_kept.window || !(SDL_GetWindowFlags(rec.window) & SDL_WINDOW_SHOWN)) return false;
  g_kept = rec;
  return true;
}

bool TakeKeptWindow(const WindowRec& record, SdlWindowRec* rec) {
  if (!g_kept.window) return false;
  *rec = g_kept;
  g_kept = SdlWindowRec{};
  SDL_Window* w = rec->window;
  SDL_SetWindowTitle(w, record.title.c_str());
  if (record.style & kStylePopup) {
    // Wayland has no mode to change: fullscreen covers the output as it is.
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(w, 0);
    // The fullscreen window's minimum, its whole size, would hold it there.
    SDL_SetWindowMinimumSize(w, 1, 1);
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowResizable(w, (record.style & kStyleOverlappedWindow) == kStyleOverlappedWindow ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(w, ToPoints(record.width), ToPoints(record.height));
  }
  if (record.minWidth > 0) SDL_SetWindowMinimumSize(w, ToPoints(record.minWidth), ToPoints(record.minHeight));
  return true;
}

void DropKeptWindow() {
  if (g_kept.window) SDL_DestroyWindow(g_kept.window);
  g_kept = SdlWindowRec{};
}

}  // namespace plat::sdl
