// The game's window on the SDL backend under Xvfb with Mesa: the window the
// shell opens, the handles it rejects once closed, SDL's events reaching the
// shell's key state, what the desktop tells it, and the loop. Each test
// process has an X server of its own, so no other test's windows send this
// one focus and exposure traffic while it counts messages.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-compose.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/texts.h"
#include "game/game.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_access.h"
#include "platform/sdl/server_keyboard.h"
#include "own_display.h"
#include "sdl_events.h"
#include "shell_state.h"
#include "x_desktop.h"

namespace {

testing::Environment* const g_ownDisplay =
    testing::AddGlobalTestEnvironment(new OwnDisplayEnvironment("1280x1024x24"));

class SdlShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
    m_window = plat::sdl::SdlWindowOf(g_hWnd);
    ASSERT_NE(m_window, nullptr);
    Pump();
  }
  void TearDown() override {
    if (g_hRC) CloseMainWindow();
    UseRealClocks();
  }
  SDL_Window* m_window = nullptr;
};

}  // namespace

// As the process started, before video did.
const char* const g_composeFileAtStart = std::getenv("XCOMPOSEFILE");

// The game reads no text: X's input method and xkbcommon (SDL's keyboard
// on Wayland) are spared the table of compose sequences they would parse
// at the start of video, unless the player named a file of their own. The
// table they get instead is one xkbcommon reads without a word: /dev/null
// or an empty file made it print an error on every start.
TEST_F(SdlShellTest, TheInputMethodLoadsNoComposeTableButThePlayersOwn) {
  const char* compose = std::getenv("XCOMPOSEFILE");
  ASSERT_NE(compose, nullptr);
  if (g_composeFileAtStart) {
    EXPECT_STREQ(compose, g_composeFileAtStart);
    return;
  }
  std::FILE* file = std::fopen(compose, "r");
  ASSERT_NE(file, nullptr) << compose;
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
  ASSERT_NE(context, nullptr);
  static std::string said;
  said.clear();
  xkb_context_set_log_fn(context, [](xkb_context*, xkb_log_level, const char* format, va_list args) {
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    said += line;
  });
  xkb_compose_table* table =
      xkb_compose_table_new_from_file(context, file, "C", XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS);
  std::fclose(file);
  EXPECT_NE(table, nullptr) << compose;
  EXPECT_EQ(said, "") << compose;
  xkb_compose_table_unref(table);
  xkb_context_unref(context);
}

TEST_F(SdlShellTest, WindowHasTheTitleTheClientSizeAndACurrentDoubleBufferedContext) {
  EXPECT_STREQ(SDL_GetWindowTitle(m_window), kWindowTitle);
  int w = 0, h = 0;
  SDL_GetWindowSize(m_window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 600);
  SDL_GL_GetDrawableSize(m_window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 600);
  EXPECT_TRUE(SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN);
  EXPECT_EQ(SDL_GL_GetCurrentWindow(), m_window);
  ASSERT_NE(SDL_GL_GetCurrentContext(), nullptr);
  GLboolean doubleBuffer = GL_FALSE;
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffer);
  EXPECT_TRUE(doubleBuffer);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 640);
  EXPECT_EQ(viewport[3], 600);
  // What the context got, as GL tells it.
  GLint red = 0, green = 0, blue = 0, depthBits = 0;
  glGetIntegerv(GL_RED_BITS, &red);
  glGetIntegerv(GL_GREEN_BITS, &green);
  glGetIntegerv(GL_BLUE_BITS, &blue);
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_GE(depthBits, 24);
  EXPECT_GE(red + green + blue, 24);
  EXPECT_EQ(g_game.m_width, 640u);
  EXPECT_EQ(g_game.m_height, 600u);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_TRUE(plat::SwapBuffers(g_hDC));
}

TEST_F(SdlShellTest, ReleasedAndMadeUpHandlesAreRejected) {
  plat::WindowHandle wnd = g_hWnd;
  plat::DcHandle dc = g_hDC;
  plat::GlContextHandle rc = g_hRC;
  CloseMainWindow();
  EXPECT_EQ(plat::sdl::SdlWindowOf(wnd), nullptr);
  EXPECT_FALSE(plat::ReleaseDeviceContext(wnd, dc));
  EXPECT_FALSE(plat::DestroyWindow(wnd));
  EXPECT_FALSE(plat::MakeCurrent(dc, rc));
  EXPECT_FALSE(plat::DeleteGlContext(rc));
  EXPECT_FALSE(plat::SwapBuffers(dc));
  EXPECT_FALSE(plat::ShowWindow(wnd));
  EXPECT_EQ(plat::GetDeviceContext(wnd), 0u);
  EXPECT_EQ(plat::GetLogPixelsY(dc), 0);
  EXPECT_FALSE(plat::SwapBuffers(0xDEAD));
  EXPECT_EQ(plat::SelectFont(0xDEAD, plat::CreateFont(-19, 700, "Courier New")), 0u);
}

TEST_F(SdlShellTest, EventsReachTheWindowProcedureAsMessages) {
  struct Case {
    const char* name;
    SDL_Event event;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"V down", KeyEvent(m_window, true, SDL_SCANCODE_V), [] { EXPECT_TRUE(g_keyDown['V']); }},
      {"V repeated", KeyEvent(m_window, true, SDL_SCANCODE_V, KMOD_NONE, true), [] { EXPECT_TRUE(g_keyDown['V']); }},
      {"V up", KeyEvent(m_window, false, SDL_SCANCODE_V), [] { EXPECT_FALSE(g_keyDown['V']); }},
      {"keypad +", KeyEvent(m_window, true, SDL_SCANCODE_KP_PLUS), [] { EXPECT_TRUE(g_keyDown[plat::VK_ADD]); }},
      {"Alt+V stays out of the key state", KeyEvent(m_window, true, SDL_SCANCODE_V, KMOD_LALT),
       [] { EXPECT_FALSE(g_keyDown['V']); }},
      {"F10 stays out", KeyEvent(m_window, true, SDL_SCANCODE_F10), [] { EXPECT_FALSE(g_keyDown[plat::VK_F10]); }},
      {"size", WindowEvent(m_window, SDL_WINDOWEVENT_SIZE_CHANGED, 800, 500),
       [] { EXPECT_EQ(g_game.m_width, 800u); EXPECT_EQ(g_game.m_height, 500u); }},
      {"minimised", WindowEvent(m_window, SDL_WINDOWEVENT_MINIMIZED), [] { EXPECT_FALSE(g_windowActive); }},
      {"restored", WindowEvent(m_window, SDL_WINDOWEVENT_RESTORED), [] { EXPECT_TRUE(g_windowActive); }},
      {"focus lost while visible", WindowEvent(m_window, SDL_WINDOWEVENT_FOCUS_LOST),
       [] { EXPECT_TRUE(g_windowActive); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event e = c.event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_FALSE(Pump());
    c.check();
  }
  // Both ways of closing end in the quit message; the window stays.
  for (SDL_Event e : {WindowEvent(m_window, SDL_WINDOWEVENT_CLOSE),
                      KeyEvent(m_window, true, SDL_SCANCODE_F4, KMOD_LALT)}) {
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_TRUE(Pump());
    EXPECT_NE(plat::sdl::SdlWindowOf(g_hWnd), nullptr);
  }
}

namespace {
// Sets the X keyboard layout of the test's display; back to US at the end.
class LayoutGuard {
 public:
  ~LayoutGuard() { Set("-layout us"); }
  static bool Set(const std::string& args) {
    return std::system(("setxkbmap " + args + " >/dev/null 2>&1").c_str()) == 0;
  }
};
}  // namespace

TEST_F(SdlShellTest, AltGrIsNoAltOnTheLayoutsThatHaveIt) {
  struct Case {
    const char* layout;  // setxkbmap arguments
    bool altGr;
  };
  const Case cases[] = {
      {"-layout us", false},         {"-layout fr", true},  {"-layout de", true},
      {"-layout us -variant intl", true}, {"-layout us -variant dvorak", false},
  };
  LayoutGuard guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    ASSERT_TRUE(LayoutGuard::Set(c.layout));
    Pump();  // the new layout's notice reaches the map the game keeps
    EXPECT_EQ(plat::sdl::RightAltIsAltGr(m_window), c.altGr);
    // Right Alt held with H: a character on AltGr layouts, a system key where
    // right Alt is Alt. Left Alt is Alt everywhere.
    for (SDL_Event e : {KeyEvent(m_window, true, SDL_SCANCODE_RALT, KMOD_RALT),
                        KeyEvent(m_window, true, SDL_SCANCODE_H, KMOD_RALT)})
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump();
    EXPECT_EQ(g_keyDown['H'], c.altGr);
    EXPECT_EQ(g_keyDown[plat::VK_MENU], c.altGr);
    for (SDL_Event e : {KeyEvent(m_window, false, SDL_SCANCODE_H, KMOD_RALT),
                        KeyEvent(m_window, false, SDL_SCANCODE_RALT),
                        KeyEvent(m_window, true, SDL_SCANCODE_H, KMOD_LALT)})
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump();
    EXPECT_FALSE(g_keyDown['H']);
    EXPECT_FALSE(g_keyDown[plat::VK_MENU]);
    SDL_Event up = KeyEvent(m_window, false, SDL_SCANCODE_H, KMOD_LALT);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    Pump();
    // The key at H pressed alone and let go while right Alt is down, as
    // Alt or as AltGr: let go on every layout.
    const unsigned vk = plat::sdl::VirtualKeyOf(SDL_SCANCODE_H, SDL_GetKeyFromScancode(SDL_SCANCODE_H));
    for (SDL_Event e : {KeyEvent(m_window, true, SDL_SCANCODE_H), KeyEvent(m_window, true, SDL_SCANCODE_RALT, KMOD_RALT)})
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump();
    EXPECT_TRUE(g_keyDown[vk]);
    for (SDL_Event e : {KeyEvent(m_window, false, SDL_SCANCODE_H, KMOD_RALT), KeyEvent(m_window, false, SDL_SCANCODE_RALT)})
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump();
    EXPECT_FALSE(g_keyDown[vk]);
    EXPECT_FALSE(g_keyDown[plat::VK_MENU]);
  }
}

// Right Alt's meaning follows the keyboard group each key is typed in (us,
// where it is Alt, and fr, where it is AltGr, switched as Caps Lock does),
// from the map the game keeps: the server is asked again only once the
// layout has changed, not at every right Alt.
TEST_F(SdlShellTest, RightAltFollowsTheGroupAndAsksTheServerOncePerLayout) {
  struct Step {
    const char* name;
    const char* layout;  // setxkbmap arguments; nullptr: as before
    unsigned group;
    bool altGr;
    bool asks;
  };
  const Step steps[] = {
      {"us, the first right Alt", "-layout us,fr -option grp:caps_toggle", 0, false, true},
      {"us again", nullptr, 0, false, false},
      {"switched to fr", nullptr, 1, true, false},
      {"fr again", nullptr, 1, true, false},
      {"back to us", nullptr, 0, false, false},
      {"another layout", "-layout us -variant intl", 0, true, true},
      {"that layout again", nullptr, 0, true, false},
  };
  constexpr unsigned kRightAltCode = 108, kHCode = 43;
  LayoutGuard guard;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.layout) {
      ASSERT_TRUE(LayoutGuard::Set(step.layout));
      Pump();  // the new layout's notice reaches the map the game keeps
    }
    ASSERT_TRUE(LockKeyboardGroup(step.group));
    const unsigned long before = RequestsSent(m_window);
    // Right Alt and H typed in that group, as the server reports them.
    ASSERT_TRUE(PushServerEvent(m_window, ServerEvent::kKeyPress, kRightAltCode, step.group));
    SDL_Event e = KeyEvent(m_window, true, SDL_SCANCODE_RALT, KMOD_RALT);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(PushServerEvent(m_window, ServerEvent::kKeyPress, kHCode, step.group));
    e = KeyEvent(m_window, true, SDL_SCANCODE_H, KMOD_RALT);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump();
    // AltGr with H is the key H; Alt with H is no command.
    EXPECT_EQ(g_keyDown['H'], step.altGr);
    EXPECT_EQ(g_keyDown[plat::VK_MENU], step.altGr);
    ASSERT_TRUE(PushServerEvent(m_window, ServerEvent::kKeyRelease, kHCode, step.group));
    e = KeyEvent(m_window, false, SDL_SCANCODE_H, KMOD_RALT);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(PushServerEvent(m_window, ServerEvent::kKeyRelease, kRightAltCode, step.group));
    e = KeyEvent(m_window, false, SDL_SCANCODE_RALT);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump();
    EXPECT_FALSE(g_keyDown['H']);
    EXPECT_FALSE(g_keyDown[plat::VK_MENU]);
    EXPECT_EQ(RequestsSent(m_window) != before, step.asks);
  }
}

// What keys print in the layout and keyboard group their X event names,
// read from the server's map as the game reads it, and the code the game
// makes of that and of the key's position (the scancode SDL gives it).
TEST_F(SdlShellTest, KeysGoByWhatTheyPrintInTheActiveLayoutAndGroup) {
  struct Case {
    const char* layout;  // setxkbmap arguments
    unsigned group;
    unsigned keycode;
    SDL_Scancode scancode;
    unsigned vk;
  };
  const char* const usFr = "-layout us,fr -option grp:caps_toggle";
  const char* const swapEscape = "-layout us -option caps:swapescape";
  const Case cases[] = {
      {usFr, 0, 24, SDL_SCANCODE_Q, 'Q'},
      {usFr, 0, 38, SDL_SCANCODE_A, 'A'},
      {usFr, 0, 15, SDL_SCANCODE_6, '6'},
      // Switched to fr: the US Q prints A, the US A prints Q, the 6 key -.
      {usFr, 1, 24, SDL_SCANCODE_Q, 'A'},
      {usFr, 1, 38, SDL_SCANCODE_A, 'Q'},
      {usFr, 1, 15, SDL_SCANCODE_6, plat::VK_OEM_MINUS},
      {usFr, 1, 21, SDL_SCANCODE_EQUALS, plat::VK_OEM_PLUS},
      {usFr, 1, 10, SDL_SCANCODE_1, '1'},
      {usFr, 1, 19, SDL_SCANCODE_0, '0'},
      // Keys the second layout leaves alone keep the first one's symbols.
      {usFr, 1, 9, SDL_SCANCODE_ESCAPE, plat::VK_ESCAPE},
      {usFr, 1, 113, SDL_SCANCODE_LEFT, plat::VK_LEFT},
      {usFr, 1, 82, SDL_SCANCODE_KP_MINUS, plat::VK_SUBTRACT},
      {usFr, 1, 67, SDL_SCANCODE_F1, plat::VK_F1},
      // Caps Lock switches the group here: it prints no key of the game's.
      {usFr, 0, 66, SDL_SCANCODE_CAPSLOCK, plat::VK_CAPITAL},
      {swapEscape, 0, 66, SDL_SCANCODE_CAPSLOCK, plat::VK_ESCAPE},
      {swapEscape, 0, 9, SDL_SCANCODE_ESCAPE, plat::VK_CAPITAL},
      {"-layout fr", 0, 15, SDL_SCANCODE_6, plat::VK_OEM_MINUS},
      {"-layout fr", 0, 13, SDL_SCANCODE_4, 0xDE},
      {"-layout fr", 0, 16, SDL_SCANCODE_7, '7'},
      {"-layout us -variant dvorak", 0, 44, SDL_SCANCODE_J, 'H'},
      // Cyrillic as the second group: letters by their position.
      {"-layout us,ru", 1, 43, SDL_SCANCODE_H, 'H'},
      {"-layout us,ru", 1, 24, SDL_SCANCODE_Q, 'Q'},
      {"-layout us,ru", 1, 34, SDL_SCANCODE_LEFTBRACKET, 0},
  };
  LayoutGuard guard;
  const char* set = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + ", group " + std::to_string(c.group) + ", key code " +
                 std::to_string(c.keycode));
    if (set != c.layout) {
      ASSERT_TRUE(LayoutGuard::Set(c.layout));
      set = c.layout;
      Pump();  // the new layout's notice reaches the map the game keeps
    }
    EXPECT_EQ(plat::sdl::VirtualKeyOf(c.scancode, plat::sdl::PrintedKeyOf(m_window, c.keycode, c.group)), c.vk);
  }
}

// Each SDL key event goes by what its own X event prints, in the group that
// event was typed in; SDL's key code (here that of the US layout, the
// group SDL saw first) only where SDL made the event itself. A key keeps
// the code it went down with until it is let go.
TEST_F(SdlShellTest, KeyEventsTakeTheGroupOfTheirOwnServerEvent) {
  LayoutGuard guard;
  ASSERT_TRUE(LayoutGuard::Set("-layout us,fr -option grp:caps_toggle"));
  Pump();
  struct Step {
    const char* name;
    std::vector<ServerEvent> server;  // what the server sent before SDL's event
    unsigned group;
    SDL_Event key;
    std::vector<unsigned> held, free;
  };
  using S = ServerEvent;
  const SDL_Event qDown = KeyEvent(m_window, true, SDL_SCANCODE_Q);
  const SDL_Event qRepeat = KeyEvent(m_window, true, SDL_SCANCODE_Q, KMOD_NONE, true);
  const SDL_Event qUp = KeyEvent(m_window, false, SDL_SCANCODE_Q);
  const Step steps[] = {
      {"the US Q under fr", {S::kKeyPress}, 1, qDown, {'A'}, {'Q'}},
      {"repeated after a switch back to us", {S::kKeyPress}, 0, qRepeat, {'A'}, {'Q'}},
      {"let go under us", {S::kKeyRelease}, 0, qUp, {}, {'A', 'Q'}},
      {"under us", {S::kKeyPress}, 0, qDown, {'Q'}, {'A'}},
      {"let go under fr", {S::kKeyRelease}, 1, qUp, {}, {'A', 'Q'}},
      {"made by SDL alone", {}, 1, qDown, {'Q'}, {'A'}},
      {"its release by SDL alone", {}, 1, qUp, {}, {'A', 'Q'}},
      {"another event between", {S::kKeyPress, S::kOther}, 1, qDown, {'Q'}, {'A'}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (ServerEvent kind : step.server) ASSERT_TRUE(PushServerEvent(m_window, kind, 24, step.group));
    SDL_Event e = step.key;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump();
    for (unsigned vk : step.held) EXPECT_TRUE(g_keyDown[vk]) << char(vk);
    for (unsigned vk : step.free) EXPECT_FALSE(g_keyDown[vk]) << char(vk);
  }
}

TEST_F(SdlShellTest, TheWindowAsksTheWindowManagerForItsMinimumSize) {
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(m_window, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 300);
  // On the window the pixel format made, where a window manager reads it.
  ASSERT_TRUE(MinimumSizeHint(m_window, &w, &h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 300);
  EXPECT_FALSE(plat::SetMinimumClientSize(0xDEAD, 320, 300));
  EXPECT_FALSE(plat::SetMinimumClientSize(g_hWnd, 0, 300));
}

// Read as every Xft program reads it, and not the panel's density.
TEST_F(SdlShellTest, DpiIsTheDesktopsXftResource) {
  struct Case {
    const char* resources;
    int dpi;
  } cases[] = {
      {nullptr, 96},
      {"Xft.dpi:\t192\n", 192},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 120.4\n", 120},
      {"*dpi: 168\n", 168},
      {"Xft.dpi: large\n", 96},
      {"Xft.dpi: 0\n", 96},
      {"Xft.dpi: -144\n", 96},
      {"Xft.dpi: 100000\n", 96},
      {"Xcursor.size: 48\n", 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resources ? c.resources : "no resources");
    ASSERT_TRUE(SetDesktopResources(c.resources));
    EXPECT_EQ(plat::GetDesktopLogPixelsY(), c.dpi);
    EXPECT_EQ(plat::GetLogPixelsY(g_hDC), c.dpi);
  }
  SetDesktopResources(nullptr);
}


TEST_F(SdlShellTest, RefusalsSayWhatWasRefused) {
  // The suite's display is larger than the game's mode.
  const plat::DisplayMode mode{640, 600, 32};
  EXPECT_FALSE(plat::ChangeDisplayMode(&mode));
  EXPECT_STREQ(plat::FailureReason(), "the display has no 640x600 mode; the closest is 1280x1024");
  // No GL visual of the display has 16 alpha bits, whatever the depth.
  plat::WindowHandle other = plat::CreateMainWindow(0, "OpenGL", "probe", plat::kStyleOverlappedWindow,
                                                    0, 0, 64, 64, g_hInstance);
  ASSERT_NE(other, 0u);
  plat::PixelFormat odd;
  odd.alphaBits = 16;
  EXPECT_FALSE(plat::SetPixelFormat(plat::GetDeviceContext(other), 1, odd));
  EXPECT_STREQ(plat::FailureReason(),
               "no GL visual of 32 colour bits with a 32/24/16/0-bit depth buffer: "
               "Couldn't find matching GLX visual");
  EXPECT_TRUE(plat::DestroyWindow(other));
  EXPECT_FALSE(plat::UnregisterWindowClass("OpenGL", g_hInstance));
  EXPECT_STREQ(plat::FailureReason(), "the window class \"OpenGL\" is still used by a window");
  // Successful calls leave the reason alone.
  EXPECT_TRUE(plat::SwapBuffers(g_hDC));
  EXPECT_STREQ(plat::FailureReason(), "the window class \"OpenGL\" is still used by a window");
}

TEST(SdlLoop, VThenEscEndsTheRunWithZero) {
  ResetShellState();
  // Every reading is two seconds on, so the toggle spacing never holds V up.
  g_toggleClock = [] {
    g_fakeNow += 2;
    return static_cast<std::int64_t>(g_fakeNow);
  };
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  // Pushed before the window exists: keyboard input goes to our one window.
  for (SDL_Event e : {KeyEvent(nullptr, true, SDL_SCANCODE_V), KeyEvent(nullptr, true, SDL_SCANCODE_ESCAPE)})
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  EXPECT_EQ(WinMain(plat::GetModuleInstance(), 0, "", 0), 0);
  EXPECT_FALSE(g_view3D);
  EXPECT_EQ(plat::sdl::SdlWindowOf(g_hWnd), nullptr);
  UseRealClocks();
}
