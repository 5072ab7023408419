// Painting of the pointer preview: everything goes through one off-screen
// image of the clip box, so dragging and the animation do not flicker.
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include "platform/strformat.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "shellkinddialogs/mypointerwnd.h"
#include "uilib/syscolors.h"

namespace {

constexpr int kGuideOverhang = 10;  // the dial's axes reach past the circle
constexpr int kLabelGap = 3;

// The outline of a rectangle with exclusive right and bottom edges, as a
// one-pixel pen draws it.
void DrawOutline(QPainter& painter, const RECT& r) {
  // A one-pixel outline covers one pixel more than the width it is given, so a rectangle from 0 to
  // 10 is drawn on pixels 0 to 9.
  painter.drawRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
}

QPen DottedGrey() {
  QPen pen(GetSysColor(COLOR_GRAYTEXT), 1, Qt::DotLine);
  pen.setCosmetic(true);
  return pen;
}

QPen HandlePen(const QColor& colour, int width) {
  QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  // One-pixel pens stay one pixel wide under any transformation.
  pen.setCosmetic(width == 1);
  return pen;
}

}  // namespace

void CMyPointerWnd::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  OnDraw(painter, event->rect());
}

// Draws the clip box off screen and copies it over in one step. The order matters: the handles
// invert the pixels they find, so everything beneath them must be there first.
void CMyPointerWnd::OnDraw(QPainter& window, const QRect& clip) {
  if (clip.isEmpty()) return;
  // Without a background no widget is attached, and the layout below has no sizes to work with.
  if (m_background.GetWidth() == 0) {
    window.fillRect(clip, GetSysColor(COLOR_WINDOW));
    return;
  }
  // RGB32 takes the raster operations the handles are inverted with.
  QImage buffer(clip.size(), QImage::Format_RGB32);
  {
    QPainter painter(&buffer);
    // Lets the drawing use viewport coordinates although the buffer begins at the clip's corner.
    painter.translate(-clip.topLeft());
    painter.fillRect(clip, GetSysColor(COLOR_WINDOW));
    painter.save();
    // From here to the restore, drawing is in content coordinates. DrawInfo comes after it and
    // thus keeps its place when the view is scrolled.
    painter.translate(m_originX, m_originY);
    painter.drawImage(QPoint(m_widgetRect.left, m_widgetRect.top), m_background.GetImage());
    DrawGuides(painter);
    DrawNeedle(painter);
    DrawPanel(painter);
    for (int i = 0; i < kHandleCount; ++i)
      if (m_handles[i].visible) DrawHandle(painter, i);
    painter.restore();
    DrawInfo(painter);
  }
  window.drawImage(clip.topLeft(), buffer);
}

void CMyPointerWnd::DrawGuides(QPainter& painter) const {
  painter.save();
  painter.setPen(DottedGrey());
  painter.setBrush(Qt::NoBrush);
  DrawOutline(painter, m_widgetRect);
  painter.drawEllipse(QRect(m_dialRect.left, m_dialRect.top, m_dialWidth - 1, m_dialHeight - 1));
  const int cx = (m_dialRect.left + m_dialRect.right) / 2, cy = (m_dialRect.top + m_dialRect.bottom) / 2;
  painter.drawLine(m_dialRect.left - kGuideOverhang, cy, m_dialRect.right + kGuideOverhang, cy);
  painter.drawLine(cx, m_dialRect.top - kGuideOverhang, cx, m_dialRect.bottom + kGuideOverhang);
  const Handle& pivot = m_handles[kPivot];
  if (pivot.visible) {
    // The two arms of the angle, from the pivot to each handle on the circle.
    for (int i : {kStart, kEnd})
      if (m_handles[i].visible) painter.drawLine(pivot.x, pivot.y, m_handles[i].x, m_handles[i].y);
  }
  painter.restore();
}

// Draws the needle on the widget at the animated angle. Qt turns clockwise for positive angles, so
// an image that points left at 0 points up at 90, in line with AngleFromPoint.
void CMyPointerWnd::DrawNeedle(QPainter& painter) const {
  if (!HasNeedle() || m_needleLength <= 0 || m_needleWidth <= 0) return;
  const POINT p = Pivot();
  painter.save();
  // Moving the origin to the pivot, turning and moving back makes the pivot the one fixed point of
  // the rotation.
  painter.translate(p.x, p.y);
  painter.rotate(m_fPreviewAngle);
  painter.translate(-p.x, -p.y);
  // The image is shifted so that its own turning point lies on the pivot: with the pivot at (50,
  // 50) and an image pivot of (55, 10) it starts at (-5, 40).
  m_needle.Draw(painter, QRect(p.x - m_imagePivotX, p.y - m_imagePivotY, m_needleLength, m_needleWidth));
  painter.restore();
}

void CMyPointerWnd::DrawPanel(QPainter& painter) const {
  if (!HasNeedle()) return;
  const RECT& panel = m_panelRect;
  // The same needle size as on the dial, but never turned, so its edges can be dragged along the
  // axes.
  m_needle.Draw(painter, QRect(panel.left, panel.top, m_needleLength, m_needleWidth));
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(HandlePen(GetSysColor(COLOR_WINDOWTEXT), 1));
  DrawOutline(painter, panel);
  painter.setPen(DottedGrey());
  // The needle's lower right corner; the dotted lines from it mark the edges that the length and
  // width handles move.
  const QPoint corner(panel.left + m_needleLength, panel.top + m_needleWidth);
  painter.drawLine(QPoint(panel.left, corner.y()), corner);
  painter.drawLine(corner, QPoint(corner.x(), panel.top));
  painter.restore();
}

void CMyPointerWnd::DrawHandle(QPainter& painter, int handle) const {
  const RECT r = GetHandleRect(handle);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // A selected handle looks active only while the window has the focus, because only then do the
  // arrow keys reach it.
  const bool active = handle == m_selected && m_bFocus;
  const Handle& h = m_handles[handle];
  painter.save();
  painter.setBrush(Qt::NoBrush);
  switch (h.kind) {
    case kStart:
    case kEnd:
      painter.setPen(HandlePen(GetSysColor(COLOR_HIGHLIGHT), h.penWidth));
      // This mode inverts the pixels below and ignores the pen's colour, so an inactive handle
      // stands out from dark and light backgrounds; the active one is drawn in the highlight
      // colour.
      if (!active) painter.setCompositionMode(QPainter::RasterOp_NotDestination);
      painter.drawLine(r.left, cy, r.right, cy);
      painter.drawLine(cx, r.top, cx, r.bottom);
      break;
    case kPivot:
    case kImagePivot:
      painter.setPen(HandlePen(Qt::black, h.penWidth));
      painter.setCompositionMode(QPainter::RasterOp_NotDestination);
      painter.drawLine(r.left, cy, r.right, cy);
      painter.drawLine(cx, r.top, cx, r.bottom);
      // The pivots stay inverted even when active and show it by a frame, 3 pixels inside the
      // handle's area.
      if (active) DrawOutline(painter, RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
      break;
    default:
      painter.setPen(HandlePen(GetSysColor(COLOR_HIGHLIGHT), h.penWidth));
      if (!active) painter.setCompositionMode(QPainter::RasterOp_NotDestination);
      // A diamond that touches the middle of each side of the handle's area.
      painter.drawPolygon(QPolygon({QPoint(cx, r.top), QPoint(r.right, cy), QPoint(cx, r.bottom), QPoint(r.left, cy)}));
      break;
  }
  painter.restore();
  // After the restore, so the label's text is painted normally and not inverted.
  if (h.kind == kStart || h.kind == kEnd) DrawAngleLabel(painter, handle);
}

// Writes the angle beside its handle. The text comes from the field, not from the handle's rounded
// position, so a typed value is shown as it was set.
void CMyPointerWnd::DrawAngleLabel(QPainter& painter, int handle) const {
  const RECT r = GetHandleRect(handle);
  const bool start = handle == kStart;
  const QString text =
      FormatV(LoadStr(start ? kStrPointerMinLabel : kStrPointerMaxLabel), kAngleDigits, start ? m_fStart : m_fEnd);
  const int width = QFontMetrics(font()).horizontalAdvance(text) + 1;
  // Beside the handle, away from the dial's middle.
  const bool leftOfCentre = m_handles[handle].x < (m_dialRect.left + m_dialRect.right) / 2;
  // On the left the box ends 3 pixels before the handle: with the handle's area starting at -11
  // and a text 40 wide, it runs from -54 to -14. A handle exactly at the middle gets its label on
  // the right.
  const QRect box = leftOfCentre ? QRect(r.left - kLabelGap - width, r.top, width, r.bottom - r.top)
                                 : QRect(r.right + kLabelGap, r.top, width, r.bottom - r.top);
  painter.save();
  painter.setFont(font());
  painter.setPen(GetSysColor(COLOR_WINDOWTEXT));
  painter.drawText(box, (leftOfCentre ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextDontClip, text);
  painter.restore();
}

// Lists the sizes, pivots and angles in the viewport's top left corner. The text is made anew from
// the fields at each paint, so it follows a drag without being told.
void CMyPointerWnd::DrawInfo(QPainter& painter) const {
  const QString text = FormatV(LoadStr(kStrPointerInfo), m_W, m_H, m_pivotX, m_pivotY, kAngleDigits, m_fStart,
                               kAngleDigits, m_fEnd, m_needleLength, m_needleWidth, m_imagePivotX, m_imagePivotY);
  painter.save();
  painter.setFont(font());
  painter.setPen(GetSysColor(COLOR_WINDOWTEXT));
  painter.drawText(QRect(QPoint(0, 0), viewport()->size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text);
  painter.restore();
}
