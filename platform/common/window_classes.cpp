// The class registry: a window class is its name, its procedure and this
// program's instance; each name is registered once, and a class goes only
// when no window of it is left.
#include "platform/common/backend.h"
#include "platform/common/core.h"

namespace plat {

InstanceHandle GetModuleInstance() {
  if (backend::Refuses("GetModuleInstance")) return 0;
  return kInstance;
}

bool RegisterWindowClass(const WindowClass& wc) {
  const std::string name = wc.className ? wc.className : "";
  if (backend::Refuses("RegisterWindowClass",
                       [&] { return "class=" + name + " style=" + Hex(wc.style); }))
    return false;
  if (name.empty() || !wc.proc || wc.instance != kInstance)
    return Fail("a window class needs a name, a window procedure and this program's instance");
  if (TheCore().classes.count(name))
    return Fail("the window class \"" + name + "\" is already registered");
  // Registering is the first thing the shell does: the display it needs is
  // asked for here, so a missing one is reported at the first step.
  if (!backend::StartVideo()) return false;
  TheCore().classes[name] = wc;
  return true;
}

bool UnregisterWindowClass(const char* className, InstanceHandle instance) {
  const std::string name = className ? className : "";
  if (backend::Refuses("UnregisterWindowClass",
                       [&] { return "class=" + name + " instance=" + Hex(instance); }))
    return false;
  if (!className) return Fail("no window class named");
  auto& classes = TheCore().classes;
  auto it = classes.find(name);
  if (it == classes.end() || it->second.instance != instance)
    return Fail("no window class \"" + name + "\" is registered for this instance");
  for (const auto& w : TheCore().windows)
    if (w.second.className == name)
      return Fail("the window class \"" + name + "\" is still used by a window");
  classes.erase(it);
  return true;
}

}  // namespace plat
