// Windows: made hidden, sized by their client area, shown with the window
// procedure told from inside the call, destroyed with their device context.
#include <algorithm>
#include <sstream>

#include "platform/common/backend.h"
#include "platform/common/core.h"

namespace plat {

namespace {

std::string WindowArg(WindowHandle window) { return "window=" + std::to_string(window); }

}  // namespace

// The rectangle is only read, for the argument text, and comes back as it went in: windows here
// are sized by their client area, so no frame is added. The result is false only when the backend
// refuses the call.
bool AdjustWindowRect(Rect& rect, unsigned style, unsigned exStyle) {
  return !backend::Refuses("AdjustWindowRect", [&] {
    return "style=" + Hex(style) + " exStyle=" + Hex(exStyle) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
  });
}

WindowHandle CreateMainWindow(unsigned exStyle, const char* className, const char* title,
                              unsigned style, int x, int y, int width, int height,
                              InstanceHandle instance) {
  // A null name becomes an empty string so that it can be put in the argument text below; the null
  // itself is turned down after that.
  const std::string name = className ? className : "";
  WindowRec rec;
  rec.className = name;
  rec.title = title ? title : "";
  rec.style = style;
  rec.x = x;
  rec.y = y;
  rec.width = width;
  rec.height = height;
  if (backend::Refuses("CreateMainWindow", [&] {
        std::ostringstream args;
        args << "class=" << name << " title=" << rec.title << " style=" << Hex(style)
             << " exStyle=" << Hex(exStyle) << " at=" << x << "," << y << " size=" << width
             << "x" << height;
        return args.str();
      }))
    return 0;
  if (!className || width <= 0 || height <= 0) {
    Fail("a window needs a class and a client area of at least 1x1 pixels");
    return 0;
  }
  // The instance has to match the one the class was registered with, as it does for unregistering.
  auto cls = TheCore().classes.find(name);
  if (cls == TheCore().classes.end() || cls->second.instance != instance) {
    Fail("no window class \"" + name + "\" is registered for this instance");
    return 0;
  }
  if (!backend::StartVideo()) return 0;
  rec.proc = cls->second.proc;
  // The number is taken before the window is made, so that the backend and the table know it by
  // the same handle. The record goes in only once the backend has succeeded; a failure just uses
  // up a number.
  const WindowHandle h = NewHandle();
  if (!backend::MakeWindow(h, rec)) return 0;
  TheCore().windows.Insert(h, rec);
  return h;
}

bool SetMinimumClientSize(WindowHandle window, int width, int height) {
  if (backend::Refuses("SetMinimumClientSize", [&] {
        return WindowArg(window) + " size=" + std::to_string(width) + "x" + std::to_string(height);
      }))
    return false;
  WindowRec* w = FindWindow(window);
  if (!w || width <= 0 || height <= 0) return false;
  // Kept in the record: a backend may make the window again.
  w->minWidth = width;
  w->minHeight = height;
  backend::SetMinimumSize(window, width, height);
  return true;
}

bool DestroyWindow(WindowHandle window) {
  if (backend::Refuses("DestroyWindow", [&] { return WindowArg(window); })) return false;
  if (!FindWindow(window)) return Fail("no such window");
  // The procedure hears of the end while the record and the backend's window still exist, so it
  // can still use the handle. It may call DestroyWindow again from in there, hence the second
  // lookup.
  Send(window, Msg::Destroy, 0, 0);
  if (!FindWindow(window)) return true;  // the procedure destroyed it itself
  backend::DropWindow(window);
  Core& core = TheCore();
  // Contexts outlive their window and only lose the link to it, 0 being no window's handle; device
  // contexts go with the window.
  for (auto& c : core.contexts)
    if (c.second.window == window) c.second.window = 0;  // unusable until deleted
  core.dcs.EraseIf([window](const DcRec& d) { return d.window == window; });
  core.windows.Erase(window);
  return true;
}

bool ShowWindow(WindowHandle window) {
  if (backend::Refuses("ShowWindow", [&] { return WindowArg(window); })) return false;
  WindowRec* w = FindWindow(window);
  if (!w) return Fail("no such window");
  // Copies, because the backend gets pointers and may change them: the size message reports what
  // it left there, while the record keeps the size asked for.
  int width = w->width, height = w->height;
  backend::ShowWindow(window, &width, &height);
  // The procedure learns from inside this call that its window is active
  // and how big it is, before the first message is taken.
  Send(window, Msg::Activate, 1, 0);
  Send(window, Msg::Size, 0, MakeLParam(static_cast<unsigned>(width), static_cast<unsigned>(height)));
  return true;
}

bool SetWindowSize(WindowHandle window, int width, int height) {
  if (backend::Refuses("SetWindowSize", [&] {
        return WindowArg(window) + " size=" + std::to_string(width) + "x" + std::to_string(height);
      }))
    return false;
  WindowRec* w = FindWindow(window);
  if (!w) return Fail("no such window");
  if (width <= 0 || height <= 0) return Fail("a window needs a client area of at least 1x1 pixels");
  // The backend may alter both numbers; the record and the size message below take them as it
  // leaves them.
  if (!backend::SizeWindow(window, &width, &height)) return false;
  // Made again (a new pixel format), the window takes this size.
  w->width = width;
  w->height = height;
  // The minimum never stays above the size just set: with a minimum of 640x480, a size of 320x600
  // lowers it to 320x480.
  if (w->minWidth > width || w->minHeight > height) {
    w->minWidth = std::min(w->minWidth, width);
    w->minHeight = std::min(w->minHeight, height);
  }
  // Sent last, with the record already up to date. The procedure may destroy the window from in
  // here, so w must not be used afterwards.
  Send(window, Msg::Size, 0, MakeLParam(static_cast<unsigned>(width), static_cast<unsigned>(height)));
  return true;
}

bool SetForegroundWindow(WindowHandle window) {
  if (backend::Refuses("SetForegroundWindow", [&] { return WindowArg(window); })) return false;
  if (!FindWindow(window)) return Fail("no such window");
  backend::RaiseWindow(window);
  return true;
}

WindowHandle SetFocus(WindowHandle window) {
  if (backend::Refuses("SetFocus", [&] { return WindowArg(window); })) return 0;
  if (!FindWindow(window)) {
    Fail("no such window");
    return 0;
  }
  return backend::FocusWindow(window);
}

int ShowCursor(bool show) {
  backend::Notes("ShowCursor", [&] { return std::string(show ? "show" : "hide"); });
  // Calls add up instead of switching: from 0, two hides give -2, and the cursor shows again only
  // after two shows, when the count is back at 0.
  int& counter = TheCore().cursorCounter;
  counter += show ? 1 : -1;
  backend::ShowCursor(counter >= 0);
  return counter;
}

// A null mode is a valid request here and stands for restoring, unlike in UseDesktopDisplayMode,
// which needs a record to fill.
bool ChangeDisplayMode(const DisplayMode* mode) {
  if (backend::Refuses("ChangeDisplayMode", [&] {
        return mode ? std::to_string(mode->width) + "x" + std::to_string(mode->height) + "x" +
                          std::to_string(mode->bitsPerPixel)
                    : std::string("restore");
      }))
    return false;
  return backend::ChangeDisplayMode(mode);
}

bool UseDesktopDisplayMode(DisplayMode* desktop) {
  if (backend::Refuses("UseDesktopDisplayMode")) return false;
  if (!desktop) return Fail("no record for the desktop's mode");
  return backend::UseDesktopDisplayMode(desktop);
}

bool GetWorkArea(Rect& area) {
  if (backend::Refuses("GetWorkArea")) return false;
  // The work area may be asked for before any class or window has started the display.
  if (!backend::StartVideo()) return false;
  return backend::WorkArea(&area);
}

}  // namespace plat
