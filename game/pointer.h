#pragma once

#include "game/transform.h"

// The 3D mouse pointer: a wire cone closed by a disc.
class CPointer {
 public:
  CPointer() : m_transform(0, 0.17f, 0, 45, 340, 0) {}
  virtual ~CPointer() = default;

  void Draw();

  CTransform m_transform;
  float m_colour[3] = {0.99f, 0.99f, 0.99f};
};
