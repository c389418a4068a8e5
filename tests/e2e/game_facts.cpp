// Writes what the end-to-end runs need to know of the game as a file for
// bash to source, from the game's own headers and its own board: the texts
// its window and boxes show, and, as awk to put before the harness's awk
// programs, where the cells lie and which are neighbours, how the mouse
// and the flat view map the board onto the window, and the colours of the
// pieces, the tiles and a lit tile. Made at build time.
//   tessarok_game_facts OUT
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/texts.h"
#include "game/game.h"
#include "game/palette.h"
#include "game/view.h"

namespace {

// Bash's $'...' quoting: backslashes, quotes and line breaks escaped.
std::string Quoted(const std::string& text) {
  std::string out = "$'";
  for (char c : text) {
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "'";
}

void Add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Add(std::string& out, const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  out += line;
}

// The row and column of a cell of the board.
void Place(CBoard& board, const CCell* cell, unsigned* row, unsigned* col) {
  for (unsigned r = 0; r < CBoard::kRows; ++r) {
    const CCell* first = board.CellAt(static_cast<int>(r), 0);
    if (cell >= first && cell < first + board.m_rowLength[r]) {
      *row = r;
      *col = static_cast<unsigned>(cell - first);
      return;
    }
  }
}

// A BEGIN block with
//   ROWS, MIDDLE (the longest row), ROWLEN[r], CELLZ[r] and CELLX[r, c]:
//     the cells' centres on the board plane, as the game lays them out;
//   NEIGHBOUR[r, c, d]: "row col" of the cell's neighbour in direction d,
//     0 to 5 in the board's own order, absent where the board ends;
//   DESIGN_W, DESIGN_H: the window the picture is made for, whose edges the
//     mouse maps to x = -+REACH_X and z = -+REACH_Z;
//   CAMERA_HEIGHT, TAN_HALF_FOV: the flat view looks straight down on the
//     board from that height, through that vertical view at DESIGN_W:DESIGN_H;
//   PALETTE_SIZE, PALETTE_R[i], PALETTE_G[i], PALETTE_B[i]: the pieces';
//   TILE_SHADE_LOW, TILE_BLUE: a tile's red and green are equal and no
//     lower than the first, its blue is the second; HIGHLIGHT: a lit
//     tile's grey (all colours 0 to 1);
// then the function rowlen(r).
std::string GameAwk() {
  CBoard& board = g_game.m_board;
  board.Layout(nullptr);
  std::string out = "BEGIN {\n";
  Add(out, "  ROWS = %u; MIDDLE = %u\n", CBoard::kRows, geometry::kMiddleRow);
  for (unsigned r = 0; r < CBoard::kRows; ++r) {
    Add(out, "  ROWLEN[%u] = %u; CELLZ[%u] = %.9g\n", r, board.m_rowLength[r], r,
        board.CellAt(static_cast<int>(r), 0)->m_tile.m_z);
    for (unsigned c = 0; c < board.m_rowLength[r]; ++c) {
      const CCell* cell = board.CellAt(static_cast<int>(r), static_cast<int>(c));
      Add(out, "  CELLX[%u, %u] = %.9g\n", r, c, cell->m_tile.m_x);
      for (unsigned d = 0; d < 6; ++d) {
        if (!cell->m_neighbour[d]) continue;
        unsigned row = 0, col = 0;
        Place(board, cell->m_neighbour[d], &row, &col);
        Add(out, "  NEIGHBOUR[%u, %u, %u] = \"%u %u\"\n", r, c, d, row, col);
      }
    }
  }
  Add(out, "  DESIGN_W = %d; DESIGN_H = %d\n", kViewDesignWidth, kViewDesignHeight);
  Add(out, "  REACH_X = %.9g; REACH_Z = %.9g\n", geometry::kPointerReachX, geometry::kPointerReachZ);
  const double halfFov = ViewFieldOfViewY(kViewDesignWidth, kViewDesignHeight) * M_PI / 360.0;
  Add(out, "  CAMERA_HEIGHT = %.9g; TAN_HALF_FOV = %.9g\n", -g_game.m_camera.m_z, std::tan(halfFov));
  Add(out, "  PALETTE_SIZE = %u\n", kPaletteSize);
  for (unsigned i = 0; i < kPaletteSize; ++i)
    Add(out, "  PALETTE_R[%u] = %.9g; PALETTE_G[%u] = %.9g; PALETTE_B[%u] = %.9g\n", i,
        kPalette[i][0], i, kPalette[i][1], i, kPalette[i][2]);
  Add(out, "  TILE_SHADE_LOW = %.9g; TILE_BLUE = %.9g; HIGHLIGHT = %.9g\n", kTileShadeLow, kTileBlue,
      kHighlightGrey);
  return out + "}\nfunction rowlen(r) { return ROWLEN[r] }\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const struct {
    const char* name;
    const char* text;
  } texts[] = {
      {"TITLE", kWindowTitle},
      {"ERROR_CAPTION", kErrorCaption},
      {"QUESTION_CAPTION", kQuestionCaption},
      {"QUESTION_TEXT", kQuestionText},
      {"CLOSING_TEXT", kClosingText},
      {"REGISTER_CLASS_FAILED", kRegisterClassFailed},
  };
  std::fprintf(out, "# Made from the game's own headers and board by tessarok_game_facts.\n");
  for (const auto& t : texts) std::fprintf(out, "%s=%s\n", t.name, Quoted(t.text).c_str());
  std::fprintf(out, "GAME_AWK=%s\n", Quoted(GameAwk()).c_str());
  return std::fclose(out) == 0 ? 0 : 1;
}
