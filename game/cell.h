#pragma once

#include "game/piece.h"
#include "game/transform.h"

class CCell {
 public:
  static constexpr unsigned kUnreached = 100000;

  CCell();  // draws the shimmer direction from rand()
  virtual ~CCell() = default;
  CCell(const CCell&) = delete;
  CCell& operator=(const CCell&) = delete;

  void Setup(float x, float z, const float colour[3], CCell* const neighbours[6]);
  void ResetSearch() {
    m_distance = kUnreached;
    m_isSource = false;
  }
  // One frame of the cell: shimmer, drop, removal spin, then tile, outline
  // and piece drawn.
  void UpdateAndDraw();
  // Ends a removal spin before its last frame (a new board): face culling,
  // off while the tile spins, is on again as the idle board has it.
  void CancelSpin();
  // Display lists 1 (tile) and 2 (outline).
  void BuildDisplayLists();
  void BuildTileList();
  void BuildOutlineList();

  CPiece m_piece;
  CTransform m_tile;
  unsigned m_distance = kUnreached;
  CCell* m_neighbour[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  bool m_isSource = false;
  bool m_removing = false;
  bool m_highlighted = false;
  float m_shimmerDir = -1;
  float m_tileColour[3] = {0, 0, 0};
};
