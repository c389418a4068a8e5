#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

// What GL really drew, read back through feedback mode (GL_3D_COLOR): one
// record per point, line segment, polygon, bitmap or pass-through marker,
// in window coordinates with the lit colour of each vertex.
struct FbVertex {
  float x, y, z;
  float r, g, b, a;
};

struct FbPrim {
  GLenum token;       // GL_POINT_TOKEN, GL_LINE_TOKEN, ... GL_PASS_THROUGH_TOKEN
  std::vector<FbVertex> v;
  float marker = 0;   // the value of a pass-through token
};

std::vector<FbPrim> CaptureFeedback(const std::function<void()>& draw);

// Model coordinates back from window coordinates under identity matrices and
// the current viewport.
FbVertex ToModel(const FbVertex& w);
