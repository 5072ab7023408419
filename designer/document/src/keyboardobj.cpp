/*
 * Gives a keyboard page at most one input widget and one limits widget. The add calls hand back an
 * existing widget, or create one, add it and size it; both add and remove then refresh the
 * property page and the view.
 */
#include "document/keyboardobj.h"

#include "document/drawobj.h"
#include "document/drawobjkinds.h"

BOOL CKeyboardObj::CanAcceptObj(CDrawObj* obj) {
  const int type = obj->GetType();
  if (type == kInputType && GetInput()) return FALSE;
  if (type == kLimitsType && GetLimits()) return FALSE;
  return TRUE;
}

CDrawObj* CKeyboardObj::AddDefault(int type, int top, int bottom, UINT mask) {
  if (m_nKind != PAGE_KIND_KEYBOARD) return nullptr;
  // Searching from -1 covers the whole list, so a second call changes nothing and reports no
  // change.
  if (CDrawObj* existing = GetObjAt(FindObjByType(-1, type))) return existing;
  CDrawObj* obj = CreateDrawObj(type, FALSE, 0, top);
  // AddObj disposes of an object it refuses, so obj must not be touched after a failure.
  if (!AddObj(obj)) return nullptr;
  obj->SetRect({0, top, GetScreenSize().cx / 2, bottom});
  OnChanged(mask);
  InvalidateView();
  return obj;
}

CDrawObj* CKeyboardObj::AddDefaultInput() { return AddDefault(kInputType, 50, 82, PAGE_CHANGED_DEFAULT_CTRL); }

CDrawObj* CKeyboardObj::AddDefaultLimits() { return AddDefault(kLimitsType, 0, 32, PAGE_CHANGED_LIMITS); }

BOOL CKeyboardObj::Remove(CDrawObj* obj, UINT mask) {
  if (m_nKind != PAGE_KIND_KEYBOARD || !obj) return FALSE;
  RemoveObj(obj, TRUE);
  OnChanged(mask);
  InvalidateView();
  return TRUE;
}

BOOL CKeyboardObj::RemoveInput() { return Remove(GetInput(), PAGE_CHANGED_DEFAULT_CTRL); }

BOOL CKeyboardObj::RemoveLimits() { return Remove(GetLimits(), PAGE_CHANGED_LIMITS); }
