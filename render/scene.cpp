/*
 * Writes the scene's light, projection and camera straight into the current GL context and keeps
 * no copy, so a new context needs it all again. ClearScene and ApplyCamera work on whichever
 * matrix is current, and rely on SetSceneProjection leaving the modelview selected. ApplyCamera
 * multiplies onto that matrix, so ClearScene has to reset it first.
 */
#include "render/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/view.h"

void SetSceneState(const float lightDiffuse[4], bool lit) {
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);

  // Given under the identity modelview, so the light sits in eye space.
  static const float kLightAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  // The final 1 makes this a point light; z = 2 puts it behind the eye, which looks along -z.
  static const float kLightPosition[4] = {-2.0f, 4.0f, 2.0f, 1.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);

  static const float kMaterialAmbient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  static const float kMaterialSpecular[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  glMaterialfv(GL_FRONT, GL_AMBIENT, kMaterialAmbient);
  glMaterialfv(GL_FRONT, GL_SPECULAR, kMaterialSpecular);
  glMaterialf(GL_FRONT, GL_SHININESS, 10.0f);

  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  // In GL's default mode glColor now sets ambient and diffuse; specular and shininess keep the
  // values above.
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHT0);
  if (lit) glEnable(GL_LIGHTING);
}

void SetSceneProjection(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // 45 degrees, or wider where a narrow window would cut the board.
  gluPerspective(ViewFieldOfViewY(width, height),
                 static_cast<double>(width) / static_cast<double>(height), 0.1, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void ClearScene() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
}

void SetLightDiffuse(const float diffuse[4]) { glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse); }

void ApplyCamera(const CTransform& camera) {
  // The last call acts on a point first: Z turn, Y, X, then the move. DrawMenuBackdrop undoes the
  // turns from Z back to X.
  glTranslatef(camera.m_x, camera.m_y, camera.m_z);
  glRotatef(camera.m_rotX, 1.0f, 0.0f, 0.0f);
  glRotatef(camera.m_rotY, 0.0f, 1.0f, 0.0f);
  glRotatef(camera.m_rotZ, 0.0f, 0.0f, 1.0f);
}

void SetSceneLit(bool lit) {
  if (lit)
    glEnable(GL_LIGHTING);
  else
    glDisable(GL_LIGHTING);
}
