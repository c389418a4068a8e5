/*
 * Keeps the name of each PlayWave call in one process-wide list, in call order, for tests to read;
 * no sound is made.
 */
#include "platform/platform.h"
#include "platform/record/recorder.h"

namespace plat {
namespace rec {
namespace {
std::vector<std::string>& Waves() {
  static std::vector<std::string> waves;
  return waves;
}
}  // namespace
const std::vector<std::string>& PlayedWaves() { return Waves(); }
void ClearPlayedWaves() { Waves().clear(); }
}  // namespace rec

void PlayWave(const char* fileName) { rec::Waves().push_back(fileName ? fileName : ""); }
}  // namespace plat
