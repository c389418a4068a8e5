#pragma once

#include "game/cell.h"

// First-in first-out queue of cell pointers for the route search. A cell
// enters at most once per search, so 61 slots always suffice; the storage
// is fixed, so a search never allocates.
class CCellQueue {
 public:
  static constexpr unsigned kCapacity = 61;

  void Clear() { m_head = m_count = 0; }
  bool Empty() const { return m_count == 0; }
  unsigned Size() const { return m_count; }
  // False (and nothing stored) when full; cannot happen in a search.
  bool Push(CCell* cell) {
    if (m_count == kCapacity) return false;
    m_slots[(m_head + m_count) % kCapacity] = cell;
    ++m_count;
    return true;
  }
  CCell* Pop() {
    if (m_count == 0) return nullptr;
    CCell* cell = m_slots[m_head];
    m_head = (m_head + 1) % kCapacity;
    --m_count;
    return cell;
  }

 private:
  CCell* m_slots[kCapacity] = {};
  unsigned m_head = 0;
  unsigned m_count = 0;
};
