// The window procedure and the key commands, against the recording backend.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "platform/keys.h"
#include "platform/record/recorder.h"
#include "platform/testing/gl_test_context.h"
#include "shell_fixture.h"

namespace rec = plat::rec;
using plat::Msg;

// ---- Window procedure ---------------------------------------------------------

struct ProcCase {
  // The name goes into SCOPED_TRACE, so a failure tells which row it came from.
  const char* name;
  Msg message;
  plat::WParam wParam;
  plat::LParam lParam;
  bool defaultPath;  // handed to DefWindowProc
  // Runs after the message has been handled. Rows with an empty body still test the return value
  // and whether the default procedure was reached.
  std::function<void()> check;
};

// The rows share one window and one set of globals, so their order matters. "key up" needs the A
// pressed by the rows before it, "let go under Alt" needs the C pressed just above it, and
// "destroy" must come before "close", because it expects that no quit has been posted yet.
TEST_F(ShellTest, WindowProcedureTable) {
  ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
  // Kept in a local so that each row sends to the window opened here.
  const plat::WindowHandle wnd = g_hWnd;
  const ProcCase cases[] = {
      {"minimised", Msg::Activate, 0x10000, 0, false, [] { EXPECT_FALSE(g_windowActive); }},
      {"restored", Msg::Activate, 1, 0, false, [] { EXPECT_TRUE(g_windowActive); }},
      {"minimised again", Msg::Activate, 0x10000, 0, false, [] { EXPECT_FALSE(g_windowActive); }},
      // Losing the activation without being minimised keeps the frames going.
      {"deactivated", Msg::Activate, 0, 0, false, [] { EXPECT_TRUE(g_windowActive); }},
      {"screen saver", Msg::SysCommand, plat::kScScreenSave, 0, false, [] {}},
      {"monitor power", Msg::SysCommand, plat::kScMonitorPower, 0, true, [] {}},
      {"key down", Msg::KeyDown, 'A', 0, false, [] { EXPECT_TRUE(g_keyDown['A']); }},
      {"repeat", Msg::KeyDown, 'A', plat::kKeyRepeated, false, [] { EXPECT_TRUE(g_keyDown['A']); }},
      {"key up", Msg::KeyUp, 'A', 0, false, [] { EXPECT_FALSE(g_keyDown['A']); }},
      {"code out of range", Msg::KeyDown, 300, 0, false, [] {}},
      {"Alt+key", Msg::SysKeyDown, 'B', plat::kKeyAltHeld, true, [] { EXPECT_FALSE(g_keyDown['B']); }},
      {"F10", Msg::SysKeyDown, plat::VK_F10, 0, true, [] { EXPECT_FALSE(g_keyDown[plat::VK_F10]); }},
      // A key pressed alone and let go while Alt is down: let go, press
      // and all, and the release still reaches the default procedure.
      {"key down before Alt", Msg::KeyDown, 'C', 0, false,
       [] { EXPECT_TRUE(g_keyDown['C']); EXPECT_TRUE(g_keyPressed['C']); }},
      {"let go under Alt", Msg::SysKeyUp, 'C', plat::kKeyAltHeld, true,
       [] { EXPECT_FALSE(g_keyDown['C']); EXPECT_FALSE(g_keyPressed['C']); }},
      {"Alt let go", Msg::SysKeyUp, plat::VK_MENU, 0, true, [] { EXPECT_FALSE(g_keyDown[plat::VK_MENU]); }},
      {"code out of range let go under Alt", Msg::SysKeyUp, 300, plat::kKeyAltHeld, true, [] {}},
      {"size", Msg::Size, 0, plat::MakeLParam(800, 500), false,
       [] { EXPECT_EQ(g_game.m_width, 800u); EXPECT_EQ(g_game.m_height, 500u); }},
      {"size 0 high", Msg::Size, 0, plat::MakeLParam(640, 0), false,
       [] { EXPECT_EQ(g_game.m_height, 1u); }},
      {"mouse move", Msg::MouseMove, 0, plat::MakeLParam(10, 20), false, [] {}},
      {"left press", Msg::LButtonDown, 0, plat::MakeLParam(10, 20), false, [] {}},
      {"left release", Msg::LButtonUp, 0, plat::MakeLParam(10, 20), true, [] {}},
      {"paint", Msg::Paint, 0, 0, true, [] {}},
      {"destroy", Msg::Destroy, 0, 0, true, [] { EXPECT_FALSE(rec::QuitPosted()); }},
      // Closing only asks the loop to end; the window stays.
      {"close", Msg::Close, 0, 0, false,
       [] { EXPECT_TRUE(rec::QuitPosted()); EXPECT_EQ(rec::LiveWindows(), 1); }},
  };
  for (const ProcCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder's count keeps growing over the whole table, so each row compares the count
    // before and after its own message.
    int before = rec::CountCalls("DefWindowProc");
    // The result is 0 on both paths, also when the message went on to the default procedure.
    EXPECT_EQ(MainWindowProc(wnd, c.message, c.wParam, c.lParam), 0);
    EXPECT_EQ(rec::CountCalls("DefWindowProc") - before, c.defaultPath ? 1 : 0);
    c.check();
  }
}

// The outcome matches the "close" row of the table above: a quit is posted while the window stays
// alive. F4 must not be left marked as held, as with any key pressed under Alt.
TEST_F(ShellTest, AltF4EndsThroughTheCloseRequest) {
  ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
  MainWindowProc(g_hWnd, Msg::SysKeyDown, plat::VK_F4, plat::kKeyAltHeld);
  EXPECT_TRUE(rec::QuitPosted());
  EXPECT_FALSE(g_keyDown[plat::VK_F4]);
  EXPECT_EQ(rec::LiveWindows(), 1);
}

// ---- Key commands ---------------------------------------------------------------

struct KeyCase {
  const char* name;
  // Runs on a freshly set up fixture, so a row states only what differs from the defaults: 3D
  // view, 25 frames per hop, camera at 50 degrees.
  std::function<void()> arrange;
  std::function<void()> check;
};

namespace {
// Writes the key table directly, without going through the window procedure. The key therefore
// stays down over any number of passes until something clears its entry. The index is not checked
// here, so pass key codes only.
void Hold(unsigned key) { g_keyDown[key] = true; }
// Returns a reference, so that the rows can set the game's own camera as well as read it.
CTransform& Camera() { return g_game.m_camera; }
// A turn key must store the new angles in the saved camera too, otherwise the next view switch
// would bring back the old ones. Only the two angles that the arrow keys change are compared.
void ExpectSaved() {
  EXPECT_EQ(g_savedCamera.m_rotX, Camera().m_rotX);
  EXPECT_EQ(g_savedCamera.m_rotY, Camera().m_rotY);
}
}  // namespace

// Each row is one key pass from a fresh state. The rows pin down the limits on both sides: rotY
// stays within -10 to 10, rotX within 20 to 90 and the hop length within 1 to 50 frames. From -9,
// Left reaches -10, and from -10 it does nothing. A lower g_moveFrames means a faster hop, so "+"
// takes 25 down to 24.
TEST_F(ShellTest, KeyCommandTable) {
  // The stamp is "now", so a toggle acts only once the clock is 2 ahead.
  const KeyCase cases[] = {
      {"Esc in 3D view fades", [] { Hold(plat::VK_ESCAPE); },
       [] { EXPECT_TRUE(g_fadeOut); EXPECT_FALSE(g_quit); }},
      {"Esc in flat view quits at once", [] { Hold(plat::VK_ESCAPE); g_view3D = false; },
       [] { EXPECT_TRUE(g_fadeOut); EXPECT_TRUE(g_quit); }},
      {"Left at the limit", [] { Hold(plat::VK_LEFT); Camera().m_rotY = -10; },
       [] { EXPECT_EQ(Camera().m_rotY, -10); }},
      {"Left inside", [] { Hold(plat::VK_LEFT); Camera().m_rotY = -9; },
       [] { EXPECT_EQ(Camera().m_rotY, -10); ExpectSaved(); }},
      {"Right at the limit", [] { Hold(plat::VK_RIGHT); Camera().m_rotY = 10; },
       [] { EXPECT_EQ(Camera().m_rotY, 10); }},
      {"Up at the limit", [] { Hold(plat::VK_UP); Camera().m_rotX = 20; },
       [] { EXPECT_EQ(Camera().m_rotX, 20); }},
      {"Up in the flat view", [] { Hold(plat::VK_UP); g_view3D = false; Camera().m_rotX = 90; },
       [] { EXPECT_EQ(Camera().m_rotX, 89); ExpectSaved(); }},
      {"Down at the limit", [] { Hold(plat::VK_DOWN); Camera().m_rotX = 90; },
       [] { EXPECT_EQ(Camera().m_rotX, 90); }},
      {"Down past the band comes back only one way",
       [] { Hold(plat::VK_DOWN); Hold(plat::VK_UP); Camera().m_rotX = 95; },
       [] { EXPECT_EQ(Camera().m_rotX, 94); }},
      {"1, 2 and 3 held end at level 3", [] { Hold('1'); Hold('2'); Hold('3'); },
       [] { EXPECT_EQ(g_game.m_board.m_level, 3); }},
      {"level key leaves the camera", [] { Hold('2'); Camera().m_rotY = 33; },
       [] { EXPECT_EQ(g_game.m_board.m_level, 2); EXPECT_EQ(Camera().m_rotY, 33); }},
      {"N in 3D puts the camera back",
       [] { Hold('N'); Camera().m_rotY = 33; Camera().m_rotX = 20.5f; },
       [] { EXPECT_EQ(Camera().m_rotY, 0); EXPECT_EQ(Camera().m_rotX, 50); }},
      {"N in flat view looks straight down again",
       [] { Hold('N'); g_view3D = false; Camera() = CTransform(1, 2, 3, 20, 33, 4); },
       [] {
         // The camera was set to position (1, 2, 3) with angles 20, 33 and 4. N replaces the three
         // angles with 90, 0 and 0 but leaves x and z where they were.
         EXPECT_EQ(Camera().m_rotX, 90); EXPECT_EQ(Camera().m_rotY, 0); EXPECT_EQ(Camera().m_rotZ, 0);
         EXPECT_EQ(Camera().m_x, 1); EXPECT_EQ(Camera().m_z, 3);
       }},
      {"+ speeds up", [] { Hold(plat::VK_ADD); }, [] { EXPECT_EQ(g_moveFrames, 24); }},
      {"+ stops at 1", [] { Hold(plat::VK_ADD); g_moveFrames = 1; }, [] { EXPECT_EQ(g_moveFrames, 1); }},
      {"- slows down", [] { Hold(plat::VK_SUBTRACT); }, [] { EXPECT_EQ(g_moveFrames, 26); }},
      {"- stops at 50", [] { Hold(plat::VK_SUBTRACT); g_moveFrames = 50; },
       [] { EXPECT_EQ(g_moveFrames, 50); }},
      {"speed keys wait for the hop",
       [] { Hold(plat::VK_ADD); Hold(plat::VK_SUBTRACT); g_game.m_board.m_moving = true; },
       [] { EXPECT_EQ(g_moveFrames, 25); }},
      // The main-row keys are the same two commands, with the same limits.
      {"main-row + stops at 1", [] { Hold(plat::VK_OEM_PLUS); g_moveFrames = 1; },
       [] { EXPECT_EQ(g_moveFrames, 1); }},
      {"main-row - stops at 50", [] { Hold(plat::VK_OEM_MINUS); g_moveFrames = 50; },
       [] { EXPECT_EQ(g_moveFrames, 50); }},
      {"main-row keys wait for the hop",
       [] { Hold(plat::VK_OEM_PLUS); Hold(plat::VK_OEM_MINUS); g_game.m_board.m_moving = true; },
       [] { EXPECT_EQ(g_moveFrames, 25); }},
      {"keypad + and main-row + together are one step", [] { Hold(plat::VK_ADD); Hold(plat::VK_OEM_PLUS); },
       [] { EXPECT_EQ(g_moveFrames, 24); }},
      {"H one second after the stamp does nothing",
       [] { Hold('H'); g_lastToggleTime = static_cast<std::int32_t>(g_fakeNow - 1); },
       [] { EXPECT_FALSE(g_game.m_helpShown); }},
      {"H two seconds after acts and renews the stamp",
       [] { Hold('H'); g_lastToggleTime = static_cast<std::int32_t>(g_fakeNow - 2); },
       [] { EXPECT_TRUE(g_game.m_helpShown); EXPECT_EQ(g_lastToggleTime, g_fakeNow); }},
      {"only the first of H, S, V, Q acts",
       [] { Hold('H'); Hold('S'); Hold('V'); Hold('Q'); g_lastToggleTime = static_cast<std::int32_t>(g_fakeNow - 5); },
       [] {
         // Five seconds have passed, so any one of the four could act. H goes first and renews the
         // stamp, which leaves S, V and Q with no time elapsed: the sound stays on, the view stays
         // 3D and the shimmer stays off.
         EXPECT_TRUE(g_game.m_helpShown); EXPECT_TRUE(g_game.m_sound.m_enabled);
         EXPECT_TRUE(g_view3D); EXPECT_FALSE(g_tileShimmer);
       }},
      {"S switches the sound", [] { Hold('S'); g_lastToggleTime = static_cast<std::int32_t>(g_fakeNow - 2); },
       [] { EXPECT_FALSE(g_game.m_sound.m_enabled); }},
      {"Q switches the shimmer", [] { Hold('Q'); g_lastToggleTime = static_cast<std::int32_t>(g_fakeNow - 2); },
       [] { EXPECT_TRUE(g_tileShimmer); }},
      {"no key, no change", [] {}, [] {
         // These are also the starting values that other rows count from, such as 25 to 24 for
         // "+".
         EXPECT_EQ(g_moveFrames, 25); EXPECT_EQ(Camera().m_rotX, 50); EXPECT_FALSE(g_fadeOut);
       }},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already called SetUp before the body and calls TearDown after it. Tearing
    // down first and then setting up keeps the calls paired, and the last SetUp is left for the
    // framework to undo.
    TearDown();
    SetUp();
    c.arrange();
    // The pass returns true even in the row where Esc sets g_quit, so the return value does not
    // say whether the game is ending.
    EXPECT_TRUE(RunKeyCommands());
    c.check();
  }
}

TEST_F(ShellTest, F1ActsOncePerKeyDownAndKeepsTheSettings) {
  ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
  // The values set here should survive the switch. A hop length of 7 differs from the default of
  // 25, so a reset to the defaults would show.
  g_game.m_board.m_level = 2;
  Camera().m_rotY = 5;
  g_moveFrames = 7;
  Hold(plat::VK_F1);
  EXPECT_TRUE(RunKeyCommands());
  // F1 cleared its own entry in the first pass, so this second pass finds nothing to do.
  EXPECT_TRUE(RunKeyCommands());  // still held as far as the keyboard goes
  // One call comes from the opening above and one from the switch. A second switch would make it
  // 3.
  EXPECT_EQ(rec::CountCalls("CreateMainWindow"), 2);
  EXPECT_EQ(rec::CountCalls("DestroyWindow"), 1);
  EXPECT_TRUE(g_fullScreen);
  EXPECT_FALSE(g_keyDown[plat::VK_F1]);
  // The old window is destroyed and the new one made, so exactly one is left.
  EXPECT_EQ(rec::LiveWindows(), 1);
  EXPECT_EQ(g_game.m_board.m_level, 2);
  EXPECT_EQ(Camera().m_rotY, 5);
  EXPECT_EQ(g_moveFrames, 7);
  // A key-down the keyboard repeated is the same press: no second switch.
  MainWindowProc(g_hWnd, Msg::KeyDown, plat::VK_F1, plat::kKeyRepeated);
  // Had the repeat marked F1 as down again, this pass would switch back to the window while the
  // key is still held.
  EXPECT_TRUE(RunKeyCommands());
  EXPECT_TRUE(g_fullScreen);
  EXPECT_EQ(rec::CountCalls("CreateMainWindow"), 2);
  // A new press switches back.
  MainWindowProc(g_hWnd, Msg::KeyUp, plat::VK_F1, 0);
  // The release just before it and the missing repeat flag make this a new press.
  MainWindowProc(g_hWnd, Msg::KeyDown, plat::VK_F1, 0);
  EXPECT_TRUE(RunKeyCommands());
  EXPECT_FALSE(g_fullScreen);
  EXPECT_FALSE(rec::FullscreenModeActive());
  // Neither switch had to ask or tell the player anything.
  EXPECT_TRUE(rec::Boxes().empty());
}

// ---- Taps, holds and repeats --------------------------------------------------

namespace {

// The key's messages, and those of Alt and AltGr around them: Alt makes
// system keys, AltGr (right Alt where it picks characters) does not.
enum Step { kDown, kRepeat, kUp, kAltDown, kUpUnderAlt, kAltUp, kAltGrDown, kAltGrUp };
// Each inner list is one round of messages; a key pass follows each round.
struct Pattern {
  const char* name;
  // An empty inner list still counts: it is a pass with no new messages, which shows whether a key
  // goes on acting or stops.
  std::vector<std::vector<Step>> rounds;
};
// The key is already up when the first pass runs, so g_keyDown alone would miss it. The press has
// to be remembered until a pass has seen it, and the two empty rounds show that it is then
// forgotten.
const Pattern kTap{"press and release in one round", {{kDown, kUp}, {}, {}}};
// The first pass sees the key down. The release must not make the second pass act on the same
// press again.
const Pattern kPressThenRelease{"press, release in the next round", {{kDown}, {kUp}, {}}};
// The key is down in passes 1 to 5 and released before the sixth, so a command that acts while
// held counts 5.
const Pattern kHeld{"held over five passes", {{kDown}, {}, {}, {}, {}, {kUp}, {}}};
// Passes 1 to 3 find the key down, so a held command counts 3. The two repeats in the third round
// still make only one action, since the pass is what counts and not the message.
const Pattern kRepeats{"held with repeated key-downs", {{kDown}, {kRepeat}, {kRepeat, kRepeat}, {kUp}, {}}};
// The first pass sees the hold and the second sees the new tap, though the key is up again by
// then. That makes 2, for F1 as well, because the tap is a second press.
const Pattern kHeldThenTap{"held, then released and tapped in one round", {{kDown}, {kUp, kDown, kUp}, {}}};
// Alt+Tab rolled over a held key: the key is let go while Alt is down.
const Pattern kLetGoUnderAlt{"held two passes, let go under Alt",
                             {{kDown}, {}, {kAltDown, kUpUnderAlt}, {}, {kAltUp}, {}}};
// The release under Alt drops the remembered press along with the held state, so no pass acts.
// Compare kTap, where a plain release leaves the press to be seen once.
const Pattern kTapUnderAlt{"pressed, let go under Alt in one round", {{kDown, kAltDown, kUpUnderAlt, kAltUp}, {}, {}}};
// Here the release arrives as an ordinary key-up. The first two passes saw the key held, so the
// press has been used up and the release adds nothing: 2 in all.
const Pattern kLetGoUnderAltGr{"held two passes, let go under AltGr",
                               {{kDown}, {}, {kAltGrDown, kUp}, {}, {kAltGrUp}, {}}};

// Reads g_hWnd anew for each message, because F1 replaces the window in the middle of a pattern.
// The steps for Alt and AltGr ignore the key argument and send VK_MENU.
void Send(Step step, unsigned key) {
  switch (step) {
    case kDown: MainWindowProc(g_hWnd, Msg::KeyDown, key, 0); break;
    case kRepeat: MainWindowProc(g_hWnd, Msg::KeyDown, key, plat::kKeyRepeated); break;
    case kUp: MainWindowProc(g_hWnd, Msg::KeyUp, key, 0); break;
    case kAltDown: MainWindowProc(g_hWnd, Msg::SysKeyDown, plat::VK_MENU, plat::kKeyAltHeld); break;
    case kUpUnderAlt: MainWindowProc(g_hWnd, Msg::SysKeyUp, key, plat::kKeyAltHeld); break;
    // Alt's own release comes as a system key but without the Alt-held flag, as Alt is no longer
    // down.
    case kAltUp: MainWindowProc(g_hWnd, Msg::SysKeyUp, plat::VK_MENU, 0); break;
    case kAltGrDown: MainWindowProc(g_hWnd, Msg::KeyDown, plat::VK_MENU, 0); break;
    case kAltGrUp: MainWindowProc(g_hWnd, Msg::KeyUp, plat::VK_MENU, 0); break;
  }
}

// Makes a command's effect countable pass by pass. Without the reset, help toggled by H would be
// on after one pass and off after the next, and Left would run into its limit.
struct Command {
  const char* name;
  unsigned key;
  std::function<void()> arm;    // before each pass: undo what the command did
  std::function<bool()> acted;  // after it
};
// The recorder only gives a running total of windows made, so F1's arm step notes it here and its
// acted step looks for a rise.
int g_windowsBefore = 0;
// Where a value is stepped, the check asks for exactly one step, such as 25 to 26 or 0 to -1. A
// command that acted twice in one pass would not be counted as having acted.
const Command kCommands[] = {
    // Two seconds per pass, so the spacing never holds H back here.
    {"H", 'H', [] { g_game.m_helpShown = false; g_fakeNow += 2; }, [] { return g_game.m_helpShown; }},
    {"N", 'N', [] { g_game.m_score = 7; }, [] { return g_game.m_score == 0; }},
    {"1", '1', [] { g_game.m_board.m_level = 2; }, [] { return g_game.m_board.m_level == 1; }},
    {"Esc", plat::VK_ESCAPE, [] { g_fadeOut = false; }, [] { return g_fadeOut; }},
    {"Left", plat::VK_LEFT, [] { Camera().m_rotY = 0; }, [] { return Camera().m_rotY == -1; }},
    {"keypad -", plat::VK_SUBTRACT, [] { g_moveFrames = 25; }, [] { return g_moveFrames == 26; }},
    {"main-row -", plat::VK_OEM_MINUS, [] { g_moveFrames = 25; }, [] { return g_moveFrames == 26; }},
    {"main-row +", plat::VK_OEM_PLUS, [] { g_moveFrames = 25; }, [] { return g_moveFrames == 24; }},
    {"F1", plat::VK_F1, [] { g_windowsBefore = rec::CountCalls("CreateMainWindow"); },
     [] { return rec::CountCalls("CreateMainWindow") > g_windowsBefore; }},
};

// Compares the text of the names, not the pointers. An unknown name fails the test but still
// returns the first command, so the caller has a valid reference to go on with.
const Command& CommandNamed(const std::string& name) {
  for (const Command& c : kCommands)
    if (name == c.name) return c;
  ADD_FAILURE() << "no command " << name;
  return kCommands[0];
}

struct TapCase {
  const char* command;
  // Refers to one of the constants above, so the nested lists are not copied for each case.
  const Pattern& pattern;
  int acted;  // passes in which the command acted
};

}  // namespace

TEST_F(ShellTest, EveryPressIsSeenByOneKeyPassAndHeldKeysActEveryPass) {
  const TapCase cases[] = {
      {"H", kTap, 1},      {"H", kPressThenRelease, 1},      {"H", kHeld, 5},      {"H", kRepeats, 3},
      {"N", kTap, 1},      {"N", kPressThenRelease, 1},      {"N", kHeld, 5},      {"N", kRepeats, 3},
      {"1", kTap, 1},      {"1", kPressThenRelease, 1},      {"1", kHeld, 5},      {"1", kRepeats, 3},
      {"Esc", kTap, 1},    {"Esc", kPressThenRelease, 1},    {"Esc", kHeld, 5},    {"Esc", kRepeats, 3},
      {"Left", kTap, 1},   {"Left", kPressThenRelease, 1},   {"Left", kHeld, 5},   {"Left", kRepeats, 3},
      {"keypad -", kTap, 1}, {"keypad -", kPressThenRelease, 1}, {"keypad -", kHeld, 5}, {"keypad -", kRepeats, 3},
      {"main-row -", kTap, 1}, {"main-row -", kHeld, 5},
      {"main-row +", kTap, 1}, {"main-row +", kHeld, 5},
      // F1 clears its own entry: once per press, however long it is held.
      {"F1", kTap, 1},     {"F1", kPressThenRelease, 1},     {"F1", kHeld, 1},     {"F1", kRepeats, 1},
      {"N", kHeldThenTap, 2}, {"F1", kHeldThenTap, 2},
      // A key let go under Alt or AltGr acts up to its release and never
      // after it; a press let go under Alt before any pass saw it never acts.
      {"N", kLetGoUnderAlt, 2},    {"Left", kLetGoUnderAlt, 2},    {"H", kLetGoUnderAlt, 2},
      {"N", kTapUnderAlt, 0},      {"Left", kTapUnderAlt, 0},      {"H", kTapUnderAlt, 0},
      {"N", kLetGoUnderAltGr, 2},  {"Left", kLetGoUnderAltGr, 2},  {"H", kLetGoUnderAltGr, 2},
  };
  // Every case starts from a fresh fixture, so that no key, stamp or window is carried over from
  // the case before.
  for (const TapCase& c : cases) {
    SCOPED_TRACE(std::string(c.command) + ", " + c.pattern.name);
    TearDown();
    SetUp();
    // The steps go to a real recorded window, and F1 needs one to replace.
    ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
    const Command& command = CommandNamed(c.command);
    int acted = 0;
    for (const std::vector<Step>& round : c.pattern.rounds) {
      // All messages of the round are delivered before the pass runs, as when several are waiting
      // between two frames.
      for (Step step : round) Send(step, command.key);
      // Must come after the messages and right before the pass, so that what acted() finds is the
      // work of this pass alone.
      command.arm();
      ASSERT_TRUE(RunKeyCommands());
      if (command.acted()) ++acted;
    }
    EXPECT_EQ(acted, c.acted);
    // However the key was let go, neither it nor Alt may be left marked as down, or it would go on
    // acting with nobody touching it.
    EXPECT_FALSE(g_keyDown[command.key]);
    EXPECT_FALSE(g_keyDown[plat::VK_MENU]);
  }
}

// ---- The toggle clock -------------------------------------------------------------

namespace {
// The wall clock of the toggle test. It is separate from g_fakeNow, so that the two can be moved
// apart.
std::time_t g_calendar = 0;
// Takes the same arguments as std::time, including the optional pointer, so it can stand in for it
// behind g_clock.
std::time_t CalendarClock(std::time_t* out) {
  if (out) *out = g_calendar;
  return g_calendar;
}
// H down for one key pass.
bool PressH() {
  // Down, one pass, then up. The release makes the next call a new press instead of a key that was
  // never let go.
  MainWindowProc(g_hWnd, Msg::KeyDown, 'H', 0);
  bool ok = RunKeyCommands();
  MainWindowProc(g_hWnd, Msg::KeyUp, 'H', 0);
  return ok;
}
}  // namespace

// Each case toggles the help once, moves the two clocks by different amounts and presses H again.
// With the wall clock an hour back and 2 seconds really passed, the difference is 1000002 -
// 1000000 = 2 and H acts. With the wall clock a day on but 1 second passed, it must not.
TEST_F(ShellTest, ToggleSpacingGoesByTheMonotonicSecondsNotTheWallClock) {
  struct ClockCase {
    const char* name;
    std::time_t wallStep;  // the wall clock set by hand or by a time sync
    std::time_t seconds;   // time that really passed, on g_toggleClock
    std::int64_t start;    // g_toggleClock at the first toggle
    bool actsAgain;
  };
  // This is 2147483748, more than a signed 32-bit integer can hold. The shift is done on a 64-bit
  // 1, because in a 32-bit int it would not fit.
  const std::int64_t past31 = (std::int64_t{1} << 31) + 100;
  const ClockCase cases[] = {
      {"wall clock an hour back, 2 s later", -3600, 2, 1000000, true},
      {"wall clock an hour back, 1 s later", -3600, 1, 1000000, false},
      {"wall clock a day on, 1 s later", 86400, 1, 1000000, false},
      {"wall clock a day on, 2 s later", 86400, 2, 1000000, true},
      {"stamp past 2^31, same second", 0, 0, past31, false},
      {"stamp past 2^31, 1 s later", 0, 1, past31, false},
      {"stamp past 2^31, 2 s later", 0, 2, past31, true},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    g_calendar = 1700000000;
    g_clock = CalendarClock;
    g_fakeNow = static_cast<std::time_t>(c.start);
    // Exactly two seconds before the start, the shortest gap at which the first toggle acts.
    g_lastToggleTime = c.start - 2;
    ASSERT_TRUE(PressH());
    ASSERT_TRUE(g_game.m_helpShown);
    // The stamp must come back whole. Cut to 32 bits, the cases past 2^31 would fail here.
    EXPECT_EQ(g_lastToggleTime, c.start);

    g_calendar += c.wallStep;
    // Only this clock may decide the second toggle; the step of the wall clock just above must
    // make no difference.
    g_fakeNow += c.seconds;
    ASSERT_TRUE(PressH());
    // The first press showed the help, so a second toggle hides it. Help still on the screen means
    // the press was held back.
    const bool actedAgain = !g_game.m_helpShown;
    EXPECT_EQ(actedAgain, c.actsAgain);
  }
  // The clock the game runs on counts the seconds since boot, as
  // CLOCK_MONOTONIC does, not calendar time.
  timespec mono{};
  clock_gettime(CLOCK_MONOTONIC, &mono);
  // Both readings are in seconds and taken one after the other, so they may fall on either side of
  // a tick. Hence the tolerance of 1.
  EXPECT_NEAR(static_cast<double>(MonotonicSeconds()), static_cast<double>(mono.tv_sec), 1.0);
}

// Adds a real GL context to the shell fixture, so that glIsEnabled answers from actual GL state.
class ViewSwitchTest : public ShellTest {
 protected:
  // Belongs to the fixture object and not to SetUp, so the tests that call TearDown and SetUp
  // themselves keep the same context.
  GlTestContext m_gl;
};

TEST_F(ViewSwitchTest, VGoesFlatUnlitAndBackToTheSavedCamera) {
  // Without a context the GL calls below would mean nothing, so the test stops here with the
  // reason.
  ASSERT_TRUE(m_gl.Ok()) << m_gl.Error();
  // Lighting is off in a new context. It is turned on first so that V has something to turn off.
  glEnable(GL_LIGHTING);
  Camera() = CTransform(0, 0, -3, 40, 7, 0);
  // V is never let go in this test, so in the three passes the clock alone decides when it acts.
  Hold('V');
  g_lastToggleTime = static_cast<std::int32_t>(g_fakeNow - 2);
  ASSERT_TRUE(RunKeyCommands());
  EXPECT_FALSE(g_view3D);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  // The flat view looks straight down, while the 40 and 7 of the 3D view are put aside in
  // g_savedCamera.
  EXPECT_EQ(Camera().m_rotX, 90);
  EXPECT_EQ(Camera().m_rotY, 0);
  EXPECT_EQ(g_savedCamera.m_rotX, 40);
  EXPECT_EQ(g_savedCamera.m_rotY, 7);

  ASSERT_TRUE(RunKeyCommands());  // spacing: nothing yet
  EXPECT_FALSE(g_view3D);
  // The first switch renewed the stamp, so two more seconds make the held key act again.
  g_fakeNow += 2;
  ASSERT_TRUE(RunKeyCommands());
  EXPECT_TRUE(g_view3D);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  // The angles come from the saved camera, not from the defaults: a reset would give 50 and 0.
  EXPECT_EQ(Camera().m_rotX, 40);
  EXPECT_EQ(Camera().m_rotY, 7);
}

// Keys held together act in one pass in the table's order: each command
// sees what the ones before it did.
TEST_F(ViewSwitchTest, KeysHeldTogetherActInTheTablesOrder) {
  ASSERT_TRUE(m_gl.Ok()) << m_gl.Error();
  const KeyCase cases[] = {
      {"V, then Up: the flat camera turns and is kept",
       [] { Hold('V'); Hold(plat::VK_UP); Camera() = CTransform(0, 0, -3, 40, 7, 0); },
       [] {
         EXPECT_FALSE(g_view3D);
         // V saves 40 and 7 and sets the camera to 90 and 0. Up then turns 90 to 89 and saves that
         // in turn, so the earlier angles are overwritten. In the opposite order the saved rotX
         // would be 39 and the camera would end at 90.
         EXPECT_EQ(Camera().m_rotX, 89); EXPECT_EQ(Camera().m_rotY, 0);
         EXPECT_EQ(g_savedCamera.m_rotX, 89); EXPECT_EQ(g_savedCamera.m_rotY, 0);
       }},
      {"S before Q", [] { Hold('S'); Hold('Q'); },
       [] { EXPECT_FALSE(g_game.m_sound.m_enabled); EXPECT_FALSE(g_tileShimmer); }},
      {"N ends the hop before + looks",
       [] { Hold('N'); Hold(plat::VK_ADD); g_game.m_board.m_moving = true; },
       [] { EXPECT_FALSE(g_game.m_board.m_moving); EXPECT_EQ(g_moveFrames, 24); }},
      {"Left before Right, at the right limit", [] { Hold(plat::VK_LEFT); Hold(plat::VK_RIGHT); Camera().m_rotY = 10; },
       [] { EXPECT_EQ(Camera().m_rotY, 10); }},
  };
  // The rows are chosen so that another order gives another result. At the right limit, Left takes
  // 10 to 9 and Right brings it back to 10; with Right first, it would be stopped at 10 and Left
  // would leave 9. In the same way, "+" before N would still find the hop running and leave 25.
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Set before arrange, so that the toggles may act in every row and a row could still choose
    // another stamp.
    g_lastToggleTime = static_cast<std::int32_t>(g_fakeNow - 2);
    c.arrange();
    ASSERT_TRUE(RunKeyCommands());
    c.check();
  }
}
