// Pixel formats, GL contexts and the paced buffer swap on SDL2.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/frame_pacer.h"
#include "platform/sdl/frame_watch.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/video_start.h"

namespace plat {
namespace sdl {
namespace {

void SetGlAttributes(const PixelFormat& wanted, int depth) {
  SDL_GL_ResetAttributes();
  int channel = wanted.colourBits >= 24 ? 8 : 5;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, wanted.colourBits >= 24 ? 8 : 6);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, wanted.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, wanted.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, wanted.doubleBuffer ? 1 : 0);
}

// The depths to try for a wanted depth buffer: itself, then the usual
// smaller ones, then none.
std::vector<int> DepthsToTry(int wanted) {
  std::vector<int> depths = {wanted};
  for (int depth : {32, 24, 16, 0})
    if (depth < wanted) depths.push_back(depth);
  return depths;
}

bool SameRequest(const PixelFormat& a, const PixelFormat& b) {
  return a.drawToWindow == b.drawToWindow && a.supportOpenGl == b.supportOpenGl &&
         a.doubleBuffer == b.doubleBuffer && a.rgba == b.rgba && a.colourBits == b.colourBits &&
         a.alphaBits == b.alphaBits && a.depthBits == b.depthBits && a.stencilBits == b.stencilBits;
}

// The refresh rate of the monitor the window is on now, 0 when unknown.
int RefreshOf(WindowHandle window) {
  SdlWindowRec* rec = S().windows.Find(window);
  if (!rec) return 0;
  if (rec->refreshHz < 0) {
    // Asked in passing: a monitor that cannot be told is no failure of the
    // swap's.
    const std::string failure = TheCore().failure;
    Monitor monitor;
    rec->refreshHz = MonitorAt(PlaceOf(rec->window), &monitor) && monitor.mode.refresh_rate > 0
                         ? monitor.mode.refresh_rate
                         : 0;
    TheCore().failure = failure;
  }
  return rec->refreshHz;
}

// Every animation counts frames, so the swap holds the loop to the game's
// own step rate (FramePacer): vsync, where the driver grants it, keeps the
// frames whole, and a wait after the swap keeps faster displays from
// speeding the game up.
void Pace(int refreshHz, int swapInterval, std::int64_t swapNs) {
  const std::int64_t resume = S().pacer.ResumeAt(MonotonicNs(), refreshHz, swapInterval, swapNs);
  const std::int64_t wait = resume - MonotonicNs();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
}

// A display slower than the game gets no vsync (its steps must not wait
// for it); any other keeps it. Looked at every frame: the window may move
// to another monitor, or the mode change.
void ChooseSwapInterval(SdlContextRec& context, int refreshHz) {
  if (!context.vsync) return;
  const int wanted = FramePacer::SwapInterval(refreshHz, true);
  if (wanted != context.interval && SDL_GL_SetSwapInterval(wanted) == 0) context.interval = wanted;
}

}  // namespace

std::int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int MakeWindowFor(const WindowRec& record, const PixelFormat& wanted, SdlWindowRec& rec) {
  for (int depth : DepthsToTry(wanted.depthBits)) {
    SetGlAttributes(wanted, depth);
    if (SDL_Window* made = MakeSdlWindow(record)) {
      if (rec.window) SDL_DestroyWindow(rec.window);
      rec.window = made;
      rec.madeFor = wanted;
      rec.madeForDepth = depth;
      return depth;
    }
  }
  return -1;
}

SdlContextRec* CurrentContextOf(WindowHandle window) {
  SDL_GLContext gl = SDL_GL_GetCurrentContext();
  if (!gl) return nullptr;
  for (auto& c : S().contexts) {
    const ContextRec* core = FindContext(c.first);
    if (c.second.gl == gl && core && core->window == window) return &c.second;
  }
  return nullptr;
}

}  // namespace sdl

using namespace sdl;

namespace backend {

bool SetPixelFormat(WindowHandle window, const PixelFormat& wanted) {
  SdlWindowRec& w = *S().windows.Find(window);
  // A window made for this very format keeps its visual; any other is made
  // again for it.
  const bool madeForIt = w.madeForDepth >= 0 && SameRequest(w.madeFor, wanted);
  const int depth = madeForIt ? w.madeForDepth : MakeWindowFor(*FindWindow(window), wanted, w);
  if (depth < 0) {
    std::string tried;
    for (int d : DepthsToTry(wanted.depthBits)) tried += (tried.empty() ? "" : "/") + std::to_string(d);
    return FailSdl("no GL visual of " + std::to_string(wanted.colourBits) + " colour bits with a " +
                   tried + "-bit depth buffer");
  }
  return true;
}

bool CreateGlContext(GlContextHandle context, WindowHandle window) {
  SDL_Window* w = SdlWindowOf(window);
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  SDL_ClearError();
  SDL_GLContext gl = SDL_GL_CreateContext(w);
  if (!gl) return FailSdl("no GL context could be made");
  // SDL makes a new context current; put back whatever was current.
  if (previous)
    SDL_GL_MakeCurrent(previousWindow, previous);
  else
    SDL_GL_MakeCurrent(w, nullptr);
  SdlContextRec rec;
  rec.gl = gl;
  S().contexts.Insert(context, rec);
  return true;
}

bool MakeCurrent(GlContextHandle context, WindowHandle window) {
  SdlContextRec& c = *S().contexts.Find(context);
  SDL_ClearError();
  if (SDL_GL_MakeCurrent(SdlWindowOf(window), c.gl) != 0)
    return FailSdl("the GL context could not be made current");
  if (!c.intervalSet) {
    c.intervalSet = true;
    if (S().pacing && OnWayland()) {
      // Wayland shows frames whole whatever the interval. With vsync SDL
      // holds each swap until the compositor has shown the frame before,
      // which steps the game at the compositor's pace (slower when it is
      // busy) and some 6 times a second where it shows nothing (a blanked
      // output): the game's own clock paces it instead.
      SDL_GL_SetSwapInterval(0);
    } else if (S().pacing) {
      c.vsync = SDL_GL_SetSwapInterval(1) == 0;
      c.interval = c.vsync ? 1 : 0;
    } else {
      SDL_GL_SetSwapInterval(0);
    }
  }
  return true;
}

void ReleaseCurrent() { SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr); }

void DeleteGlContext(GlContextHandle context) {
  SdlContextRec* c = S().contexts.Find(context);
  DropFontCheck(c->gl);
  SDL_GL_DeleteContext(c->gl);
  S().contexts.Erase(context);
}

void SwapBuffers(WindowHandle window) {
  SDL_Window* w = SdlWindowOf(window);
  // A minimised, unmapped or unseen window shows nothing: the loop is paced
  // all the same, since held keys act once per swap.
  const bool shown = !(SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) && !Unseen(w);
  const int refresh = S().pacing ? RefreshOf(window) : 0;
  int interval = 0;
  std::int64_t swapNs = 0;
  if (shown) {
    if (SdlContextRec* context = S().pacing ? CurrentContextOf(window) : nullptr) {
      ChooseSwapInterval(*context, refresh);
      interval = context->interval;
    }
    // Whether vsync really held the swap shows in how long it took; the
    // interval granted is no proof (drivers and their settings override it).
    const std::int64_t swapStart = MonotonicNs();
    AskFrameShown(w, swapStart);
    SDL_GL_SwapWindow(w);
    swapNs = MonotonicNs() - swapStart;
    // Once a frame is on screen, the font may be confirmed; the pacing
    // absorbs the time that takes.
    CheckRememberedFont();
  }
  if (S().pacing) Pace(refresh, interval, swapNs);
}

}  // namespace backend
}  // namespace plat
