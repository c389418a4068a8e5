// The records behind the layer's handles. Every handle is a number of our
// own, taken from one count for the whole process and never handed out
// twice, so a released or made-up handle finds nothing and the call that
// got it fails instead of reaching a stale record.
#pragma once

#include <cstdint>
#include <map>

namespace plat {

// The next number, for any kind of handle. Never 0 ("none").
std::uintptr_t NewHandle();

template <typename Record>
class HandleTable {
 public:
  using Map = std::map<std::uintptr_t, Record>;

  // A record under a new number.
  std::uintptr_t Add(Record record) {
    const std::uintptr_t handle = NewHandle();
    m_records.emplace(handle, std::move(record));
    return handle;
  }
  // A record under a number taken earlier with NewHandle (the backend made
  // its part of the thing under that number first).
  void Insert(std::uintptr_t handle, Record record) { m_records[handle] = std::move(record); }

  // nullptr for 0, for numbers never handed out here and for released ones.
  Record* Find(std::uintptr_t handle) {
    auto it = m_records.find(handle);
    return it == m_records.end() ? nullptr : &it->second;
  }
  bool Erase(std::uintptr_t handle) { return m_records.erase(handle) > 0; }
  template <typename Predicate>
  void EraseIf(Predicate doomed) {
    for (auto it = m_records.begin(); it != m_records.end();)
      it = doomed(it->second) ? m_records.erase(it) : std::next(it);
  }

  // The most recently added record's handle; 0 when there is none.
  std::uintptr_t Newest() const { return m_records.empty() ? 0 : m_records.rbegin()->first; }
  std::size_t Size() const { return m_records.size(); }
  bool Empty() const { return m_records.empty(); }
  typename Map::iterator begin() { return m_records.begin(); }
  typename Map::iterator end() { return m_records.end(); }
  typename Map::const_iterator begin() const { return m_records.begin(); }
  typename Map::const_iterator end() const { return m_records.end(); }

 private:
  Map m_records;
};

}  // namespace plat
