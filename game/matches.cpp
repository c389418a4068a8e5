#include "game/board.h"

namespace {

// Points by match, longest lines first; lines are indexed by their length.
constexpr int kLinePoints[10] = {0, 0, 0, 0, 0, 4, 16, 64, 128, 256};
constexpr int kRingWithCentrePoints = 32;
constexpr int kRingPoints = 8;

bool SameColour(const float a[3], const float b[3]) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Present, not already scored, and of the given colour.
bool Counts(const CCell* cell, const float colour[3]) {
  return cell && cell->m_piece.m_present && !cell->m_removing &&
         SameColour(cell->m_piece.m_colour, colour);
}

}  // namespace

bool CBoard::CheckMatches(int& score) {
  m_justSpawned = false;
  // Every search runs; each sees the marks of the ones before, so the order
  // is a priority.
  bool matched = false;
  matched |= FindLines(score, 9);
  matched |= FindLines(score, 8);
  matched |= FindLines(score, 7);
  matched |= FindRings(score, true);
  matched |= FindLines(score, 6);
  matched |= FindRings(score, false);
  matched |= FindLines(score, 5);
  return matched;
}

bool CBoard::FindLines(int& score, unsigned length) {
  if (length < 5 || length > 9) return false;
  bool matched = false;
  CCell* run[9];
  for (unsigned r = 0; r < kRows; ++r) {
    for (unsigned c = 0; c < m_rowLength[r]; ++c) {
      CCell* start = &m_rows[r][c];
      const unsigned char* reach = m_lineReach[start - m_cellStore];
      for (int k = 0; k < 6; ++k) {
        if (reach[k] < length) continue;  // the rim comes first: no run can be that long
        unsigned count = 0;
        for (CCell* cell = start; Counts(cell, start->m_piece.m_colour);
             cell = cell->m_neighbour[k]) {
          run[count++] = cell;
          if (count == length) {
            PlayCue(kCueMatch);
            for (unsigned i = 0; i < count; ++i) run[i]->m_removing = true;
            score += kLinePoints[length];
            matched = true;
            break;
          }
        }
      }
    }
  }
  return matched;
}

bool CBoard::FindRings(int& score, bool withCentre) {
  bool matched = false;
  for (unsigned r = 0; r < kRows; ++r) {
    for (unsigned c = 0; c < m_rowLength[r]; ++c) {
      CCell* centre = &m_rows[r][c];
      const CCell* first = centre->m_neighbour[0];
      if (!first) continue;  // a rim cell is never enclosed
      bool ring = true;
      for (const CCell* around : centre->m_neighbour) {
        if (!Counts(around, first->m_piece.m_colour)) {
          ring = false;
          break;
        }
      }
      if (!ring) continue;
      if (withCentre) {
        // The enclosed piece goes with the ring, whatever its colour.
        if (!centre->m_piece.m_present || centre->m_removing) continue;
        centre->m_removing = true;
        score += kRingWithCentrePoints;
      } else {
        score += kRingPoints;
      }
      PlayCue(kCueMatch);
      for (CCell* around : centre->m_neighbour) around->m_removing = true;
      matched = true;
    }
  }
  return matched;
}
