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
  // the time the loop may go on, nowNs or earlier for at once.
  //
  // A display of 59 to 61 Hz with vsync asked for paces the loop itself
  // while it holds it: while the loop goes on at once after each swap and
  // each swap still returns a whole refresh after the one before. Waiting on
  // top of it would now and then miss a refresh. The interval granted is no
  // proof that it holds (drivers and their settings override vsync), nor is
  // a slow swap (a driver may draw inside it, or the machine be busy): a
  // swap that waited a quarter of a step only lets the next pass go on at
  // once, to see whether the display then holds it, and after a try that
  // found it did not, the tries come ever more rarely (at most once a
  // minute), so that the steps of such a loop stay evenly spaced.
  //
  // Otherwise the steps keep a steady cadence: a late swap is made up by the
  // next ones, and a pass let go early is made up too, but a loop more than
  // a whole step behind (a slow frame, a wait for messages) starts a new
  // cadence instead of rushing to catch up.
  std::int64_t ResumeAt(std::int64_t nowNs, int refreshHz = 0, int swapInterval = 0,
                        std::int64_t swapNs = 0);

  // The next swap starts a new cadence, at once.
  void Restart() { m_started = false; }

 private:
  bool m_started = false;
  std::int64_t m_anchorNs = 0;   // when the current cadence began
  std::int64_t m_steps = 0;      // steps since then
  std::int64_t m_lastNs = 0;     // when the last swap was done
  bool m_waited = false;         // the loop waited after it
  // Whether the display holds the loop is tried by letting a pass go on at
  // once; after a try that found it did not, the next comes only after
  // m_tryGap passes more, twice as many each time.
  static constexpr int kFirstTryGap = 30;
  static constexpr int kLongestTryGap = 3600;
  bool m_trying = false;
  int m_passesToTry = 0;
  int m_tryGap = kFirstTryGap;
  std::int64_t Due(std::int64_t steps) const {
    return m_anchorNs + steps * kNsPerSecond / kStepsPerSecond;
  }
};

}  // namespace plat
