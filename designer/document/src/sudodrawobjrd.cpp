/*
 * Takes snapshots of drawing objects and writes them back on apply. The objects are held by raw
 * pointer and must still exist by then. Adding an object again to one of the sets replaces its
 * earlier snapshot.
 */
#include "document/sudodrawobjrd.h"

#include "document/drawobj.h"

namespace sudo {

DrawObjRd::DrawObjRd(CDrawObj* obj, UINT mask)
    : m_obj(obj), m_mask(mask), m_name(obj->GetName()), m_id(obj->GetId()), m_rect(obj->GetRect()) {}

void DrawObjRd::apply() {
  // The mask is compared as a whole, so it must be exactly one flag; a combination of flags
  // restores nothing.
  switch (m_mask) {
    case DRAWOBJ_CHANGED_NAME: m_obj->SetName(m_name); break;
    case DRAWOBJ_CHANGED_ID: m_obj->SetId(static_cast<UINT>(m_id)); break;
    case DRAWOBJ_CHANGED_POS:
    case DRAWOBJ_CHANGED_SIZE: m_obj->SetRect(m_rect); break;
    default: break;
  }
}

void DrawObjsPosRd::add(CDrawObj* obj) { m_pos[obj] = {obj->GetRect().left, obj->GetRect().top}; }

void DrawObjsPosRd::apply() {
  for (const auto& [obj, pos] : m_pos) obj->MoveTo(pos.x, pos.y);
}

void DrawObjsRectRd::add(CDrawObj* obj) { m_rects[obj] = obj->GetRect(); }

void DrawObjsRectRd::apply() {
  for (const auto& [obj, rect] : m_rects) obj->SetRect(rect);
}

void DrawObjsLockRd::add(CDrawObj* obj) { m_locks[obj] = obj->IsLocked(); }

void DrawObjsLockRd::apply() {
  for (const auto& [obj, locked] : m_locks) obj->SetLocked(locked);
}

}  // namespace sudo
