// One frame: clear, the light fades, the game-over circling, the camera,
// then the game's own step and the heads-up layers.
#include <GL/gl.h>

#include "app/shell.h"
#include "game/game.h"
#include "render/hud.h"

namespace {
// All of the fade and circling arithmetic stays in single precision: the
// frame counts they take come out of float rounding, and the game's
// timings are those counts. The light passes 0.9 after 46 steps of 0.02f
// and falls below 0 after 46 more; summed in double it would take 45 each.
constexpr float kFadeStep = 0.02f;
constexpr float kFadeInEnd = 0.9f;
constexpr float kCircleTilt = 20.0f;
constexpr float kCircleTiltLow = 19.0f;
constexpr float kCircleTiltHigh = 21.0f;
constexpr float kCircleTiltRate = 0.02f;
constexpr float kCircleTurn = 0.5f;

void StepLight(float delta) {
  for (int i = 0; i < 3; ++i) g_lightDiffuse[i] = g_lightDiffuse[i] + delta;
  glLightfv(GL_LIGHT0, GL_DIFFUSE, g_lightDiffuse);
}
}  // namespace

bool RenderFrame() {
  g_lastFrameStepped = SceneCanStep();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();

  // The fade-out waits for the fade-in to finish, so Esc pressed early
  // still lets the light come all the way up first.
  if (g_fadeIn) {
    StepLight(kFadeStep);
    if (g_lightDiffuse[0] > kFadeInEnd) g_fadeIn = false;
  } else if (g_fadeOut) {
    StepLight(-kFadeStep);
    if (g_lightDiffuse[0] < 0.0f) g_quit = true;
  }

  CTransform& camera = g_game.m_camera;
  if (g_game.m_gameOver) {
    if (camera.m_rotX < kCircleTiltLow || camera.m_rotX > kCircleTiltHigh)
      camera.m_rotX = camera.m_rotX + (kCircleTilt - camera.m_rotX) * kCircleTiltRate;
    camera.m_rotY = camera.m_rotY + kCircleTurn;
  }

  glTranslatef(camera.m_x, camera.m_y, camera.m_z);
  glRotatef(camera.m_rotX, 1.0f, 0.0f, 0.0f);
  glRotatef(camera.m_rotY, 0.0f, 1.0f, 0.0f);
  glRotatef(camera.m_rotZ, 0.0f, 0.0f, 1.0f);

  g_game.Update();
  g_game.DrawMenuBackdrop();
  DrawHud(g_game);
  return true;
}
