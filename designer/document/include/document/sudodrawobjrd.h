// Undo records of the common widget fields: one field of one widget, and the
// positions, rectangles or lock states of several widgets at once. Each points
// at its widgets and never owns them.
#pragma once

#include <QString>
#include <map>

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawObj;

namespace sudo {

// One common field: the name (mask 1), the id (2) or the whole rectangle (4 or
// 8, so that position and size come back together); other masks do nothing.
class DrawObjRd : public SudoRd {
 public:
  DrawObjRd(CDrawObj* obj, UINT mask);
  void apply() override;

 private:
  CDrawObj* m_obj;
  UINT m_mask;
  QString m_name;
  int m_id;
  RECT m_rect;
};

// The top-left of every widget of the map.
class DrawObjsPosRd : public SudoRd {
 public:
  void add(CDrawObj* obj);
  void apply() override;
  bool empty() const { return m_pos.empty(); }

 private:
  std::map<CDrawObj*, POINT> m_pos;
};

// The rectangle of every widget of the map.
class DrawObjsRectRd : public SudoRd {
 public:
  void add(CDrawObj* obj);
  void apply() override;
  bool empty() const { return m_rects.empty(); }

 private:
  std::map<CDrawObj*, RECT> m_rects;
};

// The lock state of every widget of the map.
class DrawObjsLockRd : public SudoRd {
 public:
  void add(CDrawObj* obj);
  void apply() override;
  bool empty() const { return m_locks.empty(); }

 private:
  std::map<CDrawObj*, BOOL> m_locks;
};

}  // namespace sudo
