// The one loop: a waiting message is handled, otherwise a frame is drawn
// and swapped; the held keys act after every frame, drawn or not. A picture
// that cannot change is not drawn again: the loop waits for the next
// message instead, and draws the frame after it at once.
#include "app/after_frame.h"
#include "app/shell.h"
#include "game/game.h"
#include "game/view.h"

namespace {
constexpr int kExitNormal = 0;
constexpr int kExitNoWindow = 1;
}  // namespace

int WinMain(plat::InstanceHandle, plat::InstanceHandle, const char*, int) {
  g_savedCamera.CopyFrom(g_game.m_camera);
  // The box has told the user why; the shell is told by the exit status.
  if (!OpenMainWindow(kWindowTitle, kViewDesignWidth, kViewDesignHeight, kWindowColourBits,
                      g_fullScreen))
    return kExitNoWindow;

  // Whether the window procedure or a key command may have changed the
  // picture since the last frame drawn: the first frame is always drawn.
  bool changedSinceFrame = true;
  while (!g_quit) {
    plat::Message msg;
    if (plat::PeekMessage(msg)) {
      if (msg.message == plat::Msg::Quit) {
        g_quit = true;
        break;
      }
      plat::TranslateMessage(msg);
      plat::DispatchMessage(msg);
      changedSinceFrame = true;
      continue;
    }
    // Where frames are not paced (tests, benchmarks) the platform does not
    // wait, and every pass draws.
    const bool frameOwed = g_windowActive && changedSinceFrame;
    if (!frameOwed && !NextPassCanChange() && plat::WaitMessage()) continue;
    if (g_windowActive) {
      if (RenderFrame())
        plat::SwapBuffers(g_hDC);
      else
        g_quit = true;
      changedSinceFrame = false;
      AfterFrame();
    } else {
      plat::SwapBuffers(g_hDC);  // paces the loop while minimised
    }
    // A key pass that acted changes what the next frame shows, even when
    // the key is up by then (a tap).
    if (KeysActive()) changedSinceFrame = true;
    // The old window is already closed and the failed new one undone.
    if (!RunKeyCommands()) return kExitNoWindow;
  }

  CloseMainWindow();
  return kExitNormal;
}
