// A window into the wave player, for tests.
#pragma once

#include <string>

namespace plat::sdl {

// True while the device's queue still holds samples to play.
bool WaveChannelPlaying();
// The path of the wave last handed to the device's queue ("" when nothing
// has played); it stays set after the wave has ended.
std::string WaveChannelFile();
// Bytes of sound the device's queue still holds, as SDL counts them.
unsigned WaveQueuedBytes();
// Bytes per second of sound in the open device's format; 0 with no device.
int WaveDeviceBytesPerSecond();
// Waves loaded and kept so far (failed look-ups are kept too but not counted).
int LoadedWaveCount();

}  // namespace plat::sdl
