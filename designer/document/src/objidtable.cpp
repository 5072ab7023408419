/*
 * Hands out widget ids from a fixed table in which the slot index is the id. Register and
 * RegisterAs fall back to a free id when the wanted one is taken, while Assign refuses instead.
 * The table stores plain pointers and deletes no widget.
 */
#include "document/objidtable.h"

#include <algorithm>

#include "document/drawobj.h"

namespace {

bool InRange(int id) { return id >= 0 && static_cast<UINT>(id) <= CObjIdTable::kMaxId; }

}  // namespace

CObjIdTable::CObjIdTable() : m_slots(kMaxId + 1, nullptr) {}

int CObjIdTable::Register(CDrawObj* obj) {
  if (!obj) return kNoWidget;
  const int own = obj->GetId();
  if (InRange(own)) {
    CDrawObj*& slot = m_slots[own];
    if (slot == obj) return kRegistered;
    if (!slot) {
      slot = obj;
      ++m_count;
      return kRegistered;
    }
  }
  // A linear scan from 0: ids are few and registering is rare.
  const auto free = std::find(m_slots.begin(), m_slots.end(), nullptr);
  if (free == m_slots.end()) return kFull;
  *free = obj;
  obj->m_nId = static_cast<int>(free - m_slots.begin());
  ++m_count;
  return kRegistered;
}

int CObjIdTable::RegisterAs(CDrawObj* obj, int id) {
  if (!obj) return kNoWidget;
  // The old slot must be freed while the widget still carries its old id, since Unregister finds
  // the slot by it.
  Unregister(obj);
  // An id of -1 makes Register go straight to the scan.
  obj->m_nId = InRange(id) ? id : -1;
  return Register(obj);
}

BOOL CObjIdTable::Assign(CDrawObj* obj, UINT id) {
  if (!obj || id > kMaxId) return FALSE;
  if (m_slots[id] == obj) return TRUE;
  if (m_slots[id]) return FALSE;
  const int old = obj->GetId();
  if (InRange(old) && m_slots[old] == obj) m_slots[old] = nullptr;
  m_slots[id] = obj;
  obj->m_nId = static_cast<int>(id);
  return TRUE;
}

CDrawObj* CObjIdTable::Get(UINT id) const { return id <= kMaxId ? m_slots[id] : nullptr; }

BOOL CObjIdTable::Unregister(CDrawObj* obj) {
  // The slot must hold this very widget; otherwise a stale id would evict another one. The widget
  // keeps its id, so a later Register tries the same slot first.
  if (!obj || !InRange(obj->GetId()) || m_slots[obj->GetId()] != obj) return FALSE;
  m_slots[obj->GetId()] = nullptr;
  --m_count;
  return TRUE;
}

void CObjIdTable::Clear() {
  std::fill(m_slots.begin(), m_slots.end(), nullptr);
  m_count = 0;
}
