#include "platform/common/frame_pacer.h"

namespace plat {

namespace {
// A display this much slower than the game (58 Hz and below) would slow
// every animation by more than 3 %; 59.94 Hz panels are reported as 59 or
// 60 and keep their vsync.
constexpr int kSlowestSyncedHz = 59;
}  // namespace

int FramePacer::SwapInterval(int refreshHz, bool vsyncGranted) {
  if (!vsyncGranted) return 0;
  if (refreshHz > 0 && refreshHz < kSlowestSyncedHz) return 0;
  return 1;
}

std::int64_t FramePacer::ResumeAt(std::int64_t nowNs, int refreshHz, int swapInterval,
                                  std::int64_t swapNs) {
  const std::int64_t step = kNsPerSecond / kStepsPerSecond;
  const bool sixtyHertzSync = swapInterval == 1 && refreshHz >= 59 && refreshHz <= 61;
  // A display that holds the loop spaces its swaps at least one refresh
  // apart; the fastest that counts as 60 Hz refreshes 61.5 times a second.
  const std::int64_t shortestRefresh = kNsPerSecond * 2 / 123;
  const bool heldByDisplay =
      sixtyHertzSync && m_started && !m_waited && nowNs - m_lastNs >= shortestRefresh;
  m_lastNs = nowNs;
  if (m_trying) {
    // The last pass went on at once to see whether the display holds the
    // loop. Where it did not, the swaps are slow for other reasons (a driver
    // that draws inside them, a busy machine): the next try waits longer,
    // so that such a loop's steps stay evenly spaced.
    m_trying = false;
    if (heldByDisplay) {
      m_tryGap = kFirstTryGap;
    } else {
      m_passesToTry = m_tryGap;
      m_tryGap = m_tryGap * 2 < kLongestTryGap ? m_tryGap * 2 : kLongestTryGap;
    }
  } else if (m_passesToTry > 0) {
    --m_passesToTry;
  }
  std::int64_t resume = nowNs;
  bool newCadence = !m_started || heldByDisplay;
  if (!newCadence) {
    const std::int64_t due = Due(m_steps + 1);
    if (nowNs - due <= step) {
      ++m_steps;
      // Made up by the next pass's wait if the display does not hold it.
      m_trying = sixtyHertzSync && swapNs >= step / 4 && m_passesToTry == 0 && due > nowNs;
      resume = m_trying ? nowNs : due;
    } else {
      newCadence = true;
    }
  }
  if (newCadence) {
    m_started = true;
    m_anchorNs = nowNs;
    m_steps = 0;
  }
  m_waited = resume > nowNs;
  return resume;
}

}  // namespace plat
