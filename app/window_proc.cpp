// Keys are only recorded here, for the main loop to act on once per pass;
// the mouse acts here, on the board, as its messages come.
#include "app/shell.h"
#include "game/game.h"
#include "platform/keys.h"

using plat::HighWord;
using plat::LowWord;
using plat::Msg;

plat::LResult MainWindowProc(plat::WindowHandle hWnd, Msg message, plat::WParam wParam,
                             plat::LParam lParam) {
  switch (message) {
    case Msg::Activate:
      // Only minimising stops the frames; losing the focus does not.
      g_windowActive = HighWord(wParam) == 0;
      return 0;
    case Msg::SysCommand:
      if (wParam == plat::kScScreenSave) return 0;
      break;
    case Msg::Close:
      // The loop ends on the quit message and closes the window itself.
      plat::PostQuitMessage(0);
      return 0;
    case Msg::KeyDown:
      if (wParam < 256) {
        // A key-down the keyboard repeated is the same press: it keeps the
        // key held (also one the focus let go of) but is no new press. F1
        // clears its own entry when it acts, so it acts once per press.
        const bool repeated = (lParam & plat::kKeyRepeated) != 0;
        if (!repeated) g_keyPressed[wParam] = true;
        if (!repeated || wParam != plat::VK_F1) g_keyDown[wParam] = true;
      }
      return 0;
    case Msg::KeyUp:
      // The press stays noted until a key pass has seen it.
      if (wParam < 256) g_keyDown[wParam] = false;
      return 0;
    case Msg::SysKeyUp:
      // A key let go while Alt is down (Alt+Tab rolled over it) is let go
      // all the same. It acts no more: not even a press no key pass has
      // seen yet, as a key with Alt never does. The system keys themselves
      // stay the default procedure's.
      if (wParam < 256) {
        g_keyDown[wParam] = false;
        g_keyPressed[wParam] = false;
      }
      break;
    case Msg::Size:
      ResizeViewport(LowWord(static_cast<std::uintptr_t>(lParam)),
                     HighWord(static_cast<std::uintptr_t>(lParam)));
      FollowScreenHeight(HighWord(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case Msg::DisplayChange:
      FitMainWindowToScreen();
      return 0;
    case Msg::MouseMove:
    case Msg::LButtonDown:
      g_game.OnMouse(static_cast<float>(LowWord(static_cast<std::uintptr_t>(lParam))),
                     static_cast<float>(HighWord(static_cast<std::uintptr_t>(lParam))),
                     message == Msg::LButtonDown);
      return 0;
    default:
      break;
  }
  return plat::DefWindowProc(hWnd, message, wParam, lParam);
}
