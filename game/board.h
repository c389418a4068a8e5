#pragma once

#include "game/board_geometry.h"
#include "game/cell.h"
#include "game/cell_queue.h"
#include "game/piece.h"
#include "game/transform.h"
#include "sound/cue.h"

class CSoundPlayer;

// The nine rows of cells and the state of the current move.
class CBoard {
 public:
  static constexpr unsigned kRows = geometry::kRows;
  static constexpr unsigned kCells = geometry::kCells;

  CBoard();
  virtual ~CBoard();
  CBoard(const CBoard&) = delete;
  CBoard& operator=(const CBoard&) = delete;

  // Layout for a new game: positions, fresh tile colours, links, row bounds.
  void Layout(CSoundPlayer* sound);
  // The cell at (row, col), or nullptr off the board (-1 included).
  CCell* CellAt(int row, int col);
  // Display lists 1 to 3 (tile, outline, piece) in the current GL context.
  void BuildDisplayLists();

  // Spawning.
  unsigned CountPieces() const;
  void SpawnPieces();
  const float* RandomColour();  // one palette row, three floats

  // Pointer and selection; x, z on the board plane.
  void OnPointer(float x, float z, bool click);

  // Route search and the move.
  bool FindRoute();
  void ResetSearch();
  void AnimateMove(int& score);
  void StepRoute();
  void UpdateAndDraw(int& score);
  void ClearHighlights();
  // Nothing under way: no hop, route trace, drop, removal spin, selection
  // or match test still to come. The next step would change nothing.
  bool AtRest() const;

  // Lines and rings.
  bool CheckMatches(int& score);
  bool FindLines(int& score, unsigned length);
  bool FindRings(int& score, bool withCentre);

  bool m_moving = false;
  int m_level = 1;
  CCell* m_rows[kRows] = {};
  CTransform m_moveTarget;
  CTransform m_moveStart;
  CPiece m_movingPiece;
  CCell* m_routeCell = nullptr;
  CSoundPlayer* m_sound = nullptr;
  bool m_justSpawned = false;
  float m_rowLeft[kRows] = {};
  float m_rowRight[kRows] = {};
  unsigned m_rowLength[kRows] = {};  // geometry::kRowLength
  bool m_tracing = false;
  int m_selRow = -1, m_selCol = -1;
  int m_dstRow = -1, m_dstCol = -1;

 private:
  CCell* m_cellStore = nullptr;  // the 61 cells, row after row; never moves
  CCellQueue m_routeQueue;       // made once, emptied by every search
  // Per cell and direction, how many cells a straight line from it can hold
  // before it leaves the board (the cell included): a line search skips
  // directions too short for the length it looks for.
  unsigned char m_lineReach[kCells][6] = {};

  // Hit area of the board plane, worked out on the first pointer event; the
  // cell positions are the same in every game.
  bool m_hitReady = false;
  float m_hitTop = 0, m_hitBottom = 0, m_hitRowHeight = 0;

  void PlayCue(Cue cue);
  // A click that reached the board; false when a move or trace swallows it.
  bool OnClick(int row, int col);
  void StartMove(CCell* source, CCell* target);
  // A selected piece that has vanished (spun away after a match) leaves
  // nothing selected behind it.
  void DropVanishedSelection();
};
