// The drawing that every widget shares: handles, overlay, placeholder.
#include <QFont>
#include <QPainter>

#include "document/drawctx.h"
#include "document/drawobj.h"
#include "platform/strtable.h"
#include "shellbase/app.h"
#include "uilib/syscolors.h"

namespace {

QFont SansSerif(int points) {
  QFont font(QStringLiteral("sans-serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(points);
  return font;
}

// RECT's right and bottom are exclusive: 10..30 becomes width 20, covering pixels 10 to 29.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// A padlock: a grey shackle over a golden body with a dark keyhole.
QImage MakeLockIcon() {
  QImage icon(CDrawObj::kLockIconSize, CDrawObj::kLockIconSize, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRect(4, 1, 7, 9), 3, 3);
  p.setPen(QColor(0x60, 0x40, 0x00));
  p.setBrush(QColor(0xF0, 0xC0, 0x30));
  // Painted after the shackle so that the body covers its lower end.
  p.drawRect(QRect(2, 7, 11, 8));
  p.fillRect(QRect(7, 9, 2, 4), QColor(0x40, 0x30, 0x00));
  return icon;
}

}  // namespace

const QImage& CDrawObj::LockIcon() {
  // Painted once, on the first call, then shared by all widgets.
  static const QImage icon = MakeLockIcon();
  return icon;
}

void CDrawObj::DrawHandles(CDrawCtx& ctx) {
  // Graph() closes an open painter first, so the inversion works on finished pixels.
  IProjGraph* graph = ctx.Graph();
  if (!graph) return;
  const int count = GetHandleCount();
  for (int i = 0; i < count; ++i) {
    RECT square;
    if (GetHandleRect(i, &square)) graph->InvertRect(&square);
  }
}

void CDrawObj::DrawLockIcon(CDrawCtx& ctx) {
  if (QPainter* painter = ctx.Painter())
    painter->drawImage(QPoint(m_rect.right - kLockIconSize, m_rect.top), LockIcon());
}

void CDrawObj::DrawOverlay(CDrawCtx& ctx) {
  LONG labelRight = m_rect.right;
  if (IsLocked()) {
    DrawLockIcon(ctx);
    // The label gives up the icon's width; on a locked widget no wider than the icon nothing is
    // left and the label is skipped.
    labelRight -= kLockIconSize;
  }
  if (!g_bShowRegAddress || labelRight <= m_rect.left) return;
  QString text;
  if (GetRegisterText(text) < 1) return;
  QPainter* painter = ctx.Painter();
  if (!painter) return;
  // The label's lines without the break that ends the last one.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  const QRect area = ToQRect({m_rect.left, m_rect.top, labelRight, m_rect.bottom});
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
  // The context's painter stays open for later drawing, so font, pen and clip must be put back.
  painter->save();
  painter->setFont(SansSerif(9));
  // Intersecting narrows the clip the context set; replacing it would let the label paint outside.
  painter->setClipRect(area, Qt::IntersectClip);
  // The background covers only the text. The text may outgrow the widget, hence the second
  // intersection.
  const QRect box = painter->boundingRect(area, flags, text).intersected(area);
  painter->fillRect(box, GetSysColor(COLOR_INFOBK));
  painter->setPen(GetSysColor(COLOR_INFOTEXT));
  painter->drawText(area, flags, text);
  painter->restore();
}

void CDrawObj::DrawPlaceholder(CDrawCtx& ctx, const RECT& rect, UINT stringId) {
  // A one-pixel outline covers one pixel more than the size given: for a width of 100, w is 99 and
  // the frame fills columns 0 to 99. A rectangle one pixel wide gives 0 and draws nothing.
  const int w = rect.right - rect.left - 1;
  const int h = rect.bottom - rect.top - 1;
  if (w <= 0 || h <= 0) return;
  QPainter* painter = ctx.Painter();
  if (!painter) return;
  const QColor gray = GetSysColor(COLOR_GRAYTEXT);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  // Set explicitly because the shared painter may arrive with another mode.
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->setPen(QPen(gray, 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(QRect(rect.left, rect.top, w, h));
  painter->setRenderHint(QPainter::TextAntialiasing, true);
  painter->setFont(SansSerif(11));
  // String 0 (the bit button's) is the frame alone.
  if (stringId) painter->drawText(ToQRect(rect), Qt::AlignCenter | Qt::TextSingleLine, LoadStr(stringId));
  painter->restore();
}
