// When each buffer swap of a paced loop returns, and how the frame before it
// goes to the screen. Every animation of the game counts frames, so the
// swaps return 60 times a second on any display: where vsync is granted it
// keeps frames whole on the screen, and a wait after the swap holds the loop
// to the game's own rate on displays that refresh faster. Pure: the clock
// and the display's rate come in as arguments, so it runs without a display.
#pragma once

#include <cstdint>

namespace plat {

class FramePacer {
 public:
  // The game's step rate, swaps a second.
  static constexpr std::int64_t kStepsPerSecond = 60;
  static constexpr std::int64_t kNsPerSecond = 1000000000;

  // The swap interval for a display refreshing refreshHz times a second (0
  // when unknown) where the driver grants vsync or not: 1 (wait for the
  // display) where one refresh is at most one step, 0 where the display is
  // slower than the game, whose steps must not wait for it.
  static int SwapInterval(int refreshHz, bool vsyncGranted);

  // Called once the swap (or the skipped swap of a hidden window) is done,
  // at nowNs on a monotonic clock, with the display's rate (0 when
  // unknown), the swap interval in force and how long the swap itself took:
  // the time the loop may go on, nowNs or earlier for at once. A display of
  // 59 to 61 Hz whose vsync held the swap (it waited a quarter of a step or
  // more) paces the loop itself: waiting on top of it would now and then
  // miss a refresh. A swap that returned at once was not held, whatever the
  // interval asked for: drivers and settings that override vsync exist, and
  // the cadence must then hold the loop to the game's rate. Otherwise the
  // steps keep a steady cadence: a late swap is made up by the next ones,
  // but a loop more than a whole step behind (a slow frame, a wait for
  // messages) starts a new cadence instead of rushing to catch up.
  std::int64_t ResumeAt(std::int64_t nowNs, int refreshHz = 0, int swapInterval = 0,
                        std::int64_t swapNs = 0);

  // The next swap starts a new cadence, at once.
  void Restart() { m_started = false; }

 private:
  bool m_started = false;
  std::int64_t m_anchorNs = 0;   // when the current cadence began
  std::int64_t m_steps = 0;      // steps since then
  std::int64_t Due(std::int64_t steps) const {
    return m_anchorNs + steps * kNsPerSecond / kStepsPerSecond;
  }
};

}  // namespace plat
