// Hot paths of the model, timed with no window: linked with the drawing that
// does nothing, so only the rules' own work is measured. Each
// benchmark also reports the heap allocations per iteration ("allocs"),
// which must stay 0 for everything that runs inside a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_boards.h"
#include "count_alloc.h"
#include "game/board.h"
#include "game/game_globals.h"
#include "sound/sound_player.h"

namespace {

class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state)
      : m_state(state), m_start(bench::AllocationCount()) {}
  ~AllocationCounter() {
    m_state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - m_start), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& m_state;
  std::size_t m_start;
};

// A laid-out board whose cues go nowhere.
struct QuietBoard {
  QuietBoard() {
    std::srand(1);
    sound.m_enabled = false;
    board.Layout(&sound);
  }
  CSoundPlayer sound;
  CBoard board;
};

template <void (*Fill)(CBoard&)>
void BM_CheckMatches(benchmark::State& state) {
  QuietBoard q;
  Fill(q.board);
  int score = 0;
  bool found = false;
  {
    AllocationCounter allocs(state);
    for (auto _ : state) {
      found = q.board.CheckMatches(score);
      benchmark::DoNotOptimize(found);
      benchmark::DoNotOptimize(score);
    }
  }
  // Both boards are built to hold no line or ring.
  state.counters["matched"] = found ? 1 : 0;
  state.counters["pieces"] = q.board.CountPieces();
}
BENCHMARK_TEMPLATE(BM_CheckMatches, bench::FillFull)->Name("CheckMatches/full");
BENCHMARK_TEMPLATE(BM_CheckMatches, bench::FillMidGame)->Name("CheckMatches/mid_game");

template <bench::Maze (*Fill)(CBoard&)>
void BM_FindRoute(benchmark::State& state) {
  QuietBoard q;
  const bench::Maze m = Fill(q.board);
  bench::Select(q.board, m);
  bool found = false;
  {
    AllocationCounter allocs(state);
    for (auto _ : state) {
      found = q.board.FindRoute();
      benchmark::DoNotOptimize(found);
    }
  }
  state.counters["found"] = found ? 1 : 0;
  // How far the search got from the target towards the source.
  unsigned reached = 0;
  for (unsigned r = 0; r < CBoard::kRows; ++r)
    for (unsigned c = 0; c < q.board.m_rowLength[r]; ++c)
      if (q.board.m_rows[r][c].m_distance != CCell::kUnreached) ++reached;
  state.counters["cells_reached"] = reached;
}
BENCHMARK_TEMPLATE(BM_FindRoute, bench::FillMaze)->Name("FindRoute/maze");
BENCHMARK_TEMPLATE(BM_FindRoute, bench::FillWalledIn)->Name("FindRoute/no_route");

// 60 discs and one empty cell: the spawn draws cells until it hits the one
// that is free. The cell is emptied again after every spawn.
void BM_SpawnPieces_NearlyFull(benchmark::State& state) {
  QuietBoard q;
  bench::FillFull(q.board);
  CCell* hole = q.board.CellAt(4, 4);
  hole->m_piece.Clear();
  q.board.m_level = static_cast<int>(state.range(0));
  {
    AllocationCounter allocs(state);
    for (auto _ : state) {
      q.board.SpawnPieces();
      benchmark::DoNotOptimize(hole->m_piece.m_present);
      hole->m_piece.Clear();
    }
  }
  g_spawnDropping = false;
}
BENCHMARK(BM_SpawnPieces_NearlyFull)->Name("SpawnPieces/nearly_full/level")->Arg(1)->Arg(2)->Arg(3);

// One frame of an idle mid-game board: shimmer on, one disc selected and
// spinning. The draw calls reach the drawing that does nothing.
void BM_UpdateAndDraw(benchmark::State& state) {
  QuietBoard q;
  bench::FillMidGame(q.board);
  g_tileShimmer = true;
  for (unsigned r = 0; r < CBoard::kRows && q.board.m_selRow < 0; ++r)
    for (unsigned c = 0; c < q.board.m_rowLength[r]; ++c)
      if (q.board.m_rows[r][c].m_piece.m_present) {
        q.board.m_selRow = static_cast<int>(r);
        q.board.m_selCol = static_cast<int>(c);
        q.board.m_rows[r][c].m_piece.m_selected = true;
        break;
      }
  int score = 0;
  {
    AllocationCounter allocs(state);
    for (auto _ : state) {
      q.board.UpdateAndDraw(score);
      benchmark::DoNotOptimize(score);
    }
  }
}
BENCHMARK(BM_UpdateAndDraw)->Name("UpdateAndDraw/mid_game");

}  // namespace

BENCHMARK_MAIN();
