/*
 * Previews a button effect inside the tracker, whose size is the button's size. Changes to the
 * effect or the size request a repaint, and OnDraw() then hands the painting to the base class's
 * off-screen drawing.
 */
#include "shelleditors/mybtnpreviewwnd.h"

#include <QPainter>

#include "modelcore/project/projbutton.h"
#include "platform/strformat.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "uilib/syscolors.h"

CMyBtnPreviewWnd::CMyBtnPreviewWnd(QWidget* parent) : CMyTrackerWnd(parent) {}

// Compares only the pointer: an effect changed in place needs a call to Redraw().
void CMyBtnPreviewWnd::SetEffect(CProjBtnEffect* effect) {
  if (effect == m_effect) return;
  m_effect = effect;
  Redraw();
}

void CMyBtnPreviewWnd::Redraw() { viewport()->update(); }

// Sizes outside 1 to kMaxButtonSide are ignored, not clamped. SetTrackerSize() can still refuse
// the rest.
void CMyBtnPreviewWnd::ResizeTracker(int width, int height) {
  if (width < 1 || width > kMaxButtonSide || height < 1 || height > kMaxButtonSide) return;
  const RECT& t = GetTrackerRect();
  if (width == t.right - t.left && height == t.bottom - t.top) return;
  SetTrackerSize(width, height);
  Redraw();
}

void CMyBtnPreviewWnd::OnDraw(QPainter& painter, const QRect& clip) {
  if (clip.isEmpty()) return;
  if (!m_effect || (!m_effect->GetBkImage() && !m_effect->GetTextEffect())) {
    painter.fillRect(clip, GetSysColor(COLOR_WINDOW));
    return;
  }
  const RECT& t = GetTrackerRect();
  const QString header = FormatV(LoadStr(kStrPreviewHeader), int(t.right - t.left), int(t.bottom - t.top));
  DrawOffscreen(painter, clip, header, [this, &clip, &t](QPainter& p) {
    const RECT& area = GetImageRect();
    RECT button = t;
    // The tracker is kept in image coordinates; adding the image's corner gives viewport
    // coordinates, the ones `clip` uses.
    OffsetRect(&button, area.left, area.top);
    if (!QRect(button.left, button.top, button.right - button.left, button.bottom - button.top).intersects(clip))
      return;
    CProjGraphics graphics;
    graphics.painter = &p;
    m_effect->Draw(graphics, button);
  });
}
