// Whole runs of the loop against the recording backend, steered from the
// buffer swap: how each run ends and with which exit status.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/shell.h"
#include "game/game_globals.h"
#include "platform/keys.h"
#include "platform/record/recorder.h"
#include "shell_fixture.h"

namespace rec = plat::rec;
using plat::Msg;

// One run of the loop. arrange comes after the reset and before WinMain, so it can plant failures
// and answers; onSwap gets the running count of swaps and steers the loop from inside; boxes is
// how many message boxes must be on record at the end.
struct RunCase {
  const char* name;
  std::function<void()> arrange;
  std::function<void(int swaps)> onSwap;
  int exitCode;
  int boxes;
};

TEST_F(ShellTest, RunsEndWithTheirExitStatus) {
  const RunCase cases[] = {
      {"V then Esc in the flat view", [] {},
       [](int swaps) {
         if (swaps == 1) rec::QueueMessage(Msg::KeyDown, 'V');
         if (swaps == 2) {
           // Both clocks stand still unless moved by hand. The step puts Esc at 1000002, later
           // than the V handled at 1000000.
           g_fakeNow += 2;
           rec::QueueMessage(Msg::KeyUp, 'V');
           rec::QueueMessage(Msg::KeyDown, plat::VK_ESCAPE);
         }
         // A run that ignores Esc would never return. Setting g_quit lets WinMain end, so the
         // failure is reported and the later rows still run.
         if (swaps > 10) {
           ADD_FAILURE() << "Esc did not end the flat view";
           g_quit = true;
         }
       },
       0, 0},
      // The frame driver ends the fade by setting g_quit.
      {"Esc in the 3D view after the fade", [] {},
       [](int swaps) {
         if (swaps == 1) rec::QueueMessage(Msg::KeyDown, plat::VK_ESCAPE);
         if (g_fadeOut) g_quit = true;
         if (swaps > 10) {
           ADD_FAILURE() << "no fade started";
           g_quit = true;
         }
       },
       0, 0},
      // Press and release wait in the queue together: no frame between them.
      {"Esc tapped in the 3D view fades out", [] {},
       [](int swaps) {
         if (swaps == 1) {
           rec::QueueMessage(Msg::KeyDown, plat::VK_ESCAPE);
           rec::QueueMessage(Msg::KeyUp, plat::VK_ESCAPE);
         }
         if (g_fadeOut) g_quit = true;
         if (swaps > 10) {
           ADD_FAILURE() << "the tap started no fade";
           g_quit = true;
         }
       },
       0, 0},
      {"window closed", [] {}, [](int swaps) { if (swaps == 3) rec::QueueMessage(Msg::Close); }, 0, 0},
      {"Alt+F4", [] {},
       [](int swaps) { if (swaps == 1) rec::QueueMessage(Msg::SysKeyDown, plat::VK_F4, plat::kKeyAltHeld); },
       0, 0},
      {"minimised, then closed", [] {},
       [](int swaps) {
         // In an activation message a non-zero high word means minimised, and a low word of 0
         // means deactivated.
         if (swaps == 1) rec::QueueMessage(Msg::Activate, 0x10000);
         if (swaps == 5) rec::QueueMessage(Msg::Close);
       },
       0, 0},
      {"window cannot be opened", [] { rec::FailCall("CreateGlContext"); }, [](int) {}, 1, 1},
      {"reopening fails", [] { rec::FailCall("SetPixelFormat", 2); },
       [](int swaps) { if (swaps == 1) rec::QueueMessage(Msg::KeyDown, plat::VK_F1); }, 1, 1},
      {"fullscreen refused and No answered",
       [] {
         rec::FailCall("ChangeDisplayMode");
         rec::FailCall("UseDesktopDisplayMode");
         rec::AnswerQuestion(plat::BoxResult::No);
       },
       [](int swaps) { if (swaps == 1) rec::QueueMessage(Msg::KeyDown, plat::VK_F1); }, 1, 2},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest calls these two once per test, not per row. Without them here, a g_quit left true by
    // one run would carry over into the next. They must precede arrange, since resetting the
    // recorder afterwards would undo its planted failures.
    TearDown();
    SetUp();
    c.arrange();
    rec::SetSwapHook(c.onSwap);
    EXPECT_EQ(WinMain(0, 0, "", 0), c.exitCode);
    EXPECT_EQ(static_cast<int>(rec::Boxes().size()), c.boxes);
    EXPECT_EQ(rec::LiveWindows(), 0);
    EXPECT_EQ(rec::LiveGlContexts(), 0);
  }
}

TEST_F(ShellTest, MinimisedLoopSwapsWithoutDrawingAndKeepsRunningKeys) {
  int swaps = 0;
  rec::SetSwapHook([&](int n) {
    swaps = n;
    if (n == 1) rec::QueueMessage(Msg::Activate, 0x10000);
    if (n == 2) rec::QueueMessage(Msg::KeyDown, plat::VK_ADD);
    if (n == 6) rec::QueueMessage(Msg::Close);
  });
  EXPECT_EQ(WinMain(0, 0, "", 0), 0);
  EXPECT_FALSE(g_windowActive);
  // One step per swap from the third on: keys act while minimised.
  EXPECT_EQ(swaps, 6);
  // The key goes down at swap 2 and is not released, so swaps 3 to 6 each take one off: 25 becomes
  // 21.
  EXPECT_EQ(g_moveFrames, 25 - 4);
}
