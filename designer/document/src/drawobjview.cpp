#include "document/drawobjview.h"

#include "document/drawobj.h"

CDrawObjView::CDrawObjView(QWidget* parent) : CMyView(parent) {}

void CDrawObjView::InvalidatePageRect(const RECT& rect) {
  viewport()->update(
      QRect(rect.left + m_pageOrigin.x(), rect.top + m_pageOrigin.y(), rect.right - rect.left, rect.bottom - rect.top));
}

void CDrawObjView::InvalidateObj(CDrawObj* obj) {
  if (!obj) return;
  RECT tracker;
  obj->GetTrackerRect(&tracker);
  InvalidatePageRect(tracker);
}
