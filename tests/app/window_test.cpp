// Opening and closing the window against the recording backend: every
// failure's box, what it undoes and what it leaves; the GL state of a new
// context against a real one.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/texts.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/view.h"
#include "platform/keys.h"
#include "platform/record/recorder.h"
#include "platform/testing/gl_test_context.h"
#include "render/scene.h"
#include "shell_fixture.h"

namespace rec = plat::rec;
using plat::BoxResult;

namespace {

constexpr unsigned kErrorBox = plat::kBoxOk | plat::kBoxIconExclamation;
constexpr unsigned kShutdownBox = plat::kBoxOk | plat::kBoxIconInformation;

// The size given here is the one for 96 dpi. The shell scales it, so the window a test gets may be
// larger (960x900 at 144 dpi) or cut down to the usable screen area.
bool Open(bool fullScreen) { return OpenMainWindow(kWindowTitle, 640, 600, 32, fullScreen); }

// Keeps the order in which the boxes were shown, so one comparison with a list checks their
// number, texts and order.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const rec::Box& b : rec::Boxes()) texts.push_back(b.text);
  return texts;
}

// The releasing calls made after the first call named `after`.
std::vector<std::string> ReleasesAfter(const std::string& after) {
  // MakeCurrent and ChangeDisplayMode serve both setting up and undoing. The names alone can't
  // tell the two apart, so the caller picks a starting call after which only undoing is expected.
  static const std::vector<std::string> kReleases = {
      "ChangeDisplayMode", "MakeCurrent", "DeleteGlContext", "ReleaseDeviceContext",
      "DestroyWindow", "UnregisterWindowClass", "MessageBox"};
  std::vector<std::string> out;
  bool seen = false;
  for (const std::string& name : rec::CallNames()) {
    // The name is tested before `seen` is set, so the starting call itself is left out. When
    // MakeCurrent is the failing call, the MakeCurrent that heads the result is therefore the
    // second one, which lets go of the context.
    if (seen && std::find(kReleases.begin(), kReleases.end(), name) != kReleases.end())
      out.push_back(name);
    if (name == after) seen = true;
  }
  return out;
}

}  // namespace

// One row of the opening failures. `call` is used twice: it names the platform call to fail and
// the point from which releases are collected, so it must be spelled as the recorder logs it.
struct SetupFailure {
  const char* call;
  bool fullScreen;
  const char* text;
  std::vector<std::string> undone;  // release calls after the failure, MessageBox last
  // The default lets the other rows leave this out. Rows that set it must set `fullScreen` too,
  // since only a fullscreen opening changes the display mode.
  bool desktopMode = false;         // fullscreen without the exact mode
};

// GoogleTest finds this by argument-dependent lookup and prints the call's name for a failing row;
// without it the struct would be shown as raw bytes.
void PrintTo(const SetupFailure& c, std::ostream* os) { *os << c.call; }

// Deriving from ShellTest gives each row the fixture's set-up and tear-down, so an armed failure
// or a leftover handle doesn't reach the next row.
class SetupFailureTest : public ShellTest, public ::testing::WithParamInterface<SetupFailure> {};

TEST_P(SetupFailureTest, UndoesWhatExistsThenReportsAndLeavesNothing) {
  const SetupFailure& c = GetParam();
  if (c.desktopMode) rec::FailCall("ChangeDisplayMode", 1, "no such mode");
  rec::FailCall(c.call);
  EXPECT_FALSE(Open(c.fullScreen));

  ASSERT_EQ(rec::Boxes().size(), 1u);
  EXPECT_EQ(rec::Boxes()[0].text, c.text);
  EXPECT_EQ(rec::Boxes()[0].caption, kErrorCaption);
  EXPECT_EQ(rec::Boxes()[0].flags, kErrorBox);
  EXPECT_EQ(ReleasesAfter(c.call), c.undone);
  EXPECT_EQ(rec::LiveWindows(), 0);
  EXPECT_EQ(rec::LiveDeviceContexts(), 0);
  EXPECT_EQ(rec::LiveGlContexts(), 0);
  EXPECT_FALSE(rec::ContextCurrent());
  EXPECT_FALSE(rec::FullscreenModeActive());
  EXPECT_FALSE(rec::ClassRegistered("OpenGL"));
  EXPECT_EQ(g_hRC, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, SetupFailureTest,
    ::testing::Values(
        SetupFailure{"RegisterWindowClass", false, kRegisterClassFailed,
                     {"MessageBox"}},
        SetupFailure{"CreateMainWindow", false, kCreateWindowFailed,
                     {"UnregisterWindowClass", "MessageBox"}},
        SetupFailure{"GetDeviceContext", false, kDeviceContextFailed,
                     {"DestroyWindow", "UnregisterWindowClass", "MessageBox"}},
        SetupFailure{"ChoosePixelFormat", false, kChoosePixelFormatFailed,
                     {"ReleaseDeviceContext", "DestroyWindow", "UnregisterWindowClass", "MessageBox"}},
        SetupFailure{"SetPixelFormat", false, kSetPixelFormatFailed,
                     {"ReleaseDeviceContext", "DestroyWindow", "UnregisterWindowClass", "MessageBox"}},
        SetupFailure{"CreateGlContext", false, kCreateContextFailed,
                     {"ReleaseDeviceContext", "DestroyWindow", "UnregisterWindowClass", "MessageBox"}},
        SetupFailure{"MakeCurrent", false, kActivateContextFailed,
                     {"MakeCurrent", "DeleteGlContext", "ReleaseDeviceContext", "DestroyWindow",
                      "UnregisterWindowClass", "MessageBox"}},
        // In fullscreen the desktop's mode comes back before the box shows.
        SetupFailure{"SetPixelFormat", true, kSetPixelFormatFailed,
                     {"ChangeDisplayMode", "ReleaseDeviceContext", "DestroyWindow",
                      "UnregisterWindowClass", "MessageBox"}},
        // So does the whole-monitor fullscreen taken at the desktop's mode.
        SetupFailure{"CreateMainWindow", true, kCreateWindowFailed,
                     {"ChangeDisplayMode", "UnregisterWindowClass", "MessageBox"}, true},
        SetupFailure{"SetPixelFormat", true, kSetPixelFormatFailed,
                     {"ChangeDisplayMode", "ReleaseDeviceContext", "DestroyWindow",
                      "UnregisterWindowClass", "MessageBox"}, true},
        SetupFailure{"MakeCurrent", true, kActivateContextFailed,
                     {"ChangeDisplayMode", "MakeCurrent", "DeleteGlContext", "ReleaseDeviceContext",
                      "DestroyWindow", "UnregisterWindowClass", "MessageBox"}, true}),
    [](const auto& info) {
      return std::string(info.param.call) +
             (info.param.desktopMode ? "DesktopFullscreen" : info.param.fullScreen ? "Fullscreen" : "");
    });

TEST_F(ShellTest, WindowedOpeningAsksNothingAndLeavesAShownCurrentWindow) {
  ASSERT_TRUE(Open(false));
  EXPECT_TRUE(rec::Boxes().empty());
  EXPECT_EQ(rec::CountCalls("ChangeDisplayMode"), 0);
  EXPECT_FALSE(g_fullScreen);
  EXPECT_TRUE(rec::ContextCurrent());
  EXPECT_EQ(rec::CursorCounter(), -1);
  const auto& calls = rec::Calls();
  auto create = std::find_if(calls.begin(), calls.end(),
                             [](const rec::Call& c) { return c.name == "CreateMainWindow"; });
  ASSERT_NE(create, calls.end());
  EXPECT_EQ(create->args, std::string("class=OpenGL title=") + kWindowTitle +
                          " style=0x6cf0000 exStyle=0x40100 at=0,0 size=640x600");
  // ShowWindow's size message reached the game.
  EXPECT_EQ(g_game.m_width, 640u);
  EXPECT_EQ(g_game.m_height, 600u);
  EXPECT_EQ(g_lastToggleTime, g_fakeNow);
}

TEST_F(ShellTest, FullscreenOpeningIsBorderlessAndClosingRestoresTheDesktop) {
  ASSERT_TRUE(Open(true));
  EXPECT_TRUE(g_fullScreen);
  EXPECT_TRUE(rec::FullscreenModeActive());
  EXPECT_EQ(rec::CursorCounter(), -2);
  // This loop has to run before the closing, which adds a ChangeDisplayMode call with other
  // arguments that would fail the size check.
  for (const rec::Call& c : rec::Calls()) {
    if (c.name == "ChangeDisplayMode") {
      EXPECT_EQ(c.args, "640x600x32");
    } else if (c.name == "CreateMainWindow") {
      EXPECT_NE(c.args.find("style=0x86000000 exStyle=0x40000"), std::string::npos);
    }
  }
  CloseMainWindow();
  EXPECT_FALSE(rec::FullscreenModeActive());
  EXPECT_EQ(rec::CursorCounter(), -1);
  EXPECT_TRUE(rec::Boxes().empty());
  EXPECT_EQ(rec::LiveWindows(), 0);
  EXPECT_FALSE(rec::ClassRegistered("OpenGL"));
}

// A desktop that asks for larger text gets the window, its minimum, its
// fullscreen mode and the text in proportion; a lower density only the text.
TEST_F(ShellTest, WindowAndTextFollowTheDesktopsLogicalDpi) {
  // The size and its minimum grow by dpi/96 but don't shrink below 96: 144 dpi gives 640 * 1.5 =
  // 960 and 320 * 1.5 = 480, while 72 dpi keeps 640x600. The font heights agree with 14 * dpi /
  // 72, rounded: 18.67 gives 19, 28 stays, 37.33 gives 37, and 72 dpi gives 14. The space that
  // ends each font text keeps a height such as -190 from matching -19.
  struct Case {
    int dpi;
    const char* size;
    const char* minimum;
    unsigned width, height;
    const char* font;
  } cases[] = {
      {96, "640x600", "320x300", 640, 600, "height=-19 "},
      {144, "960x900", "480x450", 960, 900, "height=-28 "},
      {192, "1280x1200", "640x600", 1280, 1200, "height=-37 "},
      {72, "640x600", "320x300", 640, 600, "height=-14 "},
  };
  for (const Case& c : cases) {
    for (bool fullScreen : {false, true}) {
      SCOPED_TRACE(std::to_string(c.dpi) + " dpi" + (fullScreen ? ", fullscreen" : ""));
      // The recorder and the shell's globals start afresh for each pair of density and mode;
      // otherwise the calls of earlier rounds would be checked against this round's sizes and the
      // font count would pass 1.
      rec::Reset();
      ResetShellState();
      rec::SetDesktopDpi(c.dpi);
      ASSERT_TRUE(Open(fullScreen));
      EXPECT_EQ(g_game.m_width, c.width);
      EXPECT_EQ(g_game.m_height, c.height);
      int minW = 0, minH = 0;
      // Asked while the window is still open, as the minimum is looked up by its handle.
      ASSERT_TRUE(rec::MinimumClientSize(g_hWnd, &minW, &minH));
      EXPECT_EQ(std::to_string(minW) + "x" + std::to_string(minH), c.minimum);
      int fonts = 0;
      for (const rec::Call& call : rec::Calls()) {
        if (call.name == "CreateMainWindow") {
          EXPECT_NE(call.args.find(std::string("size=") + c.size), std::string::npos) << call.args;
        } else if (call.name == "ChangeDisplayMode" && call.args != "restore") {
          EXPECT_EQ(call.args, std::string(c.size) + "x32");
        } else if (call.name == "CreateFont") {
          // rfind with position 0 looks only at the start of the string, which makes this a test
          // for the prefix.
          EXPECT_EQ(call.args.rfind(c.font, 0), 0u) << call.args;
          ++fonts;
        }
      }
      EXPECT_EQ(fonts, 1);
      // Counted before the closing, so the one call in fullscreen is the switch into the mode,
      // without the later restoring.
      EXPECT_EQ(rec::CountCalls("ChangeDisplayMode"), fullScreen ? 1 : 0);
      CloseMainWindow();
    }
  }
}

TEST_F(ShellTest, FullscreenQuestionYesGoesOnWindowed) {
  rec::FailCall("ChangeDisplayMode");
  rec::FailCall("UseDesktopDisplayMode");
  rec::AnswerQuestion(BoxResult::Yes);
  ASSERT_TRUE(Open(true));
  ASSERT_EQ(rec::Boxes().size(), 1u);
  EXPECT_EQ(rec::Boxes()[0].text, kQuestionText);
  EXPECT_EQ(rec::Boxes()[0].caption, kQuestionCaption);
  EXPECT_EQ(rec::Boxes()[0].flags, plat::kBoxYesNo | plat::kBoxIconExclamation);
  EXPECT_FALSE(g_fullScreen);
  EXPECT_EQ(rec::LiveWindows(), 1);
  EXPECT_EQ(rec::CursorCounter(), -1);
  for (const rec::Call& c : rec::Calls())
    if (c.name == "CreateMainWindow") {
      EXPECT_NE(c.args.find("style=0x6cf0000"), std::string::npos);
    }
}

TEST_F(ShellTest, FullscreenQuestionNoClosesLeavingOnlyTheClass) {
  rec::FailCall("ChangeDisplayMode");
  rec::FailCall("UseDesktopDisplayMode");
  rec::AnswerQuestion(BoxResult::No);
  EXPECT_FALSE(Open(true));
  ASSERT_EQ(rec::Boxes().size(), 2u);
  EXPECT_EQ(rec::Boxes()[0].text, kQuestionText);
  EXPECT_EQ(rec::Boxes()[1].text, kClosingText);
  EXPECT_EQ(rec::Boxes()[1].caption, kErrorCaption);
  EXPECT_EQ(rec::Boxes()[1].flags, plat::kBoxOk | plat::kBoxIconStop);
  EXPECT_EQ(rec::CountCalls("CreateMainWindow"), 0);
  EXPECT_EQ(rec::LiveWindows(), 0);
  EXPECT_TRUE(rec::ClassRegistered("OpenGL"));
}

// A display without the game's mode: fullscreen covers the screen at the
// desktop's own mode, with no question, the text in proportion to the
// screen's height; closing ends it.
TEST_F(ShellTest, WithoutTheExactModeFullscreenTakesTheDesktopsOwnMode) {
  // The text follows the screen's height here and not the density: 19 * 1080 / 600 = 34.2 at 96
  // dpi and 28 * 1080 / 900 = 33.6 at 144 dpi both round to 34. A height of 1024 gives 19 * 1024 /
  // 600 = 32.4, so 32.
  struct Case {
    int dpi;
    int width, height;
    const char* font;
  } cases[] = {{96, 1920, 1080, "height=-34 "}, {144, 1920, 1080, "height=-34 "},
               {96, 1280, 1024, "height=-32 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.width));
    // Ending and restarting the fixture by hand gives each case a new recorder and shell. The
    // calls stay paired with GoogleTest's own SetUp before the test body and TearDown after it.
    TearDown();
    SetUp();
    rec::SetDesktopDpi(c.dpi);
    // The usable area is 40 pixels lower than the screen, so the height checks below pass only if
    // fullscreen takes the whole screen and ignores that area.
    rec::SetScreen(c.width, c.height, plat::Rect{0, 0, c.width, c.height - 40});
    rec::FailCall("ChangeDisplayMode", 1, "no such mode");
    ASSERT_TRUE(Open(true));
    EXPECT_TRUE(rec::Boxes().empty());
    EXPECT_TRUE(g_fullScreen);
    EXPECT_TRUE(rec::FullscreenModeActive());
    EXPECT_EQ(rec::CursorCounter(), -2);
    EXPECT_EQ(g_game.m_width, static_cast<unsigned>(c.width));
    EXPECT_EQ(g_game.m_height, static_cast<unsigned>(c.height));
    const std::string size = "size=" + std::to_string(c.width) + "x" + std::to_string(c.height);
    for (const rec::Call& call : rec::Calls()) {
      if (call.name == "CreateMainWindow") {
        EXPECT_NE(call.args.find("style=0x86000000 exStyle=0x40000 at=0,0 " + size), std::string::npos)
            << call.args;
      } else if (call.name == "CreateFont") {
        EXPECT_EQ(call.args.rfind(c.font, 0), 0u) << call.args;
      }
    }
    CloseMainWindow();
    EXPECT_FALSE(rec::FullscreenModeActive());
    EXPECT_EQ(rec::CursorCounter(), -1);
  }
}

// The opening size shrinks, keeping its shape, into the usable area of the
// screen; the minimum never exceeds it, and the text follows the scale.
// Where everything fits nothing changes.
TEST_F(ShellTest, TheWindowFitsTheScreensUsableArea) {
  // At 144 dpi the window wants 960x900. In a height of 768 it becomes 960 * 768 / 900 = 819 wide,
  // and with 27 pixels lost at the top, 741 high and 790 wide. The font is rounded for the density
  // first and then scaled: 192 dpi gives 37 * 1080 / 1200 = 33.3, so 33, while 288 dpi gives 56 *
  // 1080 / 1800 = 33.6, so 34. The minimum follows the density alone in these rows and is not
  // shrunk with the opening size.
  struct Case {
    int dpi;
    plat::Rect work;
    const char* size;
    const char* minimum;
    const char* font;
  } cases[] = {
      {96, {0, 0, 640, 600}, "640x600", "320x300", "height=-19 "},
      {96, {0, 27, 1366, 768}, "640x600", "320x300", "height=-19 "},
      {120, {0, 0, 1366, 768}, "800x750", "400x375", "height=-23 "},
      {144, {0, 0, 1366, 768}, "819x768", "480x450", "height=-24 "},
      {144, {0, 27, 1366, 768}, "790x741", "480x450", "height=-23 "},
      {192, {0, 0, 1366, 768}, "819x768", "640x600", "height=-24 "},
      {192, {0, 0, 1920, 1080}, "1152x1080", "640x600", "height=-33 "},
      {288, {0, 0, 1920, 1080}, "1152x1080", "960x900", "height=-34 "},
      // A screen too narrow rather than too low.
      {144, {0, 0, 800, 1280}, "800x750", "480x450", "height=-23 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi in " + std::to_string(c.work.right) + "x" +
                 std::to_string(c.work.bottom - c.work.top));
    TearDown();
    SetUp();
    rec::SetDesktopDpi(c.dpi);
    // The screen ends where the usable area ends, so only the area's top offset takes space away:
    // 768 - 27 leaves 741.
    rec::SetScreen(c.work.right, c.work.bottom, c.work);
    ASSERT_TRUE(Open(false));
    EXPECT_EQ(std::to_string(g_game.m_width) + "x" + std::to_string(g_game.m_height), c.size);
    int minW = 0, minH = 0;
    ASSERT_TRUE(rec::MinimumClientSize(g_hWnd, &minW, &minH));
    EXPECT_EQ(std::to_string(minW) + "x" + std::to_string(minH), c.minimum);
    for (const rec::Call& call : rec::Calls()) {
      if (call.name == "CreateMainWindow") {
        EXPECT_NE(call.args.find(std::string("size=") + c.size), std::string::npos) << call.args;
      } else if (call.name == "CreateFont") {
        EXPECT_EQ(call.args.rfind(c.font, 0), 0u) << call.args;
      }
    }
    CloseMainWindow();
  }
  // No usable area known: the window as asked.
  TearDown();
  // Starting over also drops the last case's narrow screen, so the failed query is the only reason
  // left for the size to stay unshrunk.
  SetUp();
  rec::SetDesktopDpi(144);
  rec::FailCall("GetWorkArea");
  ASSERT_TRUE(Open(false));
  EXPECT_EQ(g_game.m_width, 960u);
  EXPECT_EQ(g_game.m_height, 900u);
  CloseMainWindow();
}

struct TeardownFailure {
  const char* call;
  std::vector<std::string> texts;
  // Which handles read none afterwards.
  bool rcNone, dcNone, wndNone, instanceNone;
};

void PrintTo(const TeardownFailure& c, std::ostream* os) { *os << c.call; }

class TeardownFailureTest : public ShellTest,
                            public ::testing::WithParamInterface<TeardownFailure> {};

TEST_P(TeardownFailureTest, ReportsAndGoesOnWithTheNextStep) {
  const TeardownFailure& c = GetParam();
  ASSERT_TRUE(Open(false));
  rec::FailCall(c.call);
  CloseMainWindow();

  ASSERT_EQ(BoxTexts(), c.texts);
  for (const rec::Box& b : rec::Boxes()) {
    EXPECT_EQ(b.caption, kShutdownCaption);
    EXPECT_EQ(b.flags, kShutdownBox);
  }
  // Every later step was still attempted.
  EXPECT_EQ(rec::CountCalls("DeleteGlContext"), 1);
  EXPECT_EQ(rec::CountCalls("ReleaseDeviceContext"), 1);
  EXPECT_EQ(rec::CountCalls("DestroyWindow"), 1);
  EXPECT_EQ(rec::CountCalls("UnregisterWindowClass"), 1);
  EXPECT_EQ(g_hRC, 0u);
  EXPECT_EQ(g_hDC == 0, c.dcNone);
  EXPECT_EQ(g_hWnd == 0, c.wndNone);
  EXPECT_EQ(g_hInstance == 0, c.instanceNone);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, TeardownFailureTest,
    ::testing::Values(
        TeardownFailure{"MakeCurrent", {kReleaseContextFailed}, true, false, false, false},
        TeardownFailure{"DeleteGlContext", {kDeleteContextFailed}, true, false, false, false},
        TeardownFailure{"ReleaseDeviceContext", {kReleaseDeviceContextFailed}, true, true, false, false},
        // A window that stays keeps its class registered.
        TeardownFailure{"DestroyWindow", {kDestroyWindowFailed, kUnregisterClassFailed},
                        true, false, true, true},
        TeardownFailure{"UnregisterWindowClass", {kUnregisterClassFailed}, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.call); });

TEST_F(ShellTest, EveryFailureBoxIsFollowedByThePlatformsReason) {
  struct Case {
    const char* name;
    // The bodies return void because ASSERT_TRUE, used in one of them, needs that. On failure it
    // leaves just the lambda, so the loop still ends the capture of stderr.
    std::function<void()> run;
    const char* stderrWanted;
  };
  // Both helpers only build the action; nothing is armed until the loop calls it. The inner lambda
  // copies `call`, since the helper's parameter is gone by then.
  auto openFailing = [](const char* call) {
    return [call] {
      rec::FailCall(call, 1, std::string("why ") + call);
      EXPECT_FALSE(Open(false));
    };
  };
  auto closeFailing = [](const char* call) {
    return [call] {
      ASSERT_TRUE(Open(false));
      // Arming after the opening leaves the set-up's own calls alone, so the failure strikes
      // during the closing.
      rec::FailCall(call, 1, std::string("why ") + call);
      CloseMainWindow();
    };
  };
  const Case cases[] = {
      {"register", openFailing("RegisterWindowClass"), "tessarok: why RegisterWindowClass\n"},
      {"create window", openFailing("CreateMainWindow"), "tessarok: why CreateMainWindow\n"},
      {"device context", openFailing("GetDeviceContext"), "tessarok: why GetDeviceContext\n"},
      {"choose format", openFailing("ChoosePixelFormat"), "tessarok: why ChoosePixelFormat\n"},
      {"set format", openFailing("SetPixelFormat"), "tessarok: why SetPixelFormat\n"},
      {"create context", openFailing("CreateGlContext"), "tessarok: why CreateGlContext\n"},
      {"make current", openFailing("MakeCurrent"), "tessarok: why MakeCurrent\n"},
      // The undoing fails too: each box keeps its own reason.
      {"undoing fails as well",
       [] {
         // The context fails first but its reason is printed second. The release is tried, and
         // reported, before the box for the context is shown, so the first reason has to be saved
         // before the undoing starts or the later failure would replace it.
         rec::FailCall("CreateGlContext", 1, "no context");
         rec::FailCall("ReleaseDeviceContext", 1, "no release");
         EXPECT_FALSE(Open(false));
       },
       "tessarok: no release\ntessarok: no context\n"},
      {"release current", closeFailing("MakeCurrent"), "tessarok: why MakeCurrent\n"},
      {"delete context", closeFailing("DeleteGlContext"), "tessarok: why DeleteGlContext\n"},
      {"release dc", closeFailing("ReleaseDeviceContext"), "tessarok: why ReleaseDeviceContext\n"},
      // The class of a window that stays cannot go: the layer says so itself.
      {"destroy window", closeFailing("DestroyWindow"),
       "tessarok: why DestroyWindow\n"
       "tessarok: the window class \"OpenGL\" is still used by a window\n"},
      {"unregister", closeFailing("UnregisterWindowClass"), "tessarok: why UnregisterWindowClass\n"},
      // A question and its closing note are no failure of the platform's.
      {"question answered No",
       [] {
         rec::FailCall("ChangeDisplayMode");
         rec::FailCall("UseDesktopDisplayMode");
         rec::AnswerQuestion(BoxResult::No);
         EXPECT_FALSE(Open(true));
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The capture starts after the fixture's restart, so the exact comparison sees only what the
    // case itself writes. It must be ended by fetching the text before the next case begins
    // another.
    testing::internal::CaptureStderr();
    c.run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, c.stderrWanted);
    EXPECT_FALSE(rec::Boxes().empty());
  }
}

// Sets the shell's globals by hand to a state halfway through an opening. The closing decides from
// these handles what to release, and with g_hRC still none it must skip both context calls.
TEST_F(ShellTest, ClosingAfterPartialSetUpReleasesOnlyWhatExists) {
  // A class, a window and its device context, but no GL context yet.
  g_hInstance = plat::GetModuleInstance();
  plat::WindowClass wc;
  wc.proc = MainWindowProc;
  wc.instance = g_hInstance;
  wc.className = "OpenGL";
  ASSERT_TRUE(plat::RegisterWindowClass(wc));
  g_hWnd = plat::CreateMainWindow(0, "OpenGL", "t", 0, 0, 0, 640, 600, g_hInstance);
  g_hDC = plat::GetDeviceContext(g_hWnd);
  ASSERT_NE(g_hDC, 0u);

  CloseMainWindow();
  EXPECT_TRUE(rec::Boxes().empty());
  EXPECT_EQ(rec::CountCalls("MakeCurrent"), 0);
  EXPECT_EQ(rec::CountCalls("DeleteGlContext"), 0);
  EXPECT_EQ(rec::CountCalls("ChangeDisplayMode"), 0);
  // The list has no MessageBox, since a missing context is not a failure, and the rest goes in
  // reverse order of creation.
  EXPECT_EQ(ReleasesAfter("GetDeviceContext"),
            (std::vector<std::string>{"ReleaseDeviceContext", "DestroyWindow", "UnregisterWindowClass"}));
  EXPECT_EQ(rec::LiveWindows(), 0);
  EXPECT_FALSE(rec::ClassRegistered("OpenGL"));
}

TEST_F(ShellTest, ReopeningThatFailsAtWindowCreationReleasesNoStaleHandle) {
  ASSERT_TRUE(Open(false));
  g_keyDown[plat::VK_F1] = true;
  rec::FailCall("CreateMainWindow");  // the reopening's
  EXPECT_FALSE(RunKeyCommands());

  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kCreateWindowFailed});
  EXPECT_EQ(rec::CountCalls("ReleaseDeviceContext"), 1);
  EXPECT_EQ(rec::CountCalls("DestroyWindow"), 1);
  EXPECT_EQ(g_hDC, 0u);
  EXPECT_EQ(g_hWnd, 0u);
  EXPECT_EQ(rec::LiveWindows(), 0);
  EXPECT_FALSE(rec::FullscreenModeActive());
}

TEST_F(ShellTest, TheLayerRejectsReleasedHandles) {
  ASSERT_TRUE(Open(false));
  // The handles are copied before the closing because it clears globals, g_hRC among them, and the
  // checks need the values that were once valid.
  plat::WindowHandle wnd = g_hWnd;
  plat::DcHandle dc = g_hDC;
  plat::GlContextHandle rc = g_hRC;
  CloseMainWindow();
  EXPECT_FALSE(plat::ReleaseDeviceContext(wnd, dc));
  EXPECT_FALSE(plat::DestroyWindow(wnd));
  EXPECT_FALSE(plat::MakeCurrent(dc, rc));
  EXPECT_FALSE(plat::SwapBuffers(dc));
  EXPECT_FALSE(plat::ShowWindow(wnd));
}

// ---- GL state, against a real context ----------------------------------------

class ShellGlTest : public ShellTest {
 protected:
  // The real context lives as long as the test object. Tests check Ok() before making GL calls, as
  // those need a current context.
  GlTestContext m_gl;
};

TEST_F(ShellGlTest, ResizeViewportClampsOnlyTheHeight) {
  ASSERT_TRUE(m_gl.Ok()) << m_gl.Error();
  struct Case {
    int width, height;
    GLint viewportW, viewportH;
    double aspect;
  };
  // A height of 0 is raised to 1, which avoids a division by zero and makes the aspect 640 / 1 =
  // 640. A width of 0 goes through unchanged and gives aspect 0, for which the matrix check is
  // skipped.
  for (const Case& c : {Case{640, 600, 640, 600, 640.0 / 600.0}, Case{640, 0, 640, 1, 640.0},
                        Case{0, 480, 0, 480, 0.0}}) {
    ResizeViewport(c.width, c.height);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], c.viewportW);
    EXPECT_EQ(vp[3], c.viewportH);
    EXPECT_EQ(g_game.m_width, static_cast<unsigned>(c.viewportW));
    EXPECT_EQ(g_game.m_height, static_cast<unsigned>(c.viewportH));
    GLfloat proj[16];
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    if (c.aspect > 0) {
      // In a perspective matrix entry 5 is the focal factor and entry 0 is that factor divided by
      // the aspect, so their quotient is the aspect whatever the field of view. The tolerance is
      // relative because the cases run from about 1.07 to 640.
      EXPECT_NEAR(proj[5] / proj[0], c.aspect, 1e-3 * c.aspect);
    }
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // The projection has to be left unselected, or the matrix calls of later drawing would change
    // it instead of the modelview.
    EXPECT_EQ(mode, GL_MODELVIEW);
  }
}

TEST_F(ShellGlTest, NewContextGetsTheFixedStateAndTheCurrentLight) {
  ASSERT_TRUE(m_gl.Ok()) << m_gl.Error();
  g_view3D = true;  // a context made in the flat view stays unlit
  // Set before the initialisation, so reading 0.5 back from GL shows that the context took the
  // light in force at that moment.
  g_lightDiffuse[0] = g_lightDiffuse[1] = g_lightDiffuse[2] = 0.5f;
  g_fakeNow = 1234567;
  ASSERT_TRUE(InitRenderState());
  EXPECT_EQ(g_lastToggleTime, 1234567);
  for (GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_COLOR_MATERIAL, GL_LIGHT0, GL_LIGHTING})
    EXPECT_TRUE(glIsEnabled(cap)) << cap;
  GLint depthFunc;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  EXPECT_EQ(depthFunc, GL_LEQUAL);
  GLfloat diffuse[4], ambient[4], position[4], shininess;
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glGetLightfv(GL_LIGHT0, GL_POSITION, position);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  EXPECT_FLOAT_EQ(diffuse[0], 0.5f);
  EXPECT_FLOAT_EQ(diffuse[3], 1.0f);
  EXPECT_FLOAT_EQ(ambient[0], 0.2f);
  // GL stores a light's position already transformed by the modelview matrix of the time, so these
  // values also show that the matrix did not move the light.
  EXPECT_FLOAT_EQ(position[0], -2.0f);
  EXPECT_FLOAT_EQ(position[1], 4.0f);
  EXPECT_FLOAT_EQ(position[3], 1.0f);
  EXPECT_FLOAT_EQ(shininess, 10.0f);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[3], 0.5f);
  // GL keeps an error until it is asked for, so this one query at the end covers the
  // initialisation as well as the reads above.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ---- The view and the mouse in every window shape -----------------------------

namespace {

struct Projected {
  double x, y;  // window pixels, y from the top
};

// The scene of a window of that size seen by a camera as the frame driver
// applies it, with the projection ResizeViewport sets (and leaves set, with
// the game's size).
class SceneView {
 public:
  SceneView(const CTransform& camera, int width, int height) : m_width(width), m_height(height) {
    ResizeViewport(width, height);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    ApplyCamera(camera);
    glGetDoublev(GL_MODELVIEW_MATRIX, m_model);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, m_proj);
  }
  Projected Project(float x, float y, float z) const {
    const GLint viewport[4] = {0, 0, m_width, m_height};
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, m_model, m_proj, viewport, &wx, &wy, &wz);
    return {wx, m_height - wy};
  }
  bool Shows(const Projected& p) const { return p.x >= 0 && p.x <= m_width && p.y >= 0 && p.y <= m_height; }

 private:
  int m_width, m_height;
  GLdouble m_model[16], m_proj[16];
};

Projected ProjectBoardPoint(float x, float y, float z, float tilt, int width, int height) {
  return SceneView(CTransform(0, 0, -3, tilt, 0, 0), width, height).Project(x, y, z);
}

// Every camera the game can take: the arrows' tilt (20 to 90, 50 at the
// start) and turn (-10 to 10) at their ends and the start, and the
// game-over circling from the start's tilt and from the flat view's, every
// 20th frame for more than a full turn, as the frame driver moves it.
std::vector<CTransform> ReachableCameras() {
  std::vector<CTransform> cameras;
  for (float tilt : {20.0f, 50.0f, 90.0f})
    for (float turn : {-10.0f, 0.0f, 10.0f}) cameras.push_back(CTransform(0, 0, -3, tilt, turn, 0));
  const CTransform saved = g_game.m_camera;
  ResizeViewport(1, 1);  // the circling as it is drawn, but quickly
  for (float start : {50.0f, 90.0f}) {
    g_game.m_camera = CTransform(0, 0, -3, start, 0, 0);
    g_game.m_gameOver = true;
    for (int frame = 1; frame <= 960; ++frame) {
      RenderFrame();
      if (frame % 20 == 0) cameras.push_back(g_game.m_camera);
    }
    g_game.m_gameOver = false;
  }
  g_game.m_camera = saved;
  return cameras;
}

std::string Describe(const CTransform& camera) {
  return "tilt " + std::to_string(camera.m_rotX) + ", turn " + std::to_string(camera.m_rotY);
}

}  // namespace

// Every tile of the board lies inside every window at every camera angle
// the game reaches, in the 3D view as in the flat one, and a window cuts
// nothing 640x600 shows: a narrow window keeps its horizontal view and
// widens the vertical one, any other keeps the 45 degrees to the bit. The
// mouse follows the view: a click on a cell's centre hovers that cell, and
// the window's corners stay off the board.
TEST_F(ShellGlTest, EveryWindowShapeShowsTheWholeBoardAndTheMouseFollowsIt) {
  ASSERT_TRUE(m_gl.Ok()) << m_gl.Error();
  g_game.m_board.Layout(&g_game.m_sound);
  const std::vector<CTransform> cameras = ReachableCameras();
  // The circling's tilt settles just under 21, and it turns all the way.
  ASSERT_LT(cameras.back().m_rotX, 21.0f);
  ASSERT_GT(cameras.back().m_rotY, 360.0f);
  struct Case {
    int width, height;
    bool widened;
  } cases[] = {{640, 600, false}, {1280, 1200, false}, {1920, 1080, false}, {1280, 600, false},
               {960, 1055, true},  {640, 1055, true},   {320, 1000, true},   {600, 600, true},
               {320, 300, false}};
  const float corners[6][2] = {{0.13f, 0.075f}, {0.13f, -0.075f}, {0.0f, -0.15f},
                               {-0.13f, -0.075f}, {-0.13f, 0.075f}, {0.0f, 0.15f}};
  // Every corner of every tile, on the board's plane.
  const auto eachCorner = [&corners](const std::function<void(unsigned, unsigned, float, float)>& visit) {
    for (unsigned r = 0; r < CBoard::kRows; ++r) {
      for (unsigned col = 0; col < g_game.m_board.m_rowLength[r]; ++col) {
        const CTransform& tile = g_game.m_board.CellAt(static_cast<int>(r), static_cast<int>(col))->m_tile;
        for (const auto& k : corners) visit(r, col, tile.m_x + k[0], tile.m_z + k[1]);
      }
    }
  };
  for (const CTransform& camera : cameras) {
    const SceneView designView(camera, kViewDesignWidth, kViewDesignHeight);
    eachCorner([&](unsigned r, unsigned col, float x, float z) {
      EXPECT_TRUE(designView.Shows(designView.Project(x, 0, z)))
          << "640x600 cuts cell " << r << "," << col << " at " << Describe(camera);
    });
  }
  GLfloat design[16];
  ResizeViewport(kViewDesignWidth, kViewDesignHeight);
  glGetFloatv(GL_PROJECTION_MATRIX, design);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ResizeViewport(c.width, c.height);
    GLfloat got[16], standard[16];
    glGetFloatv(GL_PROJECTION_MATRIX, got);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(c.width) / c.height, 0.1, 100.0);
    glGetFloatv(GL_PROJECTION_MATRIX, standard);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    EXPECT_EQ(std::memcmp(got, standard, sizeof got) != 0, c.widened);
    // What 640x600 shows, this window shows, whatever lies there and
    // whatever the camera: its view is at least as wide and as high (the
    // projection's scales are the cotangents of the half views).
    EXPECT_LE(got[0], design[0] * (1 + 1e-6f));
    EXPECT_LE(got[5], design[5] * (1 + 1e-6f));
    if (c.widened) {
      EXPECT_FLOAT_EQ(got[0], design[0]) << "the horizontal view of 640x600";
    }

    double left = c.width, right = 0;
    for (const CTransform& camera : cameras) {
      const SceneView view(camera, c.width, c.height);
      eachCorner([&](unsigned r, unsigned col, float x, float z) {
        const Projected p = view.Project(x, 0, z);
        EXPECT_TRUE(view.Shows(p)) << "cell " << r << "," << col << " cut at " << Describe(camera) << ": "
                                   << p.x << "," << p.y;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
      });
    }
    EXPECT_GE(left, 0.0);
    EXPECT_LE(right, c.width);
    // Widened no more than it takes: the board still spans most of a
    // narrow window.
    if (c.widened) {
      EXPECT_GT(right - left, 0.9 * c.width);
    }

    // The picture is the one of 640x600 scaled about the window's centre
    // (measured on the row of nine, the one rows' ends farthest apart): so
    // a click where that picture has a cell's centre hovers that very cell.
    const CTransform& west = g_game.m_board.CellAt(4, 0)->m_tile;
    const CTransform& east = g_game.m_board.CellAt(4, 8)->m_tile;
    const double scale = (ProjectBoardPoint(east.m_x, 0, east.m_z, 50, c.width, c.height).x -
                          ProjectBoardPoint(west.m_x, 0, west.m_z, 50, c.width, c.height).x) /
                         (ProjectBoardPoint(east.m_x, 0, east.m_z, 50, kViewDesignWidth, kViewDesignHeight).x -
                          ProjectBoardPoint(west.m_x, 0, west.m_z, 50, kViewDesignWidth, kViewDesignHeight).x);
    ResizeViewport(c.width, c.height);  // the 640x600 projections above replaced it
    for (unsigned r = 0; r < CBoard::kRows; ++r) {
      for (unsigned col = 0; col < g_game.m_board.m_rowLength[r]; ++col) {
        const CTransform& tile = g_game.m_board.CellAt(static_cast<int>(r), static_cast<int>(col))->m_tile;
        // Where 640x600 puts the cell's centre under the mouse.
        const double x640 = tile.m_x / geometry::kPointerReachX * (kViewDesignWidth / 2),
                     y640 = tile.m_z / geometry::kPointerReachZ * (kViewDesignHeight / 2);
        g_game.OnMouse(static_cast<float>(c.width / 2 + x640 * scale),
                       static_cast<float>(c.height / 2 + y640 * scale), false);
        EXPECT_EQ(g_hoverRow, static_cast<int>(r)) << "cell " << r << "," << col;
        EXPECT_EQ(g_hoverCol, static_cast<int>(col)) << "cell " << r << "," << col;
      }
    }
    // Nothing beside the board's picture hits a cell: neither the window's
    // corners nor the middle of its sides (the margins of a wide screen);
    // the pointer drawn for the mouse at the middle of each edge stays
    // inside the window.
    const double w = c.width - 1.0, h = c.height - 1.0;
    for (const Projected& mouse : {Projected{0, 0}, Projected{w, 0}, Projected{0, h}, Projected{w, h},
                                   Projected{0, h / 2}, Projected{w, h / 2}}) {
      g_hoverRow = g_hoverCol = -5;
      g_game.OnMouse(static_cast<float>(mouse.x), static_cast<float>(mouse.y), false);
      EXPECT_EQ(g_hoverRow, -5) << mouse.x << "," << mouse.y << " is on the board";
    }
    for (const Projected& mouse : {Projected{0, h / 2}, Projected{w, h / 2}, Projected{w / 2, 0},
                                   Projected{w / 2, h}}) {
      g_game.OnMouse(static_cast<float>(mouse.x), static_cast<float>(mouse.y), false);
      const CTransform& t = g_game.m_pointer.m_transform;
      const Projected p = ProjectBoardPoint(t.m_x, t.m_y, t.m_z, 50.0f, c.width, c.height);
      // Sideways no farther out than 640x600 has always drawn it.
      EXPECT_LE(std::fabs(p.x - c.width / 2.0), 0.56 * c.width) << mouse.x << "," << mouse.y;
      EXPECT_TRUE(p.y >= 0 && p.y <= c.height) << mouse.x << "," << mouse.y << ": " << p.y;
    }
  }
}

// ---- Mode changes under the game ----------------------------------------------

namespace {

// The height the HUD last asked its font for ("height=-N"); "" before any.
std::string LastFontHeight() {
  std::string last;
  for (const rec::Call& call : rec::Calls())
    if (call.name == "CreateFont") last = call.args.substr(0, call.args.find(' '));
  return last;
}

std::string ClientSize() { return std::to_string(g_game.m_width) + "x" + std::to_string(g_game.m_height); }

std::string MinimumSize() {
  int w = 0, h = 0;
  if (!rec::MinimumClientSize(g_hWnd, &w, &h)) return "none";
  return std::to_string(w) + "x" + std::to_string(h);
}

void Deliver(plat::Msg message, plat::WParam wParam, int width, int height) {
  plat::DispatchMessage({g_hWnd, message, wParam,
                         plat::MakeLParam(static_cast<unsigned>(width), static_cast<unsigned>(height))});
}

}  // namespace

// After the screen's mode changes under the game, the window, its text and
// its minimum are what a game opened in the new mode has: a fullscreen
// window's text follows the size its monitor gives it, a window that no
// longer fits shrinks into the usable area, keeping its shape.
TEST_F(ShellGlTest, AfterAModeChangeWindowAndTextAreAsAnOpeningThereMakesThem) {
  ASSERT_TRUE(m_gl.Ok()) << m_gl.Error();
  struct Screen {
    int width, height, panel;  // the panel takes rows off the top of the usable area
  };
  struct Case {
    const char* name;
    int dpi;
    bool fullScreen;
    Screen from, to;
    bool resized;  // whether the change makes the window another size
  } cases[] = {
      {"fullscreen, to a smaller mode", 96, true, {1920, 1080, 0}, {1280, 720, 0}, true},
      {"fullscreen, to a larger mode", 144, true, {1280, 720, 0}, {1920, 1080, 0}, true},
      {"windowed, too large for the new mode", 144, false, {1920, 1080, 0}, {1280, 720, 0}, true},
      {"windowed, too wide for the new mode", 192, false, {1920, 1200, 0}, {1024, 1280, 0}, true},
      {"windowed, under a panel of the new mode", 144, false, {1920, 1080, 27}, {1366, 768, 27}, true},
      {"windowed, fits the new mode", 96, false, {1920, 1080, 0}, {1280, 720, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto openOn = [&](const Screen& s) {
      TearDown();
      SetUp();
      rec::SetDesktopDpi(c.dpi);
      rec::SetScreen(s.width, s.height, plat::Rect{0, s.panel, s.width, s.height});
      if (c.fullScreen) rec::FailCall("ChangeDisplayMode", 1, "no such mode");
      return Open(c.fullScreen);
    };
    ASSERT_TRUE(openOn(c.to));
    const std::string size = ClientSize(), font = LastFontHeight(), minimum = MinimumSize();
    CloseMainWindow();

    ASSERT_TRUE(openOn(c.from));
    const std::string sizeBefore = ClientSize();
    const int fontsBefore = rec::CountCalls("CreateFont");
    rec::SetScreen(c.to.width, c.to.height, plat::Rect{0, c.to.panel, c.to.width, c.to.height});
    // The monitor gives a fullscreen window its new size; every window
    // hears of the new mode.
    if (c.fullScreen) Deliver(plat::Msg::Size, 0, c.to.width, c.to.height);
    Deliver(plat::Msg::DisplayChange, 32, c.to.width, c.to.height);
    EXPECT_EQ(ClientSize() != sizeBefore, c.resized) << ClientSize();
    EXPECT_EQ(rec::CountCalls("CreateFont") - fontsBefore, c.resized ? 1 : 0);
    EXPECT_EQ(rec::CountCalls("SetWindowSize"), c.resized && !c.fullScreen ? 1 : 0);
    if (c.resized) {
      EXPECT_EQ(ClientSize(), size);
      EXPECT_EQ(LastFontHeight(), font);
      EXPECT_EQ(MinimumSize(), minimum);
    }
    // The same notice again changes nothing more.
    const int fonts = rec::CountCalls("CreateFont");
    Deliver(plat::Msg::DisplayChange, 32, c.to.width, c.to.height);
    EXPECT_EQ(rec::CountCalls("CreateFont"), fonts);
    CloseMainWindow();
  }
}

// A window the player resized keeps its text, as before; a mode change
// that leaves it too large shrinks it and its text by the same measure.
// Where the usable area or the new size cannot be had, the window and
// its text stay as they are.
TEST_F(ShellGlTest, AModeChangeShrinksAResizedWindowAndItsTextAlike) {
  ASSERT_TRUE(m_gl.Ok()) << m_gl.Error();
  const struct {
    const char* failing;  // nullptr: nothing fails
    const char* size;
    const char* font;
  } cases[] = {{nullptr, "800x720", "height=-15"},
               {"GetWorkArea", "1000x900", "height=-19"},
               {"SetWindowSize", "1000x900", "height=-19"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing ? c.failing : "nothing fails");
    TearDown();
    SetUp();
    rec::SetScreen(1920, 1080, plat::Rect{0, 0, 1920, 1080});
    ASSERT_TRUE(Open(false));
    Deliver(plat::Msg::Size, 0, 1000, 900);  // the player's own resize
    EXPECT_EQ(rec::CountCalls("CreateFont"), 1);
    rec::SetScreen(1280, 720, plat::Rect{0, 0, 1280, 720});
    if (c.failing) rec::FailCall(c.failing);
    Deliver(plat::Msg::DisplayChange, 32, 1280, 720);
    EXPECT_EQ(ClientSize(), c.size);
    EXPECT_EQ(LastFontHeight(), c.font);
    CloseMainWindow();
  }
}
