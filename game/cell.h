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
  // One frame of the cell: the tile's shimmer, the drop of a spawned piece,
  // the drawing of tile, outline and piece, and the removal spin, whose tile
  // is drawn at the angle the frame began with.
  void UpdateAndDraw();
  // Ends a removal spin before its last frame (a new board): face culling,
  // off while the tile spins, is on again as the idle board has it.
  void CancelSpin();

  CPiece m_piece;
  CTransform m_tile;
  unsigned m_distance = kUnreached;
  CCell* m_neighbour[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  bool m_isSource = false;
  bool m_removing = false;
  bool m_highlighted = false;
  float m_shimmerDir = -1;
  float m_tileColour[3] = {0, 0, 0};

 private:
  void StepShimmer();
  void StepDrop();
  // A turn of 360 degrees over 1.5 hops; true in the frame it ends.
  bool StepSpin();
};
