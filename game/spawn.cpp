#include <cstdlib>

#include "game/board.h"
#include "game/game_globals.h"
#include "game/palette.h"
#include "sound/sound_player.h"

namespace {

// How many pieces a spawn brings, by level and by the pieces already on the
// board: each row holds from its lower bound up to the next row's.
struct SpawnCount {
  int level;
  unsigned fromPieces;
  unsigned count;
};
constexpr SpawnCount kSpawnCounts[] = {
    {1, 0, 10}, {1, 1, 3},  {1, 25, 2}, {1, 41, 1},
    {2, 0, 20}, {2, 1, 5},  {2, 25, 3}, {2, 31, 2}, {2, 42, 1},
    {3, 0, 30}, {3, 1, 5},  {3, 40, 3}, {3, 53, 1},
};

unsigned SpawnCountFor(int level, unsigned pieces) {
  unsigned count = 0;
  for (const SpawnCount& row : kSpawnCounts)
    if (row.level == level && row.fromPieces <= pieces) count = row.count;
  return count;
}

}  // namespace

unsigned CBoard::CountPieces() const {
  unsigned pieces = 0;
  for (unsigned r = 0; r < kRows; ++r)
    for (unsigned c = 0; c < m_rowLength[r]; ++c)
      if (m_rows[r][c].m_piece.m_present) ++pieces;
  return pieces;
}

const float* CBoard::RandomColour() { return kPalette[std::rand() % kPaletteSize]; }

void CBoard::SpawnPieces() {
  m_sound->Play(kCueSpawn);

  const unsigned pieces = CountPieces();
  unsigned toPlace = SpawnCountFor(m_level, pieces);
  // The random search below only ends if enough cells are free; never ask
  // it for more than there are.
  if (toPlace > kCells - pieces) toPlace = kCells - pieces;

  while (toPlace > 0) {
    const int row = std::rand() % static_cast<int>(kRows);
    const int col = std::rand() % static_cast<int>(m_rowLength[row]);
    CPiece& piece = m_rows[row][col].m_piece;
    if (piece.m_present) continue;

    const float* colour = RandomColour();
    for (int i = 0; i < 3; ++i) piece.m_colour[i] = colour[i];
    piece.m_transform.m_y = 1.0f;
    piece.m_present = true;
    piece.m_dropping = true;
    g_spawnDropping = true;
    --toPlace;
  }

  m_justSpawned = true;
}
