#include "logwnd.h"

#include <QPainter>

namespace {

// Kinds 1 to 6: sent, not sent, (unused), a received frame, (unused), received bytes outside a frame.
const CLogWnd::Tag kTags[] = {
    {"Tx", qRgb(0, 0, 255), qRgb(255, 255, 255)}, {"Tx", qRgb(255, 255, 0), qRgb(0, 0, 0)},
    {"Tx", qRgb(255, 0, 0), qRgb(255, 255, 255)}, {"Rx", qRgb(0, 192, 0), qRgb(255, 255, 255)},
    {"Rx", qRgb(255, 255, 0), qRgb(0, 0, 0)},     {"Rx", qRgb(255, 0, 0), qRgb(255, 255, 255)},
};

}  // namespace

CLogWnd::CLogWnd(QWidget* parent) : CMyLogWnd(parent) {
  const int column = 4 * GetSizeUnit();
  SetUserAreaWidth(column <= 16 ? 20 : column);
}

const CLogWnd::Tag* CLogWnd::TagOf(int kind) { return kind >= 1 && kind <= 6 ? &kTags[kind - 1] : nullptr; }

void CLogWnd::DrawUserArea(QPainter& painter, const QRect& area, int line) {
  const Tag* tag = TagOf(GetLineKind(line));
  if (!tag) return;
  painter.fillRect(area, QColor(tag->background));
  painter.setPen(QColor(tag->foreground));
  painter.drawText(area.adjusted(kLeftMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(tag->text));
}
