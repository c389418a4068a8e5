#include "sound/sound_player.h"

#include "platform/platform.h"

namespace {
// Cue numbers and file names do not follow each other.
constexpr const char* kCueFiles[] = {"1.wav", "3.wav", "2.wav", "0.wav"};
constexpr unsigned kCueCount = sizeof kCueFiles / sizeof kCueFiles[0];
}  // namespace

void CSoundPlayer::Play(unsigned cue) {
  if (!m_enabled) return;
  if (cue >= kCueCount) return;
  plat::PlayWave(kCueFiles[cue]);
}
