// The keys held in g_keyDown become commands once per loop iteration, in a
// fixed order; several may act in the same iteration. A key that went down
// and came up again between two passes counts as held for one pass.
#include <algorithm>
#include <chrono>
#include <iterator>

#include "app/shell.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/view.h"
#include "platform/keys.h"
#include "render/scene.h"

namespace {

// H, S, V and Q share one time stamp so a held key does not flicker its
// switch at the frame rate: one acts once the whole-second count has gone
// up by two since the last one did.
bool ToggleAllowed() {
  std::int64_t now = g_toggleClock();
  if (now > g_lastToggleTime + 1) {
    g_lastToggleTime = g_toggleClock();
    return true;
  }
  return false;
}

// The flat view looks straight down on the board; only the camera's turns
// change, its position stays.
void LookStraightDown(CTransform& camera) {
  camera.m_rotX = 90;
  camera.m_rotY = 0;
  camera.m_rotZ = 0;
}

void SwitchView() {
  CTransform& camera = g_game.m_camera;
  if (g_view3D) {
    g_view3D = false;
    g_savedCamera.CopyFrom(camera);
    LookStraightDown(camera);
    SetSceneLit(false);
  } else {
    camera.CopyFrom(g_savedCamera);
    g_view3D = true;
    SetSceneLit(true);
  }
}

void ChooseLevel(int level) {
  g_game.m_board.m_level = level;
  g_game.NewGame();
}

}  // namespace

std::int64_t MonotonicSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool RunKeyCommands() {
  CTransform& camera = g_game.m_camera;
  // This pass sees every press since the last one; the next sees only what
  // is still down.
  bool pressed[plat::kKeyCount];
  std::copy(std::begin(g_keyPressed), std::end(g_keyPressed), pressed);
  std::fill(std::begin(g_keyPressed), std::end(g_keyPressed), false);
  auto held = [&pressed](unsigned key) { return g_keyDown[key] || pressed[key]; };

  if (held('1')) ChooseLevel(1);
  if (held('2')) ChooseLevel(2);
  if (held('3')) ChooseLevel(3);
  if (held('H') && ToggleAllowed()) g_game.m_helpShown = !g_game.m_helpShown;
  if (held('N')) {
    g_game.NewGame();
    if (g_view3D)
      camera.CopyFrom(g_savedCamera);
    else
      LookStraightDown(camera);
  }
  if (held('S') && ToggleAllowed()) g_game.m_sound.m_enabled = !g_game.m_sound.m_enabled;
  if (held('V') && ToggleAllowed()) SwitchView();
  if (held('Q') && ToggleAllowed()) g_tileShimmer = !g_tileShimmer;

  // The main-row + and - keys stand in for the keypad's on keyboards that
  // have none.
  const bool faster = held(plat::VK_ADD) || held(plat::VK_OEM_PLUS);
  const bool slower = held(plat::VK_SUBTRACT) || held(plat::VK_OEM_MINUS);
  if (faster && !g_game.m_board.m_moving && g_moveFrames > 1) g_moveFrames -= 1;
  if (slower && !g_game.m_board.m_moving && g_moveFrames < 50) g_moveFrames += 1;

  if (held(plat::VK_LEFT) && camera.m_rotY > -10) {
    camera.m_rotY -= 1;
    g_savedCamera.CopyFrom(camera);
  }
  if (held(plat::VK_RIGHT) && camera.m_rotY < 10) {
    camera.m_rotY += 1;
    g_savedCamera.CopyFrom(camera);
  }
  if (held(plat::VK_UP) && camera.m_rotX > 20) {
    camera.m_rotX -= 1;
    g_savedCamera.CopyFrom(camera);
  }
  if (held(plat::VK_DOWN) && camera.m_rotX < 90) {
    camera.m_rotX += 1;
    g_savedCamera.CopyFrom(camera);
  }

  if (held(plat::VK_ESCAPE)) {
    if (!g_view3D) g_quit = true;
    g_fadeOut = true;
  }

  if (held(plat::VK_F1)) {
    g_keyDown[plat::VK_F1] = false;  // once per press: repeats leave it alone
    CloseMainWindow();
    g_fullScreen = !g_fullScreen;
    if (!OpenMainWindow(kWindowTitle, kViewDesignWidth, kViewDesignHeight, kWindowColourBits,
                        g_fullScreen))
      return false;
  }
  return true;
}
