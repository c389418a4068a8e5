// The one loop: a waiting message is handled, otherwise a frame is drawn
// and swapped; the held keys act after every frame, drawn or not.
#include "app/after_frame.h"
#include "app/shell.h"
#include "game/game.h"

namespace {
constexpr int kExitNormal = 0;
constexpr int kExitNoWindow = 1;
}  // namespace

int WinMain(plat::InstanceHandle, plat::InstanceHandle, const char*, int) {
  g_savedCamera.CopyFrom(g_game.m_camera);
  // The box has told the user why; the shell is told by the exit status.
  if (!OpenMainWindow(kWindowTitle, 640, 600, 32, g_fullScreen)) return kExitNoWindow;

  while (!g_quit) {
    plat::Message msg;
    if (plat::PeekMessage(msg)) {
      if (msg.message == plat::Msg::Quit) {
        g_quit = true;
        break;
      }
      plat::TranslateMessage(msg);
      plat::DispatchMessage(msg);
      continue;
    }
    if (g_windowActive) {
      if (RenderFrame())
        plat::SwapBuffers(g_hDC);
      else
        g_quit = true;
      AfterFrame();
    } else {
      plat::SwapBuffers(g_hDC);  // paces the loop while minimised
    }
    // The old window is already closed and the failed new one undone.
    if (!RunKeyCommands()) return kExitNoWindow;
  }

  CloseMainWindow();
  return kExitNormal;
}
