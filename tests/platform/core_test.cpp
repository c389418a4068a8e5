// The platform core both backends share, driven through the recording
// backend: the handles it rejects, the order of its queue, and the default
// window procedure's way from Alt+F4 to a destroyed window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/record/recorder.h"

using plat::Msg;

namespace {

// The log shared by the window procedure and the tests. It is a global because the procedure is
// registered as a plain function and has no fixture to write to. Clear it just before the action
// under test, or earlier messages end up in the comparison.
std::vector<plat::Message> g_seen;

// Records first and forwards second. The default procedure sends follow-up messages back through
// here before it returns, so logging after the call would list them in reverse: for a close,
// Destroy ahead of Close.
plat::LResult ProbeProc(plat::WindowHandle w, Msg m, plat::WParam wp, plat::LParam lp) {
  g_seen.push_back({w, m, wp, lp});
  return plat::DefWindowProc(w, m, wp, lp);
}

std::vector<Msg> SeenMessages() {
  std::vector<Msg> out;
  for (const plat::Message& m : g_seen) out.push_back(m.message);
  return out;
}

class CoreTest : public ::testing::Test {
 protected:
  // Also called by hand in the middle of a test, so it has to work on a platform that has already
  // been used: it resets first and then registers the class.
  void SetUp() override {
    plat::rec::Reset();
    g_seen.clear();
    plat::WindowClass wc;
    wc.proc = ProbeProc;
    wc.instance = plat::GetModuleInstance();
    wc.className = "Probe";
    ASSERT_TRUE(plat::RegisterWindowClass(wc));
  }
  void TearDown() override { plat::rec::Reset(); }

  // The class name must match the one SetUp registers.
  plat::WindowHandle NewWindow() {
    return plat::CreateMainWindow(0, "Probe", "probe", 0, 0, 0, 64, 48, plat::GetModuleInstance());
  }
};

}  // namespace

TEST_F(CoreTest, ReleasedAndMadeUpHandlesAreRejectedWithAReason) {
  const plat::WindowHandle wnd = NewWindow();
  ASSERT_NE(wnd, 0u);
  const plat::DcHandle dc = plat::GetDeviceContext(wnd);
  ASSERT_NE(dc, 0u);
  EXPECT_EQ(plat::GetDeviceContext(wnd), dc);  // one per window
  plat::PixelFormat format;
  ASSERT_TRUE(plat::SetPixelFormat(dc, plat::ChoosePixelFormat(dc, format), format));
  const plat::GlContextHandle rc = plat::CreateGlContext(dc);
  ASSERT_NE(rc, 0u);
  // From here on wnd, dc and rc are kept only as stale values to pass back in.
  ASSERT_TRUE(plat::DestroyWindow(wnd));

  // The window took its device context with it; its GL context can no
  // longer be made current anywhere, only deleted.
  const plat::WindowHandle other = NewWindow();
  const plat::DcHandle otherDc = plat::GetDeviceContext(other);
  // The second window stays alive with a format set, so the rows that pass otherDc are turned down
  // for the other argument and not for a missing format.
  ASSERT_TRUE(plat::SetPixelFormat(otherDc, 1, format));
  const plat::GlContextHandle madeUp = 0xBEEF;
  struct Case {
    const char* name;
    bool accepted;
  };
  // The calls run here, in row order, while the array is being filled; the loop below only reads
  // their results. Calls that return a handle count as accepted when it is not 0.
  const Case cases[] = {
      {"DestroyWindow", plat::DestroyWindow(wnd)},
      {"ShowWindow", plat::ShowWindow(wnd)},
      {"SetWindowSize", plat::SetWindowSize(wnd, 320, 300)},
      {"SetWindowSize to nothing", plat::SetWindowSize(other, 0, 300)},
      {"SetForegroundWindow", plat::SetForegroundWindow(wnd)},
      {"SetFocus", plat::SetFocus(wnd) != 0},
      {"GetDeviceContext", plat::GetDeviceContext(wnd) != 0},
      {"ReleaseDeviceContext", plat::ReleaseDeviceContext(wnd, dc)},
      {"ReleaseDeviceContext on another window", plat::ReleaseDeviceContext(wnd, otherDc)},
      {"SetPixelFormat", plat::SetPixelFormat(dc, 1, format)},
      {"SetPixelFormat of a format never offered", plat::SetPixelFormat(otherDc, 2, format)},
      {"CreateGlContext", plat::CreateGlContext(dc) != 0},
      {"MakeCurrent", plat::MakeCurrent(dc, rc)},
      {"MakeCurrent on another window's dc", plat::MakeCurrent(otherDc, rc)},
      {"MakeCurrent with a made-up context", plat::MakeCurrent(otherDc, madeUp)},
      {"DeleteGlContext of a made-up context", plat::DeleteGlContext(madeUp)},
      {"SwapBuffers", plat::SwapBuffers(dc)},
      {"SwapBuffers on a made-up dc", plat::SwapBuffers(0xDEAD)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.accepted);
  }
  // These two return a number instead of success, and a dead device context reads as 0.
  EXPECT_EQ(plat::GetLogPixelsY(dc), 0);
  EXPECT_EQ(plat::GetMapMode(dc), 0);
  EXPECT_FALSE(plat::UseFontBitmaps(dc, 32, 96, 1000));
  // The context outlived its window, so the first deletion succeeds; the second fails and sets the
  // reason checked next.
  EXPECT_TRUE(plat::DeleteGlContext(rc));
  EXPECT_FALSE(plat::DeleteGlContext(rc));
  EXPECT_STREQ(plat::FailureReason(), "no such GL context");

  // Nothing handed out before a reset is valid after it, nor given again.
  plat::rec::Reset();
  SetUp();
  const plat::WindowHandle fresh = NewWindow();
  // Greater, not just different: numbering goes on across the reset, so the old handle cannot
  // happen to name the new window in the next check.
  EXPECT_GT(fresh, other);
  EXPECT_FALSE(plat::ShowWindow(other));
  EXPECT_STREQ(plat::FailureReason(), "no such window");
}

TEST_F(CoreTest, MessagesComeInTheirOrderAndTheQuitMessageLastAndOnce) {
  const plat::WindowHandle first = NewWindow();
  plat::rec::QueueMessage(Msg::KeyDown, 'A', 0, first);
  // Posted between the two key messages, yet expected after everything else in the queue.
  plat::PostQuitMessage(7);
  plat::rec::QueueMessage(Msg::KeyUp, 'A', 0, first);
  // A message for no window in particular goes to the newest when taken.
  plat::rec::QueueMessage(Msg::Paint);
  // Created after the Paint was queued but before it is taken, which is why the Paint is expected
  // here and not at the first window.
  const plat::WindowHandle second = NewWindow();

  struct Expected {
    Msg message;
    plat::WindowHandle window;
    plat::WParam wParam;
  };
  // The quit message belongs to no window and carries the exit code, 7, in wParam.
  const Expected expected[] = {
      {Msg::KeyDown, first, 'A'}, {Msg::KeyUp, first, 'A'}, {Msg::Paint, second, 0}, {Msg::Quit, 0, 7}};
  for (const Expected& e : expected) {
    plat::Message msg;
    ASSERT_TRUE(plat::PeekMessage(msg));
    EXPECT_EQ(msg.message, e.message);
    EXPECT_EQ(msg.window, e.window);
    EXPECT_EQ(msg.wParam, e.wParam);
  }
  plat::Message msg;
  EXPECT_FALSE(plat::PeekMessage(msg));
}

TEST_F(CoreTest, TheDefaultProcedureClosesOnAltF4AndTheCloseCommandOnly) {
  struct Case {
    const char* name;
    Msg message;
    plat::WParam wParam;
    plat::LParam lParam;
    std::vector<Msg> seen;  // by the procedure, the message itself first
    bool destroyed;
  };
  // Alt is told from lParam alone: the first two rows differ only there. VK_F1 + 4 is F5, as the
  // function keys are numbered in sequence.
  const Case cases[] = {
      {"Alt+F4", Msg::SysKeyDown, plat::VK_F4, plat::kKeyAltHeld,
       {Msg::SysKeyDown, Msg::SysCommand, Msg::Close, Msg::Destroy}, true},
      {"F4 without Alt", Msg::SysKeyDown, plat::VK_F4, 0, {Msg::SysKeyDown}, false},
      {"Alt+F5", Msg::SysKeyDown, plat::VK_F1 + 4, plat::kKeyAltHeld, {Msg::SysKeyDown}, false},
      {"close command", Msg::SysCommand, plat::kScClose, 0, {Msg::SysCommand, Msg::Close, Msg::Destroy}, true},
      {"screen saver command", Msg::SysCommand, plat::kScScreenSave, 0, {Msg::SysCommand}, false},
      {"monitor power command", Msg::SysCommand, plat::kScMonitorPower, 0, {Msg::SysCommand}, false},
      {"close", Msg::Close, 0, 0, {Msg::Close, Msg::Destroy}, true},
      {"Alt+F4 released", Msg::SysKeyUp, plat::VK_F4, plat::kKeyAltHeld, {Msg::SysKeyUp}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const plat::WindowHandle wnd = NewWindow();
    ASSERT_NE(wnd, 0u);
    // Drops whatever creating the window sent.
    g_seen.clear();
    EXPECT_EQ(ProbeProc(wnd, c.message, c.wParam, c.lParam), 0);
    EXPECT_EQ(SeenMessages(), c.seen);
    // Holds only if each row starts with no window, hence the clean-up below; a survivor would
    // make the next count 2.
    EXPECT_EQ(plat::rec::LiveWindows(), c.destroyed ? 0 : 1);
    if (!c.destroyed) {
      EXPECT_TRUE(plat::DestroyWindow(wnd));
    }
  }
  // A window that is not ours gets nothing.
  const int destroys = plat::rec::CountCalls("DestroyWindow");
  EXPECT_EQ(plat::DefWindowProc(0xDEAD, Msg::Close, 0, 0), 0);
  EXPECT_EQ(plat::rec::CountCalls("DestroyWindow"), destroys);
}

TEST_F(CoreTest, AFontInUseCannotBeDeleted) {
  const plat::DcHandle dc = plat::GetDeviceContext(NewWindow());
  const plat::FontHandle font = plat::CreateFont(-19, 700, "Courier New");
  // SelectFont returns the font it replaces, here the stock one, which is needed later to free the
  // new font.
  const plat::FontHandle stock = plat::SelectFont(dc, font);
  ASSERT_NE(stock, 0u);
  EXPECT_FALSE(plat::DeleteFont(font));   // selected
  EXPECT_FALSE(plat::DeleteFont(stock));  // the stock font never goes
  // Selecting the stock font again releases the created one, so the same deletion that failed
  // above now succeeds.
  EXPECT_EQ(plat::SelectFont(dc, stock), font);
  EXPECT_TRUE(plat::DeleteFont(font));
  EXPECT_FALSE(plat::DeleteFont(font));
  EXPECT_EQ(plat::SelectFont(dc, font), 0u);
  // The stock font is still there but is not counted.
  EXPECT_EQ(plat::rec::LiveFonts(), 0);
}
