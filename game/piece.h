#pragma once

#include "game/transform.h"

class CPiece {
 public:
  CPiece() = default;
  virtual ~CPiece() = default;
  CPiece(const CPiece&) = default;
  CPiece& operator=(const CPiece&) = default;

  void Clear() {
    m_present = false;
    m_dropping = false;
    m_selected = false;
  }
  // Draws a present piece: inPlace at the origin of the caller's matrix,
  // otherwise placed by m_transform. Every draw of a selected piece first
  // advances the selection spin.
  void Draw(bool inPlace);
  // The selection spin's step, 3 degrees of g_spinAngle, while selected.
  void AdvanceSelectionSpin();

  CTransform m_transform;
  float m_colour[3] = {0.2f, 0.6f, 0.2f};
  bool m_present = false;
  bool m_dropping = false;
  bool m_selected = false;
};
