// The swap's pacing on a simulated clock: a loop that draws, swaps (waiting
// for the display's refresh where vsync holds it) and waits as the pacer
// says, on displays of every common rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/common/frame_pacer.h"

using plat::FramePacer;

namespace {

constexpr std::int64_t kMs = 1000000;
constexpr std::int64_t kSecond = FramePacer::kNsPerSecond;

struct Display {
  int refreshHz;     // what the display reports; 0 for unknown
  int trueMilliHz;   // what it really runs at, in thousandths of a hertz
  bool vsync;        // the driver grants a swap interval of 1
  // A granted interval makes the swap wait for the refresh; false where a
  // driver setting overrides it and the swap returns at once.
  bool swapWaits = true;
};

// What a swap costs that does not wait: the copy to the screen.
constexpr std::int64_t kSwapCopyNs = 300000;

// A loop on a fake clock: each iteration draws for drawNs, swaps and then
// waits until the pacer lets it go on. Returns the swaps that returned in
// the given span, after a second to settle.
struct SimulatedLoop {
  Display display{};
  std::int64_t drawNs = 3 * kMs;
  // What a swap that does not wait for the display takes: the copy, or more
  // where the driver draws inside the swap.
  std::int64_t swapCostNs = kSwapCopyNs;
  // Every slowEvery-th swap takes slowNs longer (a busy machine).
  int slowEvery = 0;
  std::int64_t slowNs = 0;
  int swapCount = 0;
  std::int64_t now = 12345;  // any start
  FramePacer pacer;

  // The next refresh of the display at or after t.
  std::int64_t NextRefresh(std::int64_t t) const {
    const std::int64_t period = kSecond * 1000 / display.trueMilliHz;
    return (t + period - 1) / period * period;
  }

  // The longest time between two swaps returning, once settled, and how
  // many came less than three quarters of a step after the one before.
  std::int64_t longestGap = 0;
  int shortGaps = 0;

  void Iterate() {
    now += drawNs;
    const int interval = FramePacer::SwapInterval(display.refreshHz, display.vsync);
    const std::int64_t swapStart = now;
    if (slowEvery && ++swapCount % slowEvery == 0) now += slowNs;
    if (interval == 1 && display.swapWaits)
      now = NextRefresh(now);
    else
      now += swapCostNs;
    now = std::max(now, pacer.ResumeAt(now, display.refreshHz, interval, now - swapStart));
  }

  int SwapsIn(std::int64_t span) {
    const std::int64_t settle = now + kSecond;
    while (now < settle) Iterate();
    const std::int64_t end = now + span;
    int swaps = 0;
    for (std::int64_t last = now; now < end; ++swaps, last = now) {
      Iterate();
      longestGap = std::max(longestGap, now - last);
      shortGaps += now - last < kSecond / 60 * 3 / 4;
    }
    return swaps;
  }
};

}  // namespace

TEST(FramePacer, SixtySwapsASecondOnEveryDisplay) {
  const Display displays[] = {
      {30, 30000, true},   {30, 30000, false},   {50, 50000, true},   {59, 59940, true},
      {60, 60000, true},   {60, 60000, false},   {75, 75000, true},   {120, 120000, true},
      {144, 143670, true}, {144, 143670, false}, {165, 165000, true}, {0, 60000, true},
      {0, 60000, false},   {240, 240000, true},
  };
  for (const Display& d : displays) {
    SCOPED_TRACE(::testing::Message() << d.refreshHz << " Hz, vsync " << (d.vsync ? "granted" : "refused"));
    for (std::int64_t draw : {1 * kMs, 5 * kMs, 12 * kMs}) {
      SCOPED_TRACE(::testing::Message() << "drawing " << draw / kMs << " ms");
      SimulatedLoop loop;
      loop.display = d;
      loop.drawNs = draw;
      // Ten seconds of steps: 600, give or take what 3 % allows.
      const int swaps = loop.SwapsIn(10 * kSecond);
      EXPECT_NEAR(swaps, 600, 18);
    }
  }
}

// Vsync granted, but overridden by the driver or its settings: the swap
// returns at once, and the cadence alone keeps the steps at 60, also where
// a frame takes most of a step.
TEST(FramePacer, SixtySwapsASecondWhereVsyncIsGrantedButTheSwapDoesNotWait) {
  for (int milliHz : {30000, 59940, 60000, 75000, 120000, 143670, 165000, 0}) {
    const Display d{(milliHz + 500) / 1000, milliHz ? milliHz : 60000, true, false};
    SCOPED_TRACE(::testing::Message() << d.refreshHz << " Hz");
    for (std::int64_t draw : {1 * kMs, 10 * kMs, 13 * kMs, 14 * kMs, 15 * kMs + kMs / 2}) {
      SCOPED_TRACE(::testing::Message() << "drawing " << draw / 1000 << " us");
      SimulatedLoop loop;
      loop.display = d;
      loop.drawNs = draw;
      EXPECT_NEAR(loop.SwapsIn(10 * kSecond), 600, 18);
    }
  }
}

// Vsync granted at 60 Hz but overridden, and swaps slow for other reasons:
// a driver that draws inside the swap, or a busy machine that holds up
// every seventh one. A slow swap alone does not let the loop run free.
TEST(FramePacer, SixtySwapsASecondWhereSwapsAreSlowButDoNotWaitForTheDisplay) {
  struct Row {
    const char* what;
    std::int64_t swapCostNs;
    int slowEvery;
    std::int64_t slowNs;
  };
  const Row rows[] = {
      {"the driver draws inside the swap", 6 * kMs, 0, 0},
      {"every seventh swap held up", kSwapCopyNs, 7, 6 * kMs},
      {"every other swap held up", kSwapCopyNs, 2, 5 * kMs},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (std::int64_t draw : {1 * kMs, 5 * kMs, 9 * kMs}) {
      SCOPED_TRACE(::testing::Message() << "drawing " << draw / kMs << " ms");
      SimulatedLoop loop;
      loop.display = {60, 60000, true, false};
      loop.drawNs = draw;
      loop.swapCostNs = r.swapCostNs;
      loop.slowEvery = r.slowEvery;
      loop.slowNs = r.slowNs;
      EXPECT_NEAR(loop.SwapsIn(10 * kSecond), 600, 18);
      // Evenly spaced: the passes let go early to try the display are few.
      EXPECT_LE(loop.shortGaps, 10);
    }
  }
}

// A 60 Hz display with vsync: a swap the display held is followed at once,
// since the display keeps the cadence; one that returned at once waits for
// the step's time like any other.
TEST(FramePacer, OnlyASwapTheDisplayHeldSkipsTheWait) {
  const std::int64_t step = kSecond / 60;
  struct Row {
    const char* what;
    int refreshHz, interval;
    std::int64_t drawNs, swapNs;
    bool waits;
  };
  const Row rows[] = {
      {"held for the rest of a step", 60, 1, 5 * kMs, step - 5 * kMs, false},
      {"held for a quarter of a step", 60, 1, step * 3 / 4, step / 4, false},
      {"a long frame, no wait in its swap", 60, 1, 14 * kMs, kSwapCopyNs, true},
      {"a short frame, no wait in its swap", 60, 1, 2 * kMs, kSwapCopyNs, true},
      {"held, but no vsync asked for", 60, 0, 5 * kMs, step - 5 * kMs, true},
      {"held on a 144 Hz display", 144, 1, 2 * kMs, 4 * kMs, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    FramePacer pacer;
    const std::int64_t t0 = 1000 * kMs;
    ASSERT_EQ(pacer.ResumeAt(t0, r.refreshHz, r.interval, step), t0);
    const std::int64_t now = t0 + r.drawNs + r.swapNs;
    const std::int64_t resume = pacer.ResumeAt(now, r.refreshHz, r.interval, r.swapNs);
    if (r.waits)
      EXPECT_EQ(resume, std::max(now, t0 + step));
    else
      EXPECT_LE(resume, now);
  }
}

// On a display of about 60 Hz with vsync every frame stays up for exactly
// one refresh: no wait of the pacer's makes a swap miss one.
TEST(FramePacer, NoRefreshMissedNearSixtyHertz) {
  for (int milliHz : {59940, 60000, 60050, 60500}) {
    SCOPED_TRACE(::testing::Message() << milliHz << " mHz");
    SimulatedLoop loop;
    loop.display = {milliHz / 1000, milliHz, true};
    loop.drawNs = 6 * kMs;
    const int swaps = loop.SwapsIn(60 * kSecond);
    EXPECT_NEAR(swaps, 60 * milliHz / 1000, 2);
    EXPECT_LT(loop.longestGap, kSecond * 1000 / milliHz * 3 / 2);
  }
}

TEST(FramePacer, SwapIntervalWaitsForTheDisplayOnlyWhereItKeepsUp) {
  struct Row {
    int refreshHz;
    bool vsync;
    int interval;
  };
  const Row rows[] = {
      {30, true, 0},  {50, true, 0},   {58, true, 0},   {59, true, 1},   {60, true, 1},
      {144, true, 1}, {0, true, 1},    {30, false, 0},  {60, false, 0},  {144, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.refreshHz << " Hz, vsync " << r.vsync);
    EXPECT_EQ(FramePacer::SwapInterval(r.refreshHz, r.vsync), r.interval);
  }
}

TEST(FramePacer, KeepsTheCadenceThroughALateSwapButNotThroughAStall) {
  FramePacer pacer;
  const std::int64_t t0 = 1000 * kMs;
  const std::int64_t step = kSecond / 60;
  // Step n of a cadence anchored at t, without the rounding of n steps.
  auto stepOf = [](std::int64_t t, std::int64_t n) { return t + n * kSecond / 60; };
  // The first swap goes at once and anchors the cadence.
  EXPECT_EQ(pacer.ResumeAt(t0), t0);
  // Early: wait for the step's time.
  EXPECT_EQ(pacer.ResumeAt(t0 + 5 * kMs), stepOf(t0, 1));
  // Late by part of a step: go on at once; the next step is still due on
  // the old cadence, so the lateness is made up.
  EXPECT_LE(pacer.ResumeAt(t0 + 2 * step + 4 * kMs), t0 + 2 * step + 4 * kMs);
  EXPECT_EQ(pacer.ResumeAt(t0 + 2 * step + 6 * kMs), stepOf(t0, 3));
  // More than a step behind (a wait for messages): a new cadence from now,
  // at once, with no burst of steps to catch up.
  const std::int64_t later = t0 + 5 * kSecond;
  EXPECT_EQ(pacer.ResumeAt(later), later);
  EXPECT_EQ(pacer.ResumeAt(later + kMs), stepOf(later, 1));
  // Restart: the next swap goes at once even if it comes early.
  pacer.Restart();
  EXPECT_EQ(pacer.ResumeAt(later + step + kMs), later + step + kMs);
}
