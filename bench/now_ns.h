#pragma once

#include <chrono>

// Wall-clock nanoseconds since the epoch: comparable across processes, so a
// program can time from the moment bench/run exec'd it.
inline double NowNs() {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count());
}
