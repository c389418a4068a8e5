#include "game/board.h"

#include <cstdlib>

#include "game/drawing.h"
#include "game/palette.h"

namespace {

// Where direction d leads from (r, c): a row offset and a column offset that
// depend on whether the cell lies above, on or below the middle row, since
// the rows widen towards the middle and narrow after it.
struct Step {
  int dRow;
  int dCol[3];  // rows 0-3, row 4, rows 5-8
};
constexpr Step kNeighbourSteps[6] = {
    {0, {-1, -1, -1}},   // 0 left
    {-1, {-1, -1, 0}},   // 1 row before, to the left
    {-1, {0, 0, 1}},     // 2 row before, to the right
    {0, {1, 1, 1}},      // 3 right
    {1, {1, 0, 0}},      // 4 row after, to the right
    {1, {0, -1, -1}},    // 5 row after, to the left
};

// A laid-out tile takes one of kTileShades shades a hundredth apart, from
// kTileShadeLow up.
constexpr int kTileShades = 30;
constexpr float kTileShadeLowHundredths = 70;
static_assert(kTileShadeLowHundredths * 0.01f == kTileShadeLow);

constexpr int kMiddleRow = static_cast<int>(geometry::kMiddleRow);
int Band(int row) { return row < kMiddleRow ? 0 : (row == kMiddleRow ? 1 : 2); }

using geometry::kHalfPitch;
using geometry::kPitch;
using geometry::kRow0FirstX;
using geometry::kRow0Z;
using geometry::kRowStep;

}  // namespace

CBoard::CBoard() {
  for (unsigned r = 0; r < kRows; ++r) m_rowLength[r] = geometry::kRowLength[r];
  m_cellStore = new CCell[kCells];  // column by column, row after row
  unsigned start = 0;
  for (unsigned r = 0; r < kRows; ++r) {
    m_rows[r] = m_cellStore + start;
    start += m_rowLength[r];
  }
}

CBoard::~CBoard() { delete[] m_cellStore; }

void CBoard::BuildDisplayLists() { CompileBoardLists(); }

CCell* CBoard::CellAt(int row, int col) {
  if (static_cast<unsigned>(row) >= kRows) return nullptr;
  if (static_cast<unsigned>(col) >= m_rowLength[row]) return nullptr;
  return &m_rows[row][col];
}

void CBoard::Layout(CSoundPlayer* sound) {
  m_sound = sound;
  m_moving = false;
  m_tracing = false;
  m_justSpawned = false;
  m_movingPiece.m_present = false;
  m_selRow = m_selCol = m_dstRow = m_dstCol = -1;

  float z = kRow0Z;
  float firstX = kRow0FirstX;
  for (unsigned r = 0; r < kRows; ++r) {
    float x = firstX;
    for (unsigned c = 0; c < m_rowLength[r]; ++c) {
      const float k = static_cast<float>(std::rand() % kTileShades);
      const float shade = (k + kTileShadeLowHundredths) * 0.01f;
      const float colour[3] = {shade, shade, kTileBlue};
      CCell* neighbours[6];
      for (int d = 0; d < 6; ++d) {
        const Step& s = kNeighbourSteps[d];
        neighbours[d] = CellAt(static_cast<int>(r) + s.dRow,
                               static_cast<int>(c) + s.dCol[Band(static_cast<int>(r))]);
      }
      m_rows[r][c].Setup(x, z, colour, neighbours);
      x += kPitch;
    }
    z += kRowStep;
    firstX += (r < geometry::kMiddleRow) ? -kHalfPitch : kHalfPitch;
  }

  for (unsigned r = 0; r < kRows; ++r) {
    m_rowLeft[r] = m_rows[r][0].m_tile.m_x - kHalfPitch;
    m_rowRight[r] = m_rows[r][m_rowLength[r] - 1].m_tile.m_x + kHalfPitch;
  }

  for (unsigned i = 0; i < kCells; ++i)
    for (int d = 0; d < 6; ++d) {
      unsigned char reach = 0;
      for (const CCell* cell = &m_cellStore[i]; cell; cell = cell->m_neighbour[d]) ++reach;
      m_lineReach[i][d] = reach;
    }
}
