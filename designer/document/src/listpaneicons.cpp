/*
 * Paints the five list pane icons in code, each on a transparent 24 x 24 pixmap. ListPaneIcon
 * picks the drawing by index and leaves both arrows to DrawArrow.
 */
#include "document/listpaneicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Both directions share the x positions and the base at y 12; only tip and tail swap. Since y
// grows downwards, a tip at 4 points up and one at 20 points down.
void DrawArrow(QPainter& p, bool up) {
  QPainterPath arrow;
  // The head spans from the tip to the middle, the shaft from there on.
  const qreal tip = up ? 4 : 20, base = 12, tail = up ? 20 : 4;
  arrow.moveTo(12, tip);
  arrow.lineTo(20, base);
  arrow.lineTo(15, base);
  arrow.lineTo(15, tail);
  arrow.lineTo(9, tail);
  arrow.lineTo(9, base);
  arrow.lineTo(4, base);
  arrow.closeSubpath();
  p.setPen(QPen(QColor(0x1E, 0x50, 0x96), 1.2));
  p.setBrush(QColor(0x46, 0x82, 0xD2));
  p.drawPath(arrow);
}

}  // namespace

QIcon ListPaneIcon(int index) {
  // An index outside 0 to 4 gives a null icon, so the default branch below stands for 4 alone.
  if (index < 0 || index > 4) return {};
  QPixmap pixmap(24, 24);
  // A new pixmap has undefined content, so it must be filled before painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0:  // a green plus
      p.setPen(QPen(QColor(0x22, 0x8B, 0x3A), 3.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(12, 5), QPointF(12, 19));
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      break;
    case 1:  // a red cross
      p.setPen(QPen(QColor(0xC8, 0x28, 0x28), 3.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case 2: DrawArrow(p, true); break;
    case 3: DrawArrow(p, false); break;
    default:  // three ticked rows
      for (int row = 0; row < 3; ++row) {
        // The row centres are y 5, 12 and 19; the last box ends at 21.5, still inside the pixmap.
        const qreal y = 5 + row * 7;
        p.setPen(QPen(QColor(0x1E, 0x50, 0x96), 1.6));
        p.setBrush(QColor(0xDC, 0xE8, 0xF8));
        p.drawRect(QRectF(3.5, y - 2.5, 5, 5));
        p.drawLine(QPointF(11, y), QPointF(21, y));
      }
      break;
  }
  return QIcon(pixmap);
}
