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

  // The board's display lists, then the pointer's, in the current GL context.
  void BuildDisplayLists();
  void NewGame();
  // One frame of the game: the board's step and drawing, the pointer, and
  // the game-over test.
  void Update();
  void OnMouse(float x, float y, bool click);  // client pixels, y down
  // The help menu's hexagon; nothing while the menu is hidden.
  void DrawMenuBackdrop();
  // The board at rest and the game not over (whose camera circles).
  bool AtRest() const;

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
