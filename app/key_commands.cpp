// The keys held in g_keyDown become commands once per loop iteration, in the
// order of the table below; several may act in the same iteration. A key
// that went down and came up again between two passes counts as held for
// one pass.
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

// How often a held key's command may act.
enum class Policy {
  kEveryPass,
  // H, S, V and Q share one time stamp so a held key does not flicker its
  // switch at the frame rate: one acts once the whole-second count has gone
  // up by two since the last one did. A toggle that acts renews the stamp
  // before the next one is tested, so at most one acts per pass.
  kSpacedToggle,
  // The command clears its key's entry as it acts: only a new key-down sets
  // it again, so holding the key acts once.
  kOncePerPress,
};

constexpr unsigned kNoKey = 0;

struct KeyCommand {
  unsigned key;
  unsigned alsoKey;  // a second key for the same command, or kNoKey
  Policy policy;
  bool (*when)();    // the command's own condition, tested once its key is held
  bool (*act)();     // false when the loop cannot go on (F1 could not reopen)
};

bool ToggleAllowed() {
  std::int64_t now = g_toggleClock();
  if (now > g_lastToggleTime + 1) {
    g_lastToggleTime = g_toggleClock();
    return true;
  }
  return false;
}

CTransform& Camera() { return g_game.m_camera; }

bool Always() { return true; }

bool NoHopUnderWay() { return !g_game.m_board.m_moving; }

// The flat view looks straight down on the board; only the camera's turns
// change, its position stays.
void LookStraightDown(CTransform& camera) {
  camera.m_rotX = 90;
  camera.m_rotY = 0;
  camera.m_rotZ = 0;
}

bool ChooseLevel(int level) {
  g_game.m_board.m_level = level;
  g_game.NewGame();
  return true;
}

bool Flip(bool& setting) {
  setting = !setting;
  return true;
}

bool NewGameInTheSameView() {
  g_game.NewGame();
  if (g_view3D)
    Camera().CopyFrom(g_savedCamera);
  else
    LookStraightDown(Camera());
  return true;
}

bool SwitchView() {
  if (g_view3D) {
    g_view3D = false;
    g_savedCamera.CopyFrom(Camera());
    LookStraightDown(Camera());
    SetSceneLit(false);
  } else {
    Camera().CopyFrom(g_savedCamera);
    g_view3D = true;
    SetSceneLit(true);
  }
  return true;
}

// Fewer frames per hop make the game faster.
bool ChangeFramesPerHop(float step) {
  g_moveFrames += step;
  return true;
}

// Every arrow-key step is kept for the 3D view, also one taken in the flat
// view.
bool Turn(float& angle, float step) {
  angle += step;
  g_savedCamera.CopyFrom(Camera());
  return true;
}

bool Quit() {
  if (!g_view3D) g_quit = true;
  g_fadeOut = true;
  return true;
}

bool SwitchDisplayMode() {
  CloseMainWindow();
  g_fullScreen = !g_fullScreen;
  return OpenMainWindow(kWindowTitle, kViewDesignWidth, kViewDesignHeight, kWindowColourBits,
                        g_fullScreen);
}

// The limits are strict comparisons on the float values. The main-row + and
// - keys stand in for the keypad's on keyboards that have none.
const KeyCommand kKeyCommands[] = {
    {'1', kNoKey, Policy::kEveryPass, Always, [] { return ChooseLevel(1); }},
    {'2', kNoKey, Policy::kEveryPass, Always, [] { return ChooseLevel(2); }},
    {'3', kNoKey, Policy::kEveryPass, Always, [] { return ChooseLevel(3); }},
    {'H', kNoKey, Policy::kSpacedToggle, Always, [] { return Flip(g_game.m_helpShown); }},
    {'N', kNoKey, Policy::kEveryPass, Always, NewGameInTheSameView},
    {'S', kNoKey, Policy::kSpacedToggle, Always, [] { return Flip(g_game.m_sound.m_enabled); }},
    {'V', kNoKey, Policy::kSpacedToggle, Always, SwitchView},
    {'Q', kNoKey, Policy::kSpacedToggle, Always, [] { return Flip(g_tileShimmer); }},
    {plat::VK_ADD, plat::VK_OEM_PLUS, Policy::kEveryPass,
     [] { return NoHopUnderWay() && g_moveFrames > 1; }, [] { return ChangeFramesPerHop(-1); }},
    {plat::VK_SUBTRACT, plat::VK_OEM_MINUS, Policy::kEveryPass,
     [] { return NoHopUnderWay() && g_moveFrames < 50; }, [] { return ChangeFramesPerHop(+1); }},
    {plat::VK_LEFT, kNoKey, Policy::kEveryPass,
     [] { return Camera().m_rotY > -10; }, [] { return Turn(Camera().m_rotY, -1); }},
    {plat::VK_RIGHT, kNoKey, Policy::kEveryPass,
     [] { return Camera().m_rotY < 10; }, [] { return Turn(Camera().m_rotY, +1); }},
    {plat::VK_UP, kNoKey, Policy::kEveryPass,
     [] { return Camera().m_rotX > 20; }, [] { return Turn(Camera().m_rotX, -1); }},
    {plat::VK_DOWN, kNoKey, Policy::kEveryPass,
     [] { return Camera().m_rotX < 90; }, [] { return Turn(Camera().m_rotX, +1); }},
    {plat::VK_ESCAPE, kNoKey, Policy::kEveryPass, Always, Quit},
    {plat::VK_F1, kNoKey, Policy::kOncePerPress, Always, SwitchDisplayMode},
};

}  // namespace

std::int64_t MonotonicSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool RunKeyCommands() {
  // This pass sees every press since the last one; the next sees only what
  // is still down.
  bool pressed[plat::kKeyCount];
  std::copy(std::begin(g_keyPressed), std::end(g_keyPressed), pressed);
  std::fill(std::begin(g_keyPressed), std::end(g_keyPressed), false);
  auto held = [&pressed](unsigned key) { return key != kNoKey && (g_keyDown[key] || pressed[key]); };

  for (const KeyCommand& command : kKeyCommands) {
    if (!(held(command.key) || held(command.alsoKey)) || !command.when()) continue;
    if (command.policy == Policy::kSpacedToggle && !ToggleAllowed()) continue;
    if (command.policy == Policy::kOncePerPress) g_keyDown[command.key] = false;
    if (!command.act()) return false;
  }
  return true;
}
