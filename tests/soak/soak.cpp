// Plays the real game for N frames with a fixed-seed random mix of mouse
// moves, clicks, key presses and releases, through the same entry points
// the main loop uses (MainWindowProc, RenderFrame, RunKeyCommands), and
// checks the game's invariants after every step.
//
//   tessarok_soak [frames [seed]]
//
// The window services come from the recording backend, so F1 always gets
// its fullscreen mode; a hidden GL context keeps the drawing real.
#include <GL/gl.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "app/shell.h"
#include "game/game.h"
#include "game/game_globals.h"
#include "game/palette.h"
#include "headless_env.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/record/recorder.h"
#include "platform/testing/gl_test_context.h"
#include "shell_state.h"

namespace {

bool InPalette(const float* c) {
  for (const auto& p : kPalette)
    if (c[0] == p[0] && c[1] == p[1] && c[2] == p[2]) return true;
  return false;
}

bool SameColour(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// ---- Snapshots --------------------------------------------------------------
struct CellState {
  bool present, dropping, selected, removing;
  float colour[3];
  float rotZ;
};

struct State {
  CellState cells[9][9];
  unsigned count;
  bool moving, tracing, movingPresent, gameOver, helpShown, sound;
  float movingColour[3];
  int selRow, selCol, dstRow, dstCol, level, score;
  CTransform camera;
  float moveFrames;
};

State Snap() {
  State s{};
  CBoard& b = g_game.m_board;
  s.count = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < static_cast<int>(b.m_rowLength[r]); ++c) {
      const CCell* cell = b.CellAt(r, c);
      CellState& cs = s.cells[r][c];
      cs.present = cell->m_piece.m_present;
      cs.dropping = cell->m_piece.m_dropping;
      cs.selected = cell->m_piece.m_selected;
      cs.removing = cell->m_removing;
      std::memcpy(cs.colour, cell->m_piece.m_colour, sizeof cs.colour);
      cs.rotZ = cell->m_tile.m_rotZ;
      if (cs.present) ++s.count;
    }
  s.moving = b.m_moving;
  s.tracing = b.m_tracing;
  s.movingPresent = b.m_movingPiece.m_present;
  std::memcpy(s.movingColour, b.m_movingPiece.m_colour, sizeof s.movingColour);
  s.selRow = b.m_selRow;
  s.selCol = b.m_selCol;
  s.dstRow = b.m_dstRow;
  s.dstCol = b.m_dstCol;
  s.level = b.m_level;
  s.score = g_game.m_score;
  s.gameOver = g_game.m_gameOver;
  s.helpShown = g_game.m_helpShown;
  s.sound = g_game.m_sound.m_enabled;
  s.camera = g_game.m_camera;
  s.moveFrames = g_moveFrames;
  return s;
}

// Where a cell lies, from its address among the board's cells.
int g_rowOf[64], g_colOf[64];
const CCell* g_cellAt[64];
void IndexCells() {
  int i = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < static_cast<int>(g_game.m_board.m_rowLength[r]); ++c, ++i) {
      g_cellAt[i] = g_game.m_board.CellAt(r, c);
      g_rowOf[i] = r;
      g_colOf[i] = c;
    }
}
int IndexOf(const CCell* cell) {
  for (int i = 0; i < 61; ++i)
    if (g_cellAt[i] == cell) return i;
  return 0;
}
int RowOf(const CCell* cell) { return g_rowOf[IndexOf(cell)]; }
int ColOf(const CCell* cell) { return g_colOf[IndexOf(cell)]; }

template <typename F>
void ForCells(F f) {
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < static_cast<int>(g_game.m_board.m_rowLength[r]); ++c) f(r, c);
}

// ---- Failure reporting ------------------------------------------------------
long g_frame = 0;
const char* g_phase = "";
bool g_failed = false;

void Fail(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Fail(const char* fmt, ...) {
  if (g_failed) return;
  g_failed = true;
  std::fprintf(stderr, "soak: frame %ld (%s): ", g_frame, g_phase);
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(stderr, fmt, ap);
  va_end(ap);
  std::fputc('\n', stderr);
}

unsigned CountWave(const char* name) {
  unsigned n = 0;
  for (const auto& w : plat::rec::PlayedWaves())
    if (w == name) ++n;
  return n;
}

// ---- Invariants that hold after every step -----------------------------------
bool g_cameraEscaped = false;  // the game-over circling has moved the camera

void CheckAlways(const State& s) {
  if (s.count > 61) Fail("%u pieces", s.count);
  ForCells([&](int r, int c) {
    const CellState& cs = s.cells[r][c];
    if (cs.present && !InPalette(cs.colour))
      Fail("piece at (%d,%d) has colour (%g,%g,%g)", r, c, cs.colour[0], cs.colour[1], cs.colour[2]);
  });
  if (s.movingPresent != s.moving) Fail("moving piece present %d but moving %d", s.movingPresent, s.moving);
  if (s.moving && !InPalette(s.movingColour)) Fail("the moving piece has no palette colour");
  if ((s.selRow == -1) != (s.selCol == -1)) Fail("selection (%d,%d)", s.selRow, s.selCol);
  if ((s.dstRow == -1) != (s.dstCol == -1)) Fail("target (%d,%d)", s.dstRow, s.dstCol);
  const bool idle = !s.moving && !s.tracing;
  ForCells([&](int r, int c) {
    const CellState& cs = s.cells[r][c];
    const bool isSel = r == s.selRow && c == s.selCol;
    if (cs.selected && !(idle && isSel)) Fail("(%d,%d) spins as selected but the selection is (%d,%d)", r, c, s.selRow, s.selCol);
    if (isSel && idle && !(cs.present && cs.selected)) Fail("selected (%d,%d) holds no selected piece", r, c);
  });
  if (s.selRow != -1 && !g_game.m_board.CellAt(s.selRow, s.selCol)) Fail("selection off the board");
  if (s.moving) {
    if (s.dstRow == -1 || s.selRow == -1) Fail("a hop without source or target");
    else if (s.cells[s.dstRow][s.dstCol].present) Fail("the hop's target (%d,%d) is occupied", s.dstRow, s.dstCol);
    else if (s.cells[s.selRow][s.selCol].present) Fail("the hop's source still holds its piece");
    if (g_moveFrame < 0 || static_cast<float>(g_moveFrame) >= s.moveFrames) Fail("hop frame %d of %g", g_moveFrame, s.moveFrames);
  }
  if (idle && s.dstRow != -1) Fail("a target (%d,%d) with no move", s.dstRow, s.dstCol);
  if (s.tracing && !g_game.m_board.m_routeCell) Fail("tracing without a route cell");
  if (!(s.moveFrames >= 1 && s.moveFrames <= 50 && s.moveFrames == std::floor(s.moveFrames)))
    Fail("g_moveFrames %g", s.moveFrames);
  if (s.level < 1 || s.level > 3) Fail("level %d", s.level);
  if (s.score < 0) Fail("score %d", s.score);
  // The camera: arrows keep it in range; only the circling takes it out,
  // and from there arrow steps lead back but never past 19 or 91 in X.
  const CTransform& cam = s.camera;
  if (cam.m_x != 0 || cam.m_y != 0 || cam.m_z != -3 || cam.m_rotZ != 0)
    Fail("camera at (%g,%g,%g) rotZ %g", cam.m_x, cam.m_y, cam.m_z, cam.m_rotZ);
  if (s.gameOver) g_cameraEscaped = true;
  if (!g_cameraEscaped) {
    if (cam.m_rotX < 20 || cam.m_rotX > 90 || cam.m_rotY < -10 || cam.m_rotY > 10)
      Fail("camera rotation (%g,%g) out of range", cam.m_rotX, cam.m_rotY);
  } else if (cam.m_rotX < 19 || cam.m_rotX >= 91 || cam.m_rotY <= -11) {
    Fail("camera rotation (%g,%g) past the circling's reach", cam.m_rotX, cam.m_rotY);
  }
}

// ---- Scoring: the delta must be the points of some set of matches whose
// cells are exactly the cells newly marked --------------------------------------
constexpr int kMatchPoints[7] = {256, 128, 64, 32, 16, 8, 4};
constexpr int kMatchCells[7] = {9, 8, 7, 7, 6, 6, 5};

// Smallest and largest number of matches that give these points over these
// cells; -1 if none does.
void Decompose(int points, int cells, int kind, int used, int& lo, int& hi) {
  if (points == 0 && cells == 0) {
    if (lo < 0 || used < lo) lo = used;
    if (used > hi) hi = used;
    return;
  }
  if (kind == 7 || points < 0 || cells < 0) return;
  for (int n = 0; n * kMatchCells[kind] <= cells && n * kMatchPoints[kind] <= points; ++n)
    Decompose(points - n * kMatchPoints[kind], cells - n * kMatchCells[kind], kind + 1, used + n, lo, hi);
}

// ---- Statistics -------------------------------------------------------------
struct Stats {
  long moves = 0, matches = 0, spawns = 0, newGames = 0, switches = 0, gameOvers = 0;
  unsigned maxPieces = 0;
  int maxScore = 0;
} g_stats;

// Around one message: mouse messages may only select, or start a move.
void CheckMessage(const State& b, const State& a, bool click, int row, int col) {
  if (a.score != b.score) Fail("score changed by a mouse message");
  unsigned gone = 0;
  ForCells([&](int r, int c) {
    if (a.cells[r][c].present && !b.cells[r][c].present) Fail("a piece appeared at (%d,%d) on a mouse message", r, c);
    if (!a.cells[r][c].present && b.cells[r][c].present) ++gone;
  });
  const bool started = a.moving && !b.moving;
  const bool busy = b.moving || b.tracing;
  if (started) {
    ++g_stats.moves;
    if (!click) Fail("a move started without a click");
    if (gone != 1 || b.selRow == -1 || b.cells[b.selRow][b.selCol].present == a.cells[b.selRow][b.selCol].present)
      Fail("a move started but the selected piece did not leave its cell");
    else if (!SameColour(a.movingColour, b.cells[b.selRow][b.selCol].colour))
      Fail("the moving piece does not take the colour of the selected one");
    if (b.sound && CountWave("1.wav") != 1) Fail("a move started with %u move cues", CountWave("1.wav"));
  } else if (gone) {
    Fail("%u pieces vanished on a mouse message", gone);
  }
  const unsigned clickCues = CountWave("2.wav");
  // Clicks aimed at cells hit them only at the usual window size.
  const bool onCell = click && row >= 0 && g_game.m_width == 640 && g_game.m_height == 600;
  if (onCell && !busy) {
    if (b.sound && clickCues != 1) Fail("a click on (%d,%d) played %u click cues", row, col, clickCues);
    if (b.cells[row][col].present && !(a.selRow == row && a.selCol == col))
      Fail("a click on the piece at (%d,%d) did not select it", row, col);
  }
  if (clickCues && (!click || busy || !b.sound)) Fail("%u click cues without a click that counts", clickCues);
  if (clickCues > 1) Fail("%u click cues for one click", clickCues);
  if (busy && (a.selRow != b.selRow || a.dstRow != b.dstRow)) Fail("a click during a move changed the selection");
}

// Around RenderFrame: pieces land, spawn, match and vanish only as the
// rules allow, and the score grows by exactly the matches found.
void CheckFrame(const State& b, const State& a) {
  const bool landed = b.moving && !a.moving;
  const unsigned spawnCues = CountWave("0.wav");
  const unsigned matchCues = CountWave("3.wav");
  if (CountWave("1.wav") || CountWave("2.wav")) Fail("click or move cue during a frame");
  if (spawnCues > 1) Fail("%u spawn cues in one frame", spawnCues);
  if (spawnCues && !landed) Fail("a spawn without a landing");
  unsigned appeared = 0, marked = 0;
  ForCells([&](int r, int c) {
    const CellState& cb = b.cells[r][c];
    const CellState& ca = a.cells[r][c];
    const bool target = landed && r == b.dstRow && c == b.dstCol;
    if (ca.present && !cb.present && !target) {
      ++appeared;
      if (!landed) Fail("a piece appeared at (%d,%d) with no landing", r, c);
      // A spawned piece falls for g_moveFrames frames; only at 1 frame has
      // it landed by the end of the frame it came in.
      if (!ca.dropping && a.moveFrames > 1) Fail("the piece that appeared at (%d,%d) does not drop", r, c);
    }
    if (!ca.present && cb.present && !ca.removing) Fail("the piece at (%d,%d) vanished without a removal", r, c);
    if ((!cb.removing && ca.removing) || (cb.removing && ca.removing && ca.rotZ < cb.rotZ)) ++marked;
  });
  if (landed) {
    const CellState& t = a.cells[b.dstRow][b.dstCol];
    if (!t.present && !t.removing) Fail("the hop landed but its target (%d,%d) is empty", b.dstRow, b.dstCol);
    if (t.present && !SameColour(t.colour, b.movingColour)) Fail("the landed piece changed colour");
  }
  if (appeared > 5) Fail("%u pieces spawned after a move", appeared);
  if (a.sound && appeared && !spawnCues) Fail("%u pieces spawned without the spawn cue", appeared);
  if (a.sound && landed && !marked && !spawnCues) Fail("a move that matched nothing brought no spawn");
  if (spawnCues) ++g_stats.spawns;

  const int delta = a.score - b.score;
  if (delta < 0) Fail("score fell from %d to %d", b.score, a.score);
  int lo = -1, hi = -1;
  Decompose(delta, static_cast<int>(marked), 0, 0, lo, hi);
  if (lo < 0) {
    Fail("score grew by %d while %u cells were marked", delta, marked);
  } else if (a.sound && (static_cast<int>(matchCues) < lo || static_cast<int>(matchCues) > hi)) {
    Fail("score grew by %d over %u cells with %u match cues", delta, marked, matchCues);
  }
  if (!a.sound && matchCues) Fail("match cues with the sound off");
  g_stats.matches += a.sound ? matchCues : (lo > 0 ? lo : 0);

  if ((a.count == 0 || a.count == 61) && !a.gameOver) Fail("%u pieces and the game goes on", a.count);
  if (b.gameOver && !a.gameOver) Fail("the game came back from game over without a new game");
  if (a.gameOver && !b.gameOver) ++g_stats.gameOvers;
}

// Around RunKeyCommands: new games where a new-game key was held, no piece
// changes otherwise (F1 makes a new window and carries the game on), speed
// steady during a hop.
void CheckKeys(const State& b, const State& a, const bool held[256]) {
  const bool f1 = held[plat::VK_F1];
  const bool newGame = held['N'] || held['1'] || held['2'] || held['3'];
  if (newGame) {
    ++g_stats.newGames;
    int level = b.level;
    if (held['1']) level = 1;
    if (held['2']) level = 2;
    if (held['3']) level = 3;
    if (a.level != level) Fail("level %d after the level keys, expected %d", a.level, level);
    if (a.score != 0) Fail("a new game starts at score %d", a.score);
    if (a.count != static_cast<unsigned>(10 * a.level)) Fail("a new game at level %d starts with %u pieces", a.level, a.count);
    ForCells([&](int r, int c) {
      const CellState& ca = a.cells[r][c];
      if (ca.present && !ca.dropping) Fail("a new game's piece at (%d,%d) is not dropping", r, c);
      if (ca.removing) Fail("a new game's cell (%d,%d) still spins away", r, c);
    });
    if (a.moving || a.tracing || a.selRow != -1 || a.gameOver) Fail("a new game carries the old move state");
    if (held['N'] && a.helpShown) Fail("the help menu survives a new game");
    if (a.sound && CountWave("0.wav") < 1) Fail("a new game without the spawn cue");
  } else {
    if (a.score != b.score) Fail("score changed by a key with no new game");
    ForCells([&](int r, int c) {
      const CellState& ca = a.cells[r][c];
      const CellState& cb = b.cells[r][c];
      if (ca.present != cb.present || (ca.present && !SameColour(ca.colour, cb.colour)))
        Fail("the piece at (%d,%d) changed on a key with no new game", r, c);
    });
    if (a.level != b.level) Fail("level changed with no level key");
    ForCells([&](int r, int c) {
      const CellState& ca = a.cells[r][c];
      const CellState& cb = b.cells[r][c];
      if (ca.dropping != cb.dropping || ca.selected != cb.selected || ca.removing != cb.removing ||
          ca.rotZ != cb.rotZ)
        Fail("the cell (%d,%d) changed its drop or spin on a key with no new game", r, c);
    });
    if (a.moving != b.moving || a.tracing != b.tracing || a.selRow != b.selRow || a.selCol != b.selCol ||
        a.dstRow != b.dstRow || a.dstCol != b.dstCol || a.gameOver != b.gameOver)
      Fail("the move state changed on a key with no new game%s", f1 ? " (F1)" : "");
    if (!plat::rec::PlayedWaves().empty()) Fail("a cue on a key with no new game%s", f1 ? " (F1)" : "");
  }
  // A new game in the same pass ends the hop before the speed keys look.
  if (b.moving && !newGame && a.moveFrames != b.moveFrames) Fail("speed changed during a hop");
  if (std::fabs(a.moveFrames - b.moveFrames) > 1) Fail("speed jumped from %g to %g", b.moveFrames, a.moveFrames);
  if (f1) ++g_stats.switches;
}

// ---- The player -------------------------------------------------------------
struct Key {
  unsigned code;
  int weight;
};
// All sixteen commands. New games, F1 and Esc are rare, so games run long
// enough to fill the board.
const Key kKeys[] = {
    {'1', 1},  {'2', 1},  {'3', 1},  {'H', 20}, {'N', 1},  {'S', 20}, {'V', 20}, {'Q', 20},
    {plat::VK_ADD, 25},   {plat::VK_SUBTRACT, 15}, {plat::VK_LEFT, 15}, {plat::VK_RIGHT, 15},
    {plat::VK_UP, 15},    {plat::VK_DOWN, 15},     {plat::VK_ESCAPE, 2}, {plat::VK_F1, 1},
};

// Keys that act in every frame they are held get a short press.
bool ShortPress(unsigned code) {
  return code == 'N' || code == '1' || code == '2' || code == '3' || code == plat::VK_ESCAPE ||
         code == plat::VK_F1;
}

class Player {
 public:
  explicit Player(unsigned seed) : m_rng(seed) {
    for (const Key& k : kKeys) m_totalWeight += k.weight;
  }

  int Uniform(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }

  void Send(plat::Msg msg, plat::WParam w, plat::LParam l, bool click, int row, int col) {
    const State b = Snap();
    plat::rec::ClearPlayedWaves();
    MainWindowProc(g_hWnd, msg, w, l);
    const State a = Snap();
    CheckAlways(a);
    if (msg == plat::Msg::MouseMove || msg == plat::Msg::LButtonDown) CheckMessage(b, a, click, row, col);
  }

  // The empty cell the piece in `from` can reach that lines up most pieces
  // of its colour, and how many; -1 when it cannot move.
  int BestTarget(const CCell* from, int& row, int& col) {
    CBoard& board = g_game.m_board;
    bool reach[9][9] = {};
    std::vector<const CCell*> todo{from};
    while (!todo.empty()) {
      const CCell* cell = todo.back();
      todo.pop_back();
      for (const CCell* n : cell->m_neighbour) {
        if (!n || n->m_piece.m_present) continue;
        bool& seen = reach[RowOf(n)][ColOf(n)];
        if (!seen) {
          seen = true;
          todo.push_back(n);
        }
      }
    }
    int best = -1;
    ForCells([&](int r, int c) {
      if (!reach[r][c]) return;
      const CCell* cell = board.CellAt(r, c);
      for (int axis = 0; axis < 3; ++axis) {
        int run = 0;
        for (int dir : {axis, axis + 3})
          for (const CCell* n = cell->m_neighbour[dir];
               n && n != from && n->m_piece.m_present && !n->m_removing &&
               SameColour(n->m_piece.m_colour, from->m_piece.m_colour);
               n = n->m_neighbour[dir])
            ++run;
        if (run > best || (run == best && Chance(0.3))) {
          best = run;
          row = r;
          col = c;
        }
      }
    });
    return best;
  }

  // A cell chosen the way a player would: mostly the piece with the most
  // promising move and then that move's target, sometimes any piece or
  // empty cell. -1 for an arbitrary point of the window.
  void PickCell(int& row, int& col) {
    CBoard& board = g_game.m_board;
    const CCell* sel = board.m_selRow != -1 ? board.CellAt(board.m_selRow, board.m_selCol) : nullptr;
    const bool wantEmpty = sel ? Chance(0.85) : Chance(0.1);
    if (sel && wantEmpty && Chance(0.9) && BestTarget(sel, row, col) >= 0) return;
    if (!sel && !wantEmpty && Chance(0.7)) {
      int best = -1;
      ForCells([&](int r, int c) {
        const CCell* cell = board.CellAt(r, c);
        if (!cell->m_piece.m_present || cell->m_removing) return;
        int tr, tc;
        const int run = BestTarget(cell, tr, tc);
        if (run > best || (run == best && run >= 0 && Chance(0.3))) {
          best = run;
          row = r;
          col = c;
        }
      });
      if (best >= 0) return;
    }
    for (int tries = 0; tries < 40; ++tries) {
      const int r = Uniform(9);
      const int c = Uniform(static_cast<int>(board.m_rowLength[r]));
      const CCell* cell = board.CellAt(r, c);
      // Mostly pieces that can go somewhere.
      bool free = false;
      for (const CCell* n : cell->m_neighbour) free = free || (n && !n->m_piece.m_present);
      if (!wantEmpty && !free && tries < 30) continue;
      if (cell->m_piece.m_present != wantEmpty) {
        row = r;
        col = c;
        return;
      }
    }
    row = col = -1;
  }

  void MouseAt(bool click) {
    int row = -1, col = -1;
    unsigned px, py;
    const unsigned w = g_game.m_width, h = g_game.m_height;
    if (Chance(0.9)) PickCell(row, col);
    if (row >= 0 && w >= 2 && h >= 2) {
      // The fixed pointer scale, inverted: x = (px - w/2) / (w/2) * reach.
      const CCell* cell = g_game.m_board.CellAt(row, col);
      const float hw = static_cast<float>(w / 2), hh = static_cast<float>(h / 2);
      px = static_cast<unsigned>(std::lround(cell->m_tile.m_x / geometry::kPointerReachX * hw + hw));
      py = static_cast<unsigned>(std::lround(cell->m_tile.m_z / geometry::kPointerReachZ * hh + hh));
    } else {
      row = col = -1;
      px = static_cast<unsigned>(Uniform(720));
      py = static_cast<unsigned>(Uniform(680));
    }
    Send(click ? plat::Msg::LButtonDown : plat::Msg::MouseMove, 0, plat::MakeLParam(px, py), click, row, col);
  }

  void Keys() {
    for (unsigned k = 0; k < 256; ++k) {
      if (m_release[k] > 0 && --m_release[k] == 0) Send(plat::Msg::KeyUp, k, 0, false, -1, -1);
      // Auto-repeat: further key-downs while held.
      else if (m_release[k] > 0 && Chance(0.05)) Send(plat::Msg::KeyDown, k, 0, false, -1, -1);
    }
    // A finished game is soon followed by a new one.
    if (g_game.m_gameOver && m_release['N'] == 0 && Chance(0.01)) {
      Send(plat::Msg::KeyDown, 'N', 0, false, -1, -1);
      m_release['N'] = 1;
      return;
    }
    if (!Chance(0.03)) return;
    int pick = Uniform(m_totalWeight);
    for (const Key& k : kKeys) {
      if ((pick -= k.weight) >= 0) continue;
      Send(plat::Msg::KeyDown, k.code, 0, false, -1, -1);
      m_release[k.code] = ShortPress(k.code) ? 1 : 1 + Uniform(6);
      break;
    }
  }

  void Frame() {
    if (Chance(0.5)) MouseAt(false);
    if (Chance(0.15)) MouseAt(true);
    Keys();
    // A resize now and then, to odd sizes down to nothing; a while later
    // the usual size comes back.
    if (m_resized == 0 && Chance(0.0002)) {
      m_resized = 1 + Uniform(300);
      Send(plat::Msg::Size, 0,
           plat::MakeLParam(static_cast<unsigned>(Uniform(900)), static_cast<unsigned>(Uniform(700))), false, -1, -1);
    } else if (m_resized > 0 && --m_resized == 0) {
      Send(plat::Msg::Size, 0, plat::MakeLParam(640, 600), false, -1, -1);
    }
  }

 private:
  std::mt19937 m_rng;
  int m_totalWeight = 0;
  int m_release[256] = {};
  int m_resized = 0;  // frames until the usual size comes back
};

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 100000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20261222u;
  UseHeadlessEnvironment();

  // A small drawable keeps the software rasteriser's share of a frame low;
  // the game still sets its 640x600 viewport.
  GlTestContext gl(160, 150);
  if (!gl.Ok()) {
    std::fprintf(stderr, "soak: no GL context: %s\n", gl.Error());
    return 1;
  }
  g_clock = FakeClock;
  g_toggleClock = FakeToggleClock;
  g_savedCamera.CopyFrom(g_game.m_camera);
  if (!OpenMainWindow(kWindowTitle, 640, 600, 32, false)) {
    std::fprintf(stderr, "soak: the window did not open through the recorder\n");
    return 1;
  }
  IndexCells();
  Player player(seed);
  CheckAlways(Snap());
  const std::clock_t start = std::clock();
  for (g_frame = 0; g_frame < frames && !g_failed; ++g_frame) {
    if (g_frame % 20 == 0) ++g_fakeNow;  // the game's clock: one "second" every 20 frames
    g_phase = "messages";
    player.Frame();

    g_phase = "frame";
    State b = Snap();
    plat::rec::ClearPlayedWaves();
    if (g_windowActive) {
      RenderFrame();
      // Swapping costs the software driver more than the frame itself;
      // a flush has every frame drawn all the same.
      if (g_frame % 16 == 0) gl.Swap();
      else glFlush();
    }
    State a = Snap();
    CheckAlways(a);
    CheckFrame(b, a);
    if (a.count > g_stats.maxPieces) g_stats.maxPieces = a.count;
    if (a.score > g_stats.maxScore) g_stats.maxScore = a.score;

    g_phase = "keys";
    b = a;
    // What the pass sees: keys down now and keys pressed since the last pass.
    bool held[256];
    for (unsigned k = 0; k < 256; ++k) held[k] = g_keyDown[k] || g_keyPressed[k];
    plat::rec::ClearPlayedWaves();
    if (!RunKeyCommands()) Fail("F1 could not reopen the window");
    a = Snap();
    CheckAlways(a);
    CheckKeys(b, a, held);

    // Esc ends the run in the real loop; here the player changes its mind.
    if (g_quit || g_fadeOut) {
      g_quit = false;
      g_fadeOut = false;
      for (int i = 0; i < 3; ++i) g_lightDiffuse[i] = 0.92f;
    }
  }
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  std::printf(
      "soak: frames %ld, moves %ld, matches %ld, spawns %ld, new games %ld, F1 switches %ld, "
      "games over %ld, max pieces %u, max score %d, final score %d, cpu %.1f s\n",
      g_frame, g_stats.moves, g_stats.matches, g_stats.spawns, g_stats.newGames, g_stats.switches,
      g_stats.gameOvers, g_stats.maxPieces, g_stats.maxScore, g_game.m_score, seconds);
  CloseMainWindow();
  return g_failed ? 1 : 0;
}
