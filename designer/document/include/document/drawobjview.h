// The editor view of one page, keyboard or menu, as far as its widgets use it:
// where the page lies in the view and the repaint of page rectangles.
#pragma once

#include <QPoint>

#include "platform/wintypes.h"
#include "uilib/myview.h"

class CDrawObj;

class CDrawObjView : public CMyView {
 public:
  explicit CDrawObjView(QWidget* parent = nullptr);

  // The view point where page point (0, 0) is shown, scrolling included.
  QPoint GetPageOrigin() const { return m_pageOrigin; }
  // Repaints a page rectangle (no erase: the back buffer covers it).
  void InvalidatePageRect(const RECT& rect);
  // Repaints the widget's tracker area.
  void InvalidateObj(CDrawObj* obj);

 protected:
  void SetPageOrigin(QPoint origin) { m_pageOrigin = origin; }

 private:
  QPoint m_pageOrigin;
};
