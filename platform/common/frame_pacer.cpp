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
  // Any swap that really waited for a refresh waited long enough to tell:
  // drawn in under three quarters of a step, the frame's swap waits the
  // rest of it. One that overrides vsync costs a copy, far less.
  const bool heldByDisplay = swapNs >= step / 4;
  if (m_started && !(sixtyHertzSync && heldByDisplay)) {
    const std::int64_t due = Due(m_steps + 1);
    if (nowNs - due <= step) {
      ++m_steps;
      return due;
    }
  }
  m_started = true;
  m_anchorNs = nowNs;
  m_steps = 0;
  return nowNs;
}

}  // namespace plat
