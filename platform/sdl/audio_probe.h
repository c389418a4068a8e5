// A window into the wave player, for tests.
#pragma once

#include <string>

namespace plat::sdl {

// True while the cue channel is sounding.
bool WaveChannelPlaying();
// The path the cue channel's wave was loaded from ("" when nothing has
// played); it stays set after the wave has ended.
std::string WaveChannelFile();
// Waves loaded and kept so far (failed look-ups are kept too but not counted).
int LoadedWaveCount();

}  // namespace plat::sdl
