#pragma once

// The four cues: 0 a move starts, 1 a line or ring matched, 2 a click on the
// board, 3 pieces spawned.
class CSoundPlayer {
 public:
  CSoundPlayer() = default;
  virtual ~CSoundPlayer() = default;

  void Play(unsigned cue);

  bool m_enabled = true;
};
