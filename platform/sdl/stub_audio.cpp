// Placeholder until the audio backend lands.
#include "platform/platform.h"

namespace plat {
void PlayWave(const char*) {}
}  // namespace plat
