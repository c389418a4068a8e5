// Placeholder until the recorder lands.
#include "platform/platform.h"

namespace plat {
void PlayWave(const char*) {}
}  // namespace plat
