// ResetShellGlobals against the values the process starts with.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "app/shell.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

// The "%a" form writes a finite double exactly, so values that differ in the last bit still get
// different texts. Flags and integers convert to double on the way in: false gives "0x0p+0" and
// true "0x1p+0" with the usual libraries.
std::string Text(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

// Every global of the shell by name.
Snapshot Snap() {
  Snapshot s;
  s["g_quit"] = Text(g_quit);
  s["g_fadeOut"] = Text(g_fadeOut);
  s["g_view3D"] = Text(g_view3D);
  const CTransform& c = g_savedCamera;
  s["g_savedCamera"] = Text(c.m_x) + Text(c.m_y) + Text(c.m_z) + Text(c.m_rotX) + Text(c.m_rotY) +
                       Text(c.m_rotZ);
  s["g_lastToggleTime"] = Text(static_cast<double>(g_lastToggleTime));
  // A function pointer has no number to print, so it is compared with the expected start function.
  // Were the start value another function, both snapshots would say "other" and the EXPECT_NE
  // below would fail.
  s["g_clock"] = g_clock == std::time ? "std::time" : "other";
  s["g_toggleClock"] = g_toggleClock == MonotonicSeconds ? "MonotonicSeconds" : "other";
  s["g_hInstance"] = Text(static_cast<double>(g_hInstance));
  s["g_hWnd"] = Text(static_cast<double>(g_hWnd));
  s["g_hDC"] = Text(static_cast<double>(g_hDC));
  s["g_hRC"] = Text(static_cast<double>(g_hRC));
  s["g_fullScreen"] = Text(g_fullScreen);
  for (int i = 0; i < 4; ++i) s["g_lightDiffuse[" + std::to_string(i) + "]"] = Text(g_lightDiffuse[i]);
  s["g_gameStarted"] = Text(g_gameStarted);
  for (int k = 0; k < 256; ++k) {
    s["g_keyDown[" + std::to_string(k) + "]"] = Text(g_keyDown[k]);
    s["g_keyPressed[" + std::to_string(k) + "]"] = Text(g_keyPressed[k]);
  }
  s["g_windowActive"] = Text(g_windowActive);
  s["g_fadeIn"] = Text(g_fadeIn);
  s["g_lastFrameStepped"] = Text(g_lastFrameStepped);
  return s;
}

// Taken before main(), whichever test runs first: the definitions are
// constant-initialised.
const Snapshot kAtStart = Snap();

// Only the addresses of these two count here: Snap compares the pointers and never calls them.
std::time_t OtherClock(std::time_t*) { return 0; }
std::int64_t OtherToggleClock() { return 0; }

TEST(ShellGlobals, ResetGivesEveryGlobalItsStartValueBack) {
  // Flags are negated rather than set, so they leave their start value whichever it is.
  g_quit = !g_quit;
  g_fadeOut = !g_fadeOut;
  g_view3D = !g_view3D;
  g_savedCamera = CTransform(1, 2, 3, 4, 5, 6);
  g_lastToggleTime = 77;
  g_clock = OtherClock;
  g_toggleClock = OtherToggleClock;
  g_hInstance = 11;
  g_hWnd = 12;
  g_hDC = 13;
  g_hRC = 14;
  g_fullScreen = !g_fullScreen;
  for (float& v : g_lightDiffuse) v = 0.5f;
  g_gameStarted = !g_gameStarted;
  for (int k = 0; k < 256; ++k) {
    g_keyDown[k] = !g_keyDown[k];
    g_keyPressed[k] = !g_keyPressed[k];
  }
  g_windowActive = !g_windowActive;
  g_fadeIn = !g_fadeIn;
  g_lastFrameStepped = !g_lastFrameStepped;
  const Snapshot scribbled = Snap();
  // Without this check, a scribble equal to the start value would let the final comparison pass
  // even if the reset skipped that global. A global added to Snap but not scribbled above fails
  // here too.
  for (const auto& [name, value] : kAtStart) EXPECT_NE(scribbled.at(name), value) << name << " left as it was";

  ResetShellGlobals();

  const Snapshot now = Snap();
  // EXPECT rather than ASSERT, so one run names every global left wrong, down to the array index.
  for (const auto& [name, value] : kAtStart) EXPECT_EQ(now.at(name), value) << name;
}

}  // namespace
