// The project-wide table of widget ids: one slot per id 0..0xFFFE (0xFFFF is
// never an id), each empty or holding the one widget with that id. A widget
// keeps the id it was loaded or pasted with whenever that id is free, so ids
// saved in the project survive a reload; one without an id, or whose id is
// taken, gets the lowest free one. User-interface thread only.
#pragma once

#include <vector>

#include "platform/wintypes.h"

class CDrawObj;

class CObjIdTable {
 public:
  static constexpr UINT kMaxId = 0xFFFE;
  // Results of Register.
  enum : int { kRegistered = 0, kNoWidget = 1, kFull = 3 };

  CObjIdTable();
  CObjIdTable(const CObjIdTable&) = delete;
  CObjIdTable& operator=(const CObjIdTable&) = delete;

  // Gives the widget its own id when that slot is free (or already holds it),
  // else the lowest free id, which is set on the widget.
  int Register(CDrawObj* obj);
  // Takes the widget out of its slot, gives it `id` (none when outside 0..kMaxId)
  // and registers it as Register does.
  int RegisterAs(CDrawObj* obj, int id);
  // Moves a registered or unregistered widget to `id`: TRUE when the slot holds
  // it afterwards; FALSE for null, an id above kMaxId or a slot another holds.
  // The count does not change.
  BOOL Assign(CDrawObj* obj, UINT id);
  // Null for an empty slot or an id above kMaxId.
  CDrawObj* Get(UINT id) const;
  // Empties the widget's slot; FALSE unless the slot of its id holds it.
  BOOL Unregister(CDrawObj* obj);
  // Every slot empty (before the project renumbers all widgets).
  void Clear();
  int GetCount() const { return m_count; }

 private:
  std::vector<CDrawObj*> m_slots;
  int m_count = 0;
};
