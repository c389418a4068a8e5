// The SDL backend alone under Xvfb with Mesa: SDL's keys as the game's
// codes, SDL events arriving as window messages, and the windows a pixel
// format makes. Each test process has an X server of its own, so no other
// test's windows send this one focus and exposure traffic while it counts
// messages.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/sdl/sdl_access.h"
#include "own_display.h"
#include "sdl_events.h"

using plat::Msg;

namespace {

testing::Environment* const g_ownDisplay =
    testing::AddGlobalTestEnvironment(new OwnDisplayEnvironment("1280x1024x24"));

std::vector<plat::Message> g_seen;

plat::LResult ProbeProc(plat::WindowHandle w, Msg m, plat::WParam wp, plat::LParam lp) {
  g_seen.push_back({w, m, wp, lp});
  return plat::DefWindowProc(w, m, wp, lp);
}

// A window class whose procedure records every message in g_seen.
bool RegisterProbeClass(const char* name) {
  plat::WindowClass wc;
  wc.proc = ProbeProc;
  wc.instance = plat::GetModuleInstance();
  wc.className = name;
  return plat::RegisterWindowClass(wc);
}

}  // namespace

// What a key event carries on each layout (as SDL reports it under X: the
// scancode by position, the key code by the layout's unshifted symbol) and
// the code the game must see.
TEST(SdlKeyMap, KeysFollowWhatTheLayoutPrintsTheLevelKeysThePosition) {
  struct Case {
    const char* layout;
    SDL_Scancode scancode;
    SDL_Keycode key;
    unsigned vk;
  };
  const Case cases[] = {
      {"us", SDL_SCANCODE_H, SDLK_h, 'H'},
      {"us", SDL_SCANCODE_Q, SDLK_q, 'Q'},
      {"us", SDL_SCANCODE_1, SDLK_1, '1'},
      {"us", SDL_SCANCODE_0, SDLK_0, '0'},
      {"us", SDL_SCANCODE_MINUS, SDLK_MINUS, plat::VK_OEM_MINUS},
      {"us", SDL_SCANCODE_EQUALS, SDLK_EQUALS, plat::VK_OEM_PLUS},
      {"us", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, plat::VK_SUBTRACT},
      {"us", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, plat::VK_ADD},
      {"us", SDL_SCANCODE_F1, SDLK_F1, plat::VK_F1},
      {"us", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, plat::VK_ESCAPE},
      {"us", SDL_SCANCODE_LEFT, SDLK_LEFT, plat::VK_LEFT},
      {"us", SDL_SCANCODE_RALT, SDLK_RALT, plat::VK_MENU},
      {"us", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0},
      // AZERTY: A and Q, W and Z swapped, M beside L; 1 to 3 on the digit
      // row are the levels whatever the row prints, its - is the main-row
      // -, and the keys printing what the game has no code for (accented
      // letters, brackets) are their digits.
      {"fr", SDL_SCANCODE_A, SDLK_q, 'Q'},
      {"fr", SDL_SCANCODE_Q, SDLK_a, 'A'},
      {"fr", SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
      {"fr", SDL_SCANCODE_M, SDLK_COMMA, 0xBC},
      {"fr", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
      {"fr", SDL_SCANCODE_2, 0xE9, '2'},
      {"fr", SDL_SCANCODE_3, SDLK_QUOTEDBL, '3'},
      {"fr", SDL_SCANCODE_4, SDLK_QUOTE, 0xDE},
      {"fr", SDL_SCANCODE_5, SDLK_LEFTPAREN, '5'},
      {"fr", SDL_SCANCODE_6, SDLK_MINUS, plat::VK_OEM_MINUS},
      {"fr", SDL_SCANCODE_7, 0xE8, '7'},
      {"fr", SDL_SCANCODE_0, 0xE0, '0'},
      {"fr", SDL_SCANCODE_MINUS, SDLK_RIGHTPAREN, 0},
      {"fr", SDL_SCANCODE_EQUALS, SDLK_EQUALS, plat::VK_OEM_PLUS},
      {"fr", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, plat::VK_SUBTRACT},
      // Dvorak: H sits on the US J, S on the US semicolon, - on the US '.
      {"dvorak", SDL_SCANCODE_J, SDLK_h, 'H'},
      {"dvorak", SDL_SCANCODE_H, SDLK_d, 'D'},
      {"dvorak", SDL_SCANCODE_SEMICOLON, SDLK_s, 'S'},
      {"dvorak", SDL_SCANCODE_Q, SDLK_QUOTE, 0xDE},
      {"dvorak", SDL_SCANCODE_APOSTROPHE, SDLK_MINUS, plat::VK_OEM_MINUS},
      {"dvorak", SDL_SCANCODE_RIGHTBRACKET, SDLK_EQUALS, plat::VK_OEM_PLUS},
      {"dvorak", SDL_SCANCODE_MINUS, SDLK_LEFTBRACKET, 0xDB},
      {"dvorak", SDL_SCANCODE_2, SDLK_2, '2'},
      // Programmer Dvorak prints brackets on 1 to 3: still the levels.
      {"dvp", SDL_SCANCODE_2, SDLK_LEFTBRACKET, '2'},
      {"dvp", SDL_SCANCODE_0, SDLK_RIGHTBRACKET, 0xDD},
      // caps:swapescape: the Caps Lock key prints Escape and quits, the Esc
      // key prints Caps Lock.
      {"us swapescape", SDL_SCANCODE_CAPSLOCK, SDLK_ESCAPE, plat::VK_ESCAPE},
      {"us swapescape", SDL_SCANCODE_ESCAPE, SDLK_CAPSLOCK, plat::VK_CAPITAL},
      // German: - and + have keys of their own, Z and Y swapped.
      {"de", SDL_SCANCODE_SLASH, SDLK_MINUS, plat::VK_OEM_MINUS},
      {"de", SDL_SCANCODE_RIGHTBRACKET, SDLK_PLUS, plat::VK_OEM_PLUS},
      {"de", SDL_SCANCODE_MINUS, 0xDF, 0},
      {"de", SDL_SCANCODE_Y, SDLK_z, 'Z'},
      // Cyrillic prints no Latin letters: the letter keys keep their positions.
      {"ru", SDL_SCANCODE_H, 0x440, 'H'},
      {"ru", SDL_SCANCODE_Q, 0x439, 'Q'},
      {"ru", SDL_SCANCODE_LEFTBRACKET, 0x445, 0},
      // A key that prints nothing with a name keeps its position.
      {"ru", SDL_SCANCODE_J, SDLK_UNKNOWN, 'J'},
      {"us", SDL_SCANCODE_ESCAPE, SDLK_UNKNOWN, plat::VK_ESCAPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + SDL_GetScancodeName(c.scancode));
    EXPECT_EQ(plat::sdl::VirtualKeyOf(c.scancode, c.key), c.vk);
  }
}

TEST(SdlMessages, EventsBecomeMessagesWithTheDocumentedWords) {
  ASSERT_TRUE(RegisterProbeClass("Probe"));
  const plat::InstanceHandle instance = plat::GetModuleInstance();
  plat::WindowHandle wnd = plat::CreateMainWindow(0, "Probe", "probe", 0, 0, 0, 320, 200, instance);
  ASSERT_NE(wnd, 0u);
  SDL_Window* w = plat::sdl::SdlWindowOf(wnd);

  // From inside the call: activation, then the client size.
  g_seen.clear();
  ASSERT_TRUE(plat::ShowWindow(wnd));
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].message, Msg::Activate);
  EXPECT_EQ(plat::HighWord(g_seen[0].wParam), 0);
  EXPECT_EQ(g_seen[1].message, Msg::Size);
  EXPECT_EQ(g_seen[1].lParam, plat::MakeLParam(320, 200));
  Pump();

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(w);
  motion.motion.x = 10;
  motion.motion.y = 20;
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = SDL_GetWindowID(w);
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 30;
  press.button.y = 40;
  SDL_Event right = press;
  right.button.button = SDL_BUTTON_RIGHT;

  struct Case {
    const char* name;
    SDL_Event event;
    Msg message;
    plat::WParam wParam;
    plat::LParam lParam;  // compared only where nonzero
  };
  const Case cases[] = {
      {"mouse move", motion, Msg::MouseMove, 0, plat::MakeLParam(10, 20)},
      {"left press", press, Msg::LButtonDown, 0, plat::MakeLParam(30, 40)},
      {"right press", right, Msg::RButtonDown, 0, plat::MakeLParam(30, 40)},
      {"A", KeyEvent(w, true, SDL_SCANCODE_A), Msg::KeyDown, 'A', 0},
      {"Z up", KeyEvent(w, false, SDL_SCANCODE_Z), Msg::KeyUp, 'Z', 0},
      {"1", KeyEvent(w, true, SDL_SCANCODE_1), Msg::KeyDown, '1', 0},
      {"3", KeyEvent(w, true, SDL_SCANCODE_3), Msg::KeyDown, '3', 0},
      {"0", KeyEvent(w, true, SDL_SCANCODE_0), Msg::KeyDown, '0', 0},
      {"Esc", KeyEvent(w, true, SDL_SCANCODE_ESCAPE), Msg::KeyDown, plat::VK_ESCAPE, 0},
      {"F1", KeyEvent(w, true, SDL_SCANCODE_F1), Msg::KeyDown, plat::VK_F1, 0},
      {"F12", KeyEvent(w, true, SDL_SCANCODE_F12), Msg::KeyDown, plat::VK_F12, 0},
      {"Left", KeyEvent(w, true, SDL_SCANCODE_LEFT), Msg::KeyDown, plat::VK_LEFT, 0},
      {"Up", KeyEvent(w, true, SDL_SCANCODE_UP), Msg::KeyDown, plat::VK_UP, 0},
      {"Right", KeyEvent(w, true, SDL_SCANCODE_RIGHT), Msg::KeyDown, plat::VK_RIGHT, 0},
      {"Down", KeyEvent(w, true, SDL_SCANCODE_DOWN), Msg::KeyDown, plat::VK_DOWN, 0},
      {"keypad -", KeyEvent(w, true, SDL_SCANCODE_KP_MINUS), Msg::KeyDown, plat::VK_SUBTRACT, 0},
      {"keypad 7", KeyEvent(w, true, SDL_SCANCODE_KP_7), Msg::KeyDown, plat::VK_NUMPAD0 + 7, 0},
      {"repeat", KeyEvent(w, true, SDL_SCANCODE_H, KMOD_NONE, true), Msg::KeyDown, 'H', 0},
      {"Alt+H", KeyEvent(w, true, SDL_SCANCODE_H, KMOD_RALT), Msg::SysKeyDown, 'H', 0},
      {"F10", KeyEvent(w, true, SDL_SCANCODE_F10), Msg::SysKeyDown, plat::VK_F10, 0},
      {"F10 up", KeyEvent(w, false, SDL_SCANCODE_F10), Msg::SysKeyUp, plat::VK_F10, 0},
      {"size", WindowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300), Msg::Size, 0, plat::MakeLParam(400, 300)},
      {"minimised", WindowEvent(w, SDL_WINDOWEVENT_MINIMIZED), Msg::Activate, 0x10000, 0},
      {"restored", WindowEvent(w, SDL_WINDOWEVENT_RESTORED), Msg::Activate, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_seen.clear();
    SDL_Event e = c.event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump();
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen[0].window, wnd);
    EXPECT_EQ(g_seen[0].message, c.message);
    EXPECT_EQ(g_seen[0].wParam, c.wParam);
    if (c.lParam) {
      EXPECT_EQ(g_seen[0].lParam, c.lParam);
    }
  }
  g_seen.clear();
  SDL_Event repeat = KeyEvent(w, true, SDL_SCANCODE_H, KMOD_NONE, true);
  SDL_PushEvent(&repeat);
  Pump();
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_TRUE(g_seen[0].lParam & plat::kKeyRepeated);

  // Keys the game has no code for bring no message at all.
  g_seen.clear();
  SDL_Event unmapped = KeyEvent(w, true, SDL_SCANCODE_APPLICATION);
  SDL_PushEvent(&unmapped);
  Pump();
  EXPECT_TRUE(g_seen.empty());

  // Destroying tells the procedure from inside the call.
  g_seen.clear();
  ASSERT_TRUE(plat::DestroyWindow(wnd));
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, Msg::Destroy);
  EXPECT_TRUE(plat::UnregisterWindowClass("Probe", instance));
}

// The window is made for the game's pixel format at once: setting that
// format keeps it, while another one makes it again (X11 chooses the visual
// with the window), falling back to a smaller depth buffer where needed.
TEST(SdlPixelFormat, TheGamesFormatKeepsTheWindowAnotherMakesItAgain) {
  ASSERT_TRUE(RegisterProbeClass("Format"));
  const plat::InstanceHandle instance = plat::GetModuleInstance();
  plat::PixelFormat game;
  game.colourBits = 32;
  game.depthBits = 32;
  plat::PixelFormat deep = game;
  deep.depthBits = 48;  // deeper than any visual
  plat::PixelFormat small = game;
  small.colourBits = 16;
  small.depthBits = 16;
  const struct {
    const char* name;
    plat::PixelFormat format;
    bool sameWindow;
    int minDepth;
  } cases[] = {
      {"the game's format", game, true, 24},
      {"a depth no visual has", deep, false, 24},
      {"a smaller format", small, false, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::WindowHandle wnd = plat::CreateMainWindow(0, "Format", "format", 0, 0, 0, 64, 64, instance);
    ASSERT_NE(wnd, 0u);
    const Uint32 made = SDL_GetWindowID(plat::sdl::SdlWindowOf(wnd));
    plat::DcHandle dc = plat::GetDeviceContext(wnd);
    const int format = plat::ChoosePixelFormat(dc, c.format);
    ASSERT_NE(format, 0);
    ASSERT_TRUE(plat::SetPixelFormat(dc, format, c.format));
    // A window made again has a new id (its address may be the old one's).
    EXPECT_EQ(SDL_GetWindowID(plat::sdl::SdlWindowOf(wnd)) == made, c.sameWindow);

    plat::GlContextHandle rc = plat::CreateGlContext(dc);
    ASSERT_NE(rc, 0u);
    ASSERT_TRUE(plat::MakeCurrent(dc, rc));
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, c.minDepth);
    GLboolean doubleBuffer = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_TRUE(doubleBuffer);

    EXPECT_TRUE(plat::MakeCurrent(0, 0));
    EXPECT_TRUE(plat::DeleteGlContext(rc));
    EXPECT_TRUE(plat::ReleaseDeviceContext(wnd, dc));
    EXPECT_TRUE(plat::DestroyWindow(wnd));
  }
  EXPECT_TRUE(plat::UnregisterWindowClass("Format", instance));
}
