// One frame: clear, the light fades, the game-over circling, the camera,
// then the game's own step and the heads-up layers.
#include "app/light_fade.h"
#include "app/shell.h"
#include "game/game.h"
#include "render/hud.h"
#include "render/scene.h"

namespace {
// The circling's arithmetic stays in single precision, as the fades' does
// (app/light_fade.h): the frame counts it takes come out of float rounding.
constexpr float kCircleTilt = 20.0f;
constexpr float kCircleTiltLow = 19.0f;
constexpr float kCircleTiltHigh = 21.0f;
constexpr float kCircleTiltRate = 0.02f;
constexpr float kCircleTurn = 0.5f;

void StepLight(float delta) {
  for (int i = 0; i < 3; ++i) g_lightDiffuse[i] = g_lightDiffuse[i] + delta;
  SetLightDiffuse(g_lightDiffuse);
}
}  // namespace

bool RenderFrame() {
  g_lastFrameStepped = SceneCanStep();
  ClearScene();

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

  ApplyCamera(camera);

  g_game.Update();
  g_game.DrawMenuBackdrop();
  DrawHud(g_game);
  return true;
}
