/*
 * Runs a callback in GL feedback mode and decodes the float stream into primitives, whose window
 * coordinates can then be mapped back through the viewport.
 */
#include "gl_capture.h"

std::vector<FbPrim> CaptureFeedback(const std::function<void()>& draw) {
  std::vector<GLfloat> buffer(1 << 20);
  // Must precede glRenderMode: GL refuses feedback mode without a buffer.
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  std::vector<FbPrim> out;
  if (used < 0) return out;  // overflow: an empty capture fails the caller's checks
  auto vertex = [&](GLint& i) {
    FbVertex v{buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3],
               buffer[i + 4], buffer[i + 5], buffer[i + 6]};
    i += 7;
    return v;
  };
  for (GLint i = 0; i < used;) {
    FbPrim p;
    p.token = static_cast<GLenum>(buffer[i++]);
    int n = 0;
    switch (p.token) {
      case GL_PASS_THROUGH_TOKEN: p.marker = buffer[i++]; break;
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN: n = 1; break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN: n = 2; break;
      // A polygon carries its own vertex count: a triangle takes 2 + 3 * 7 = 23 floats.
      case GL_POLYGON_TOKEN: n = static_cast<int>(buffer[i++]); break;
      // An unknown token's length is unknown too, so decoding stops, keeping the earlier records.
      default: return out;
    }
    for (int k = 0; k < n; ++k) p.v.push_back(vertex(i));
    out.push_back(p);
  }
  return out;
}

FbVertex ToModel(const FbVertex& w) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  FbVertex m = w;
  m.x = 2.0f * (w.x - static_cast<float>(vp[0])) / static_cast<float>(vp[2]) - 1.0f;
  m.y = 2.0f * (w.y - static_cast<float>(vp[1])) / static_cast<float>(vp[3]) - 1.0f;
  // Assumes the default depth range of 0 to 1: window depth 0.75 becomes 0.5.
  m.z = 2.0f * w.z - 1.0f;
  return m;
}
