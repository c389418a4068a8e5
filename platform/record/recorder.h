// Test-facing side of the recording backend.
#pragma once

#include <string>
#include <vector>

namespace plat::rec {

// Every wave file name handed to PlayWave, in order.
const std::vector<std::string>& PlayedWaves();
void ClearPlayedWaves();

}  // namespace plat::rec
