#pragma once

// Position and orientation of everything placed in the scene. Angles in
// degrees; the order in which the rotations apply is up to each user.
class CTransform {
 public:
  // constexpr, so that a transform with static storage (the shell's saved
  // camera) is constant-initialised.
  constexpr CTransform(float x = 0, float y = 0, float z = 0, float rotX = 0, float rotY = 0,
                       float rotZ = 0)
      : m_x(x), m_y(y), m_z(z), m_rotX(rotX), m_rotY(rotY), m_rotZ(rotZ) {}
  virtual ~CTransform() = default;
  CTransform(const CTransform&) = default;
  CTransform& operator=(const CTransform&) = default;

  void CopyFrom(const CTransform& other) {
    m_x = other.m_x;
    m_y = other.m_y;
    m_z = other.m_z;
    m_rotX = other.m_rotX;
    m_rotY = other.m_rotY;
    m_rotZ = other.m_rotZ;
  }

  float m_x, m_y, m_z;
  float m_rotX, m_rotY, m_rotZ;
};
