// The translucent hexagon behind the help menu.
#include <GL/gl.h>

#include "game/drawing.h"
#include "game/game.h"

void DrawMenuBackdrop(const CGame& game) {
  if (!game.m_helpShown) return;
  const CTransform& camera = game.m_camera;

  // Undo the camera's turns so the hexagon faces the viewer; they stay on
  // the matrix for the rest of the frame, and the status line loads its own.
  glRotatef(-camera.m_rotZ, 0.0f, 0.0f, 1.0f);
  glRotatef(-camera.m_rotY, 0.0f, 1.0f, 0.0f);
  glRotatef(-camera.m_rotX, 1.0f, 0.0f, 0.0f);

  // Adds the green to a tenth of what lies behind: the board dims under it.
  glBlendFunc(GL_ONE, GL_SRC_ALPHA);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);

  glPushMatrix();
  glColor4f(0.4f, 0.9f, 0.4f, 0.1f);
  glTranslatef(0.0f, 0.050000004f, 0.3f);
  glRotatef(80.0f, 1.0f, 0.0f, 0.0f);
  // The tile's fan with its rim five times as wide.
  static const float kFan[8][6] = {
      {0.6f, 0.6f, 0.0f, 0.0f, -0.05f, 0.0f},    {0.6f, 0.6f, 0.0f, 0.65f, 0.0f, 0.375f},
      {0.5f, 0.6f, -0.5f, 0.65f, 0.0f, -0.375f}, {0.0f, 0.6f, -0.99f, 0.0f, 0.0f, -0.75f},
      {-0.6f, 0.6f, 0.0f, -0.65f, 0.0f, -0.375f}, {-0.5f, 0.6f, 0.5f, -0.65f, 0.0f, 0.375f},
      {0.5f, 0.6f, 0.5f, 0.0f, 0.0f, 0.75f},     {0.6f, 0.6f, 0.0f, 0.65f, 0.0f, 0.375f},
  };
  glBegin(GL_TRIANGLE_FAN);
  for (const float* v : kFan) {
    glNormal3fv(v);
    glVertex3fv(v + 3);
  }
  glEnd();
  glPopMatrix();

  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}
