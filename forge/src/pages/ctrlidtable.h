// The build's control ids: one compile object per id 0..0xFFFE. A widget keeps
// its id from the project file when nobody took it before; a later widget with
// the same id stays out of the table, which is how its check finds the clash.
#pragma once

#include <vector>

namespace ProjBuild {

class CDrawObj;

class CCtrlIdTable {
 public:
  static constexpr int kMaxId = 0xFFFE;

  CCtrlIdTable() : m_slots(kMaxId + 1, nullptr) {}

  static bool IsValidId(int id) { return id >= 0 && id <= kMaxId; }

  CDrawObj* Get(int id) const { return IsValidId(id) ? m_slots[id] : nullptr; }
  // Enters `obj` under `id` when the id is in range and free.
  void Enter(CDrawObj* obj, int id) {
    if (IsValidId(id) && !m_slots[id]) m_slots[id] = obj;
  }
  // The highest free id, searching down from 0xFFFE, now held by `obj`; -1 when
  // every id is taken. Every page's background takes one, so the search starts
  // below the ids known to be taken.
  int TakeHighestFree(CDrawObj* obj) {
    for (int id = m_highestFree; id >= 0; --id) {
      if (!m_slots[id]) {
        m_slots[id] = obj;
        m_highestFree = id - 1;
        return id;
      }
    }
    m_highestFree = -1;
    return -1;
  }
  // Empties the slot of `obj` under `id`, if it holds it.
  void Remove(const CDrawObj* obj, int id) {
    if (IsValidId(id) && m_slots[id] == obj) {
      m_slots[id] = nullptr;
      if (id > m_highestFree) m_highestFree = id;
    }
  }

 private:
  std::vector<CDrawObj*> m_slots;
  // No id above this one is free.
  int m_highestFree = kMaxId;
};

}  // namespace ProjBuild
