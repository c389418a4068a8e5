// The message queue and the default window procedure. Messages are taken
// in the order they were posted; the quit message comes only once nothing
// else waits, and only once per PostQuitMessage.
#include "platform/common/backend.h"
#include "platform/common/core.h"
#include "platform/keys.h"

namespace plat {

void Post(const Message& message) { TheCore().posted.push_back(message); }

bool MessageWaiting() { return !TheCore().posted.empty(); }

bool PeekMessage(Message& out) {
  Core& core = TheCore();
  if (core.posted.empty()) backend::PollEvents();
  if (!core.posted.empty()) {
    out = core.posted.front();
    core.posted.pop_front();
    if (!out.window) out.window = core.windows.Newest();
    backend::Notes("PeekMessage", [&] {
      return "message=" + std::to_string(static_cast<unsigned>(out.message));
    });
    return true;
  }
  if (core.quitPosted) {
    core.quitPosted = false;
    out = Message{0, Msg::Quit, static_cast<WParam>(core.quitCode), 0};
    backend::Notes("PeekMessage", [] { return std::string("message=quit"); });
    return true;
  }
  return false;
}

bool WaitMessage() {
  backend::Notes("WaitMessage");
  Core& core = TheCore();
  if (!core.posted.empty() || core.quitPosted) return true;
  return backend::WaitEvents();
}

bool TranslateMessage(const Message& msg) {
  // No character messages: the game reads keys only.
  return msg.message == Msg::KeyDown || msg.message == Msg::KeyUp ||
         msg.message == Msg::SysKeyDown || msg.message == Msg::SysKeyUp;
}

LResult DispatchMessage(const Message& msg) {
  return Send(msg.window, msg.message, msg.wParam, msg.lParam);
}

void PostQuitMessage(int exitCode) {
  backend::Notes("PostQuitMessage", [&] { return std::to_string(exitCode); });
  TheCore().quitPosted = true;
  TheCore().quitCode = exitCode;
}

// Alt+F4 asks for the close system command, which asks for closing, which
// destroys the window; every other message is left alone.
LResult DefWindowProc(WindowHandle window, Msg message, WParam wParam, LParam lParam) {
  backend::Notes("DefWindowProc", [&] {
    return "message=" + std::to_string(static_cast<unsigned>(message)) +
           " wParam=" + std::to_string(wParam);
  });
  if (!FindWindow(window)) return 0;
  switch (message) {
    case Msg::SysKeyDown:
      if (wParam == VK_F4 && (lParam & kKeyAltHeld)) return Send(window, Msg::SysCommand, kScClose, 0);
      return 0;
    case Msg::SysCommand:
      if (wParam == kScClose) return Send(window, Msg::Close, 0, 0);
      return 0;
    case Msg::Close:
      DestroyWindow(window);
      return 0;
    default:
      return 0;
  }
}

}  // namespace plat
