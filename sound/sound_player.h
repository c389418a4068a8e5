#pragma once

#include "sound/cue.h"

// Hands the cues to the platform's wave player, which plays them without
// waiting. While switched off, no cue reaches the platform.
class CSoundPlayer {
 public:
  CSoundPlayer() = default;
  virtual ~CSoundPlayer() = default;

  // Any number past the last cue plays nothing.
  void Play(unsigned cue);

  bool m_enabled = true;
};
