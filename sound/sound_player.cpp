#include "sound/sound_player.h"

#include "platform/platform.h"

namespace {
// Cue numbers and file names do not follow each other.
constexpr const char* kCueFiles[kCueCount] = {
    "1.wav",  // kCueMoveStarts
    "3.wav",  // kCueMatch
    "2.wav",  // kCueClick
    "0.wav",  // kCueSpawn
};
}  // namespace

void CSoundPlayer::Play(unsigned cue) {
  if (!m_enabled) return;
  if (cue >= kCueCount) return;
  plat::PlayWave(kCueFiles[cue]);
}
