// What each backend does in its own way. The core (core.h) calls these from
// inside the entry points of platform.h, after it has checked the handles,
// and keeps its records only when they succeed. platform/sdl puts SDL
// windows and GL contexts behind the records; platform/record makes
// nothing, logs every call and fails any on demand.
#pragma once

#include <string>
#include <type_traits>

#include "platform/common/core.h"

namespace plat {

// The key arguments of a call (e.g. "window=3 dc=4"), written out only for
// a backend that asks for them.
class CallArgs {
 public:
  CallArgs() = default;
  // Made in place from a lambda that returns the text; lives as long as it.
  template <typename Describe,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<Describe>, CallArgs>>>
  CallArgs(const Describe& describe)
      : m_describe(&describe),
        m_write([](const void* d) { return (*static_cast<const Describe*>(d))(); }) {}
  std::string operator()() const { return m_write ? m_write(m_describe) : std::string(); }

 private:
  const void* m_describe = nullptr;
  std::string (*m_write)(const void*) = nullptr;
};

// How call descriptions write flags and styles.
std::string Hex(std::uintptr_t value);

namespace backend {

// Every entry point passes here first, by its name in platform.h. Refuses:
// true fails the call before it does anything, with FailureReason() set.
// Notes: for the calls that cannot fail.
bool Refuses(const char* call, const CallArgs& args = {});
void Notes(const char* call, const CallArgs& args = {});

// The window system, started on first need; false with the reason recorded
// when there is none to show a window on.
bool StartVideo();

// ---- Windows -------------------------------------------------------------------
// The core's record of a window exists from just after MakeWindow succeeds
// to just after DropWindow.
// Makes the window for the record, ready for the default PixelFormat; false
// with the reason recorded, and nothing made.
bool MakeWindow(WindowHandle window, const WindowRec& record);
void SetMinimumSize(WindowHandle window, int width, int height);
// The window goes; its device context and contexts still name it here.
void DropWindow(WindowHandle window);
// Shows it; width and height come in as asked for and go out as shown.
void ShowWindow(WindowHandle window, int* width, int* height);
// Sizes a window that is not fullscreen; width and height come in as asked
// for and go out as got. False with the reason recorded.
bool SizeWindow(WindowHandle window, int* width, int* height);
void RaiseWindow(WindowHandle window);
// Gives it the keyboard focus; the window that had it (itself if unknown).
WindowHandle FocusWindow(WindowHandle window);
void ShowCursor(bool visible);
bool ChangeDisplayMode(const DisplayMode* mode);
bool UseDesktopDisplayMode(DisplayMode* desktop);
bool WorkArea(Rect* area);

// ---- Pixel formats and GL contexts ---------------------------------------------
// Sets the window's format once. False with the reason recorded.
bool SetPixelFormat(WindowHandle window, const PixelFormat& wanted);
bool CreateGlContext(GlContextHandle context, WindowHandle window);
bool MakeCurrent(GlContextHandle context, WindowHandle window);
void ReleaseCurrent();
void DeleteGlContext(GlContextHandle context);
void SwapBuffers(WindowHandle window);

// ---- Messages --------------------------------------------------------------------
// Turns the window system's waiting events into posted messages (Post),
// stopping once one is posted.
void PollEvents();
// Blocks until the window system has an event (and turns it into a
// message, if it gives one); false at once where the layer does not wait.
bool WaitEvents();

// ---- Text --------------------------------------------------------------------------
int DesktopDpi();
// Glyph lists for the font at a pixel height (character height), with
// each list's advance in advances[0..count).
bool BuildGlyphs(const FontRec& font, int pixels, unsigned first, unsigned count,
                 unsigned listBase, float* advances);

}  // namespace backend
}  // namespace plat
