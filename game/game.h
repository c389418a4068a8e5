#pragma once

#include <cstdint>

#include "game/board.h"
#include "game/pointer.h"
#include "game/transform.h"
#include "sound/sound_player.h"

class CGame {
 public:
  CGame();
  virtual ~CGame() = default;
  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  void BuildDisplayLists();
  void NewGame();
  void Update();
  void OnMouse(float x, float y, bool click);  // client pixels, y down
  void DrawMenuBackdrop();

  bool m_helpShown = false;
  bool m_gameOver = false;
  CBoard m_board;
  CSoundPlayer m_sound;
  CPointer m_pointer;
  CTransform m_camera;
  std::int32_t m_score = 0;
  std::uint32_t m_width = 0;
  std::uint32_t m_height = 0;
};

// The one game object of the process, built before WinMain runs.
extern CGame g_game;
