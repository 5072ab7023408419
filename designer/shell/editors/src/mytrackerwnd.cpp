/*
 * Scrolls an image area with a tracker rectangle that the mouse and the arrow keys can move or
 * resize. The tracker is kept in image coordinates, while m_imageRect holds the image's place in
 * the viewport with scrolling taken off; ToImage() leads from one to the other. CalcLayout() sets
 * that place, and every user change goes through SetTrackerRect(), which applies the move and
 * resize permissions. A drag runs from press to ReleaseCapture(), and OnCaptureLost() then repairs
 * a tracker left outside the image. Derived windows paint in OnDraw(), usually through
 * DrawOffscreen().
 */
#include "shelleditors/mytrackerwnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "document/drawobj.h"
#include "uilib/syscolors.h"

namespace {

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

RECT Inflated(const RECT& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

RECT Offset(RECT r, LONG dx, LONG dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

bool SideOutside(int side) { return side < 1 || side > CMyTrackerWnd::kMaxImageSide; }

}  // namespace

CMyTrackerWnd::CMyTrackerWnd(QWidget* parent) : CWuxScrollWnd(parent) {
  // Without tracking, moves would arrive only with a button held and the cursor could not change
  // over a handle.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::TabFocus);
  RecalcLayout();
}

// Bad sides or an empty tracker leave the present state alone. Reversed corners are put in order.
// The tracker is stored directly, not through SetTrackerRect(), so a window that forbids moving
// can still be given a new one.
void CMyTrackerWnd::SetImage(int width, int height, const RECT& tracker) {
  if (SideOutside(width) || SideOutside(height)) return;
  if (tracker.left == tracker.right || tracker.top == tracker.bottom) return;
  m_imageWidth = width;
  m_imageHeight = height;
  CalcLayout();
  RECT r{std::min(tracker.left, tracker.right), std::min(tracker.top, tracker.bottom),
         std::max(tracker.left, tracker.right), std::max(tracker.top, tracker.bottom)};
  // A tracker wholly beside the image area is brought to its edge; one that
  // touches it stays.
  if (r.right < 0) OffsetRect(&r, -r.right, 0);
  // With a width of 100, a tracker from 120 to 150 moves by -20 to 100 to 130.
  if (r.left > width) OffsetRect(&r, width - r.left, 0);
  if (r.bottom < 0) OffsetRect(&r, 0, -r.bottom);
  if (r.top > height) OffsetRect(&r, 0, height - r.top);
  m_trackerRect = r;
  const SIZE total = CalcLayout();
  SetScrollSizes(total.cx, total.cy);
  // Setting the scroll sizes can change the scroll position and the viewport's size, so the
  // image's place is worked out again.
  CalcLayout();
  viewport()->update();
}

void CMyTrackerWnd::SetCanMove(BOOL canMove) {
  // The negations compare truth values, since a BOOL may hold any nonzero number for true.
  if (!canMove == !m_canMove) return;
  m_canMove = canMove ? TRUE : FALSE;
  InvalidateTracker();
}

void CMyTrackerWnd::SetCanResize(BOOL canResize) {
  if (!canResize == !m_canResize) return;
  m_canResize = canResize ? TRUE : FALSE;
  InvalidateTracker();
}

// Keeps the top left corner. A size that leaves no overlap with the image is ignored, and
// SetTrackerRect() still refuses it when resizing is off.
void CMyTrackerWnd::SetTrackerSize(int width, int height) {
  const RECT r{m_trackerRect.left, m_trackerRect.top, m_trackerRect.left + width, m_trackerRect.top + height};
  if (OverlapsImage(r)) SetTrackerRect(r);
}

void CMyTrackerWnd::InvalidateTracker() {
  // The handles reach beyond the tracker, so the repainted area has to include their margin.
  const RECT area = Offset(Inflated(m_trackerRect, m_handleSize), m_imageRect.left, m_imageRect.top);
  viewport()->update(ToQRect(area));
}

// The inside of the tracker is never a handle, which leaves it free for moving. The inflated
// rectangle rules out distant points before the eight squares are tried.
int CMyTrackerWnd::HitTestHandle(int x, int y) const {
  if (PtInRect(m_trackerRect, {x, y})) return -1;
  if (!PtInRect(Inflated(m_trackerRect, m_handleSize), {x, y})) return -1;
  for (int i = 0; i < 8; ++i) {
    RECT square;
    if (GetHandleRect(i, &square) && PtInRect(square, {x, y})) return i;
  }
  return -1;
}

BOOL CMyTrackerWnd::GetHandleRect(int handle, RECT* out) const {
  return CDrawObj::HandleRectOf(m_trackerRect, handle, m_handleSize, out);
}

std::optional<Qt::CursorShape> CMyTrackerWnd::GetHandleCursor(int handle) const {
  return CDrawObj::HandleCursor(handle);
}

// Handles run clockwise from the top left: 0, 1, 2 along the top, 3 at the right, 4, 5, 6 along
// the bottom from right to left, 7 at the left. Dragging an edge past its opposite gives an empty
// or reversed rectangle, which SetTrackerRect() refuses. With moving off, changes to the left or
// top edge are refused as well.
void CMyTrackerWnd::MoveHandleTo(int handle, int x, int y) {
  if (handle < 0 || handle > 7) return;
  RECT r = m_trackerRect;
  if (handle == 0 || handle == 6 || handle == 7) r.left = x;
  if (handle >= 2 && handle <= 4) r.right = x;
  if (handle <= 2) r.top = y;
  if (handle >= 4 && handle <= 6) r.bottom = y;
  SetTrackerRect(r);
}

// Needed whenever the font changes, because the header's height comes from it and pushes the image
// down.
void CMyTrackerWnd::RecalcLayout() {
  const SIZE header = GetHeaderSize();
  m_headerWidth = header.cx;
  m_headerHeight = header.cy;
  const SIZE total = CalcLayout();
  SetScrollSizes(total.cx, total.cy);
  CalcLayout();
  viewport()->update();
}

SIZE CMyTrackerWnd::GetHeaderSize() const {
  const QFontMetrics metrics(font());
  return {0, metrics.height() + std::max(metrics.leading(), 0)};
}

// Places the image and returns the full extent for the scroll bars. With a handle size of 6, a
// border of 1, a header 16 high and an image 100 high, top is 23 and the total 130. A viewport 300
// high centres the image at 100; in one 140 high the centre would be 20, so top stays 23.
SIZE CMyTrackerWnd::CalcLayout() {
  const int h = m_handleSize, b = m_borderWidth;
  int left = h + m_headerWidth + b;
  int top = h + m_headerHeight + b;
  const SIZE total{m_imageWidth + 2 * h + 2 * b + m_headerWidth, m_imageHeight + 2 * h + 2 * b + m_headerHeight};
  const QSize client = viewport()->size();
  // Centred in a larger window, never nearer the edge than the margins.
  if (total.cx < client.width()) left = std::max(left, (client.width() - m_imageWidth) / 2);
  if (total.cy < client.height()) top = std::max(top, (client.height() - m_imageHeight) / 2);
  const QPoint scroll = GetScrollPosition();
  m_imageRect = {left - scroll.x(), top - scroll.y(), left - scroll.x() + m_imageWidth,
                 top - scroll.y() + m_imageHeight};
  return total;
}

void CMyTrackerWnd::InvalidateHeader() {
  if (m_headerHeight > 0) viewport()->update(0, 0, viewport()->width(), m_headerHeight);
}

// Refuses unchanged, empty and reversed rectangles and whatever the permissions forbid, leaving
// the tracker as it was. It does not test for overlap with the image; callers do that, or
// OnCaptureLost() at the end of a drag.
void CMyTrackerWnd::SetTrackerRect(const RECT& r) {
  if (r == m_trackerRect || r.left >= r.right || r.top >= r.bottom) return;
  if (!m_canMove && (r.left != m_trackerRect.left || r.top != m_trackerRect.top)) return;
  if (!m_canResize && (r.right - r.left != m_trackerRect.right - m_trackerRect.left ||
                       r.bottom - r.top != m_trackerRect.bottom - m_trackerRect.top))
    return;
  // Both the old and the new place need repainting, and so does the header, where derived windows
  // show the tracker's numbers.
  InvalidateTracker();
  m_trackerRect = r;
  InvalidateTracker();
  InvalidateHeader();
}

void CMyTrackerWnd::OnPrepareDC(QPainter&) {}

void CMyTrackerWnd::OnDraw(QPainter&, const QRect&) {}

void CMyTrackerWnd::DrawFrame(QPainter& painter) const {
  const RECT frame = Inflated(m_imageRect, m_borderWidth);
  QPen pen(GetSysColor(COLOR_GRAYTEXT), m_borderWidth, Qt::DotLine);
  pen.setCosmetic(m_borderWidth == 1);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The outline covers the frame's outermost pixels, as a one-pixel pen does.
  painter.drawRect(frame.left, frame.top, frame.right - frame.left - 1, frame.bottom - frame.top - 1);
  painter.restore();
}

// Inverts the pixels underneath, so the handles show on any content and the colour passed does not
// matter. They must be drawn after the content.
void CMyTrackerWnd::DrawHandles(QPainter& painter) const {
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  for (int i = 0; i < 8; ++i) {
    RECT square;
    if (GetHandleRect(i, &square))
      painter.fillRect(ToQRect(Offset(square, m_imageRect.left, m_imageRect.top)), Qt::black);
  }
  painter.restore();
}

// Composes the clip area in a buffer and copies it to the window in one step, which avoids
// flicker. `content` runs before this returns, so it may capture the caller's locals by reference.
void CMyTrackerWnd::DrawOffscreen(QPainter& window, const QRect& clip, const QString& header,
                                  const std::function<void(QPainter&)>& content) {
  if (clip.isEmpty()) return;
  QImage buffer(clip.size(), QImage::Format_RGB32);
  {
    QPainter painter(&buffer);
    // Lets all drawing below use viewport coordinates although the buffer covers only the clip.
    painter.translate(-clip.topLeft());
    painter.fillRect(clip, GetSysColor(COLOR_WINDOW));
    if (clip.top() < m_headerHeight) {
      const QRect strip(0, 0, viewport()->width(), m_headerHeight);
      painter.save();
      painter.setClipRect(strip);
      painter.setFont(font());
      painter.setPen(GetSysColor(COLOR_WINDOWTEXT));
      painter.drawText(strip, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, header);
      painter.restore();
      // Keeps the frame, a scrolled image and the handles from painting over the header.
      painter.setClipRegion(QRegion(clip).subtracted(QRegion(strip)));
    }
    DrawFrame(painter);
    content(painter);
    DrawHandles(painter);
  }
  window.drawImage(clip.topLeft(), buffer);
}

void CMyTrackerWnd::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  OnPrepareDC(painter);
  OnDraw(painter, event->rect());
}

// A new viewport size can shift a centred image, so everything is repainted.
void CMyTrackerWnd::resizeEvent(QResizeEvent* event) {
  CWuxScrollWnd::resizeEvent(event);
  CalcLayout();
  viewport()->update();
}

void CMyTrackerWnd::scrollContentsBy(int dx, int dy) {
  // The image's place moves by the same distance as the pixels, so hit tests stay right without a
  // new layout.
  OffsetRect(&m_imageRect, dx, dy);
  // The header strip stays; only the part below it moves.
  const QRect below(m_headerWidth, m_headerHeight, viewport()->width() - m_headerWidth,
                    viewport()->height() - m_headerHeight);
  viewport()->scroll(dx, dy, below);
}

void CMyTrackerWnd::changeEvent(QEvent* event) {
  CWuxScrollWnd::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) RecalcLayout();
}

// With the image at (40, 60), the viewport point (124, 104) becomes (84, 44).
POINT CMyTrackerWnd::ToImage(const QPoint& client) const {
  return {client.x() - m_imageRect.left, client.y() - m_imageRect.top};
}

// Needs a common area: rectangles that merely share an edge do not overlap.
bool CMyTrackerWnd::OverlapsImage(const RECT& rect) const {
  RECT common;
  const RECT area = ImageArea();
  return IntersectRect(&common, &rect, &area) != FALSE;
}

void CMyTrackerWnd::SetCursorShape(Qt::CursorShape shape) { viewport()->setCursor(shape); }

// Handles are tried first, then the inside of the tracker, and a press anywhere else drops the
// selection. A press inside a tracker that cannot move changes nothing.
void CMyTrackerWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const POINT p = ToImage(event->position().toPoint());
  m_dragHandle = -1;
  m_dragMode = kIdle;
  if ((m_alwaysActive || m_selected) && m_canResize) {
    m_dragHandle = HitTestHandle(p.x, p.y);
    if (m_dragHandle >= 0) {
      m_startRect = m_trackerRect;
      m_dragMode = kResizing;
      SetCapture();
      return;
    }
  }
  if (PtInRect(m_trackerRect, p)) {
    if (!m_canMove) return;
    if (!m_selected) {
      m_selected = TRUE;
      InvalidateTracker();
    }
    setFocus(Qt::MouseFocusReason);
    // OnCaptureLost() falls back on this rectangle if the drag ends outside the image.
    m_startRect = m_trackerRect;
    m_lastX = p.x;
    m_lastY = p.y;
    m_dragMode = kMoving;
    SetCapture();
    return;
  }
  if (m_selected) {
    m_selected = FALSE;
    InvalidateTracker();
  }
}

void CMyTrackerWnd::mouseMoveEvent(QMouseEvent* event) {
  const POINT p = ToImage(event->position().toPoint());
  std::optional<Qt::CursorShape> cursor;
  if (m_captured) {
    if (m_dragMode == kResizing) {
      MoveHandleTo(m_dragHandle, p.x, p.y);
      cursor = GetHandleCursor(m_dragHandle);
    } else if (m_dragMode == kMoving) {
      // Moves by the distance since the last event. The tracker may leave the image during the
      // drag; that is settled when it ends.
      const RECT moved = Offset(m_trackerRect, p.x - m_lastX, p.y - m_lastY);
      m_lastX = p.x;
      m_lastY = p.y;
      SetTrackerRect(moved);
      cursor = Qt::SizeAllCursor;
    }
  } else if (m_alwaysActive || m_selected) {
    // Tests in the same order as mousePressEvent(), so the cursor foretells what a press would do.
    const int handle = m_canResize ? HitTestHandle(p.x, p.y) : -1;
    if (handle >= 0) {
      cursor = GetHandleCursor(handle);
    } else if (m_canMove && PtInRect(m_trackerRect, p)) {
      cursor = Qt::SizeAllCursor;
    }
  }
  SetCursorShape(cursor.value_or(Qt::ArrowCursor));
}

void CMyTrackerWnd::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ReleaseCapture();
}

void CMyTrackerWnd::keyPressEvent(QKeyEvent* event) {
  // Escape ends a drag by the same path as releasing the button. Without a drag it is ignored
  // below, so the parent dialog still gets it.
  if (m_captured && event->key() == Qt::Key_Escape) {
    ReleaseCapture();
    return;
  }
  int dx = 0, dy = 0;
  switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Down: dy = 1; break;
    default: event->ignore(); return;
  }
  if (!m_alwaysActive && !m_selected) return;
  const RECT moved = Offset(m_trackerRect, dx, dy);
  // A key step has no end of drag to repair it, so a step that would leave the image is refused at
  // once.
  if (OverlapsImage(moved)) SetTrackerRect(moved);
}

// Losing the focus or being hidden ends a drag, so that no drag mode outlives it.
void CMyTrackerWnd::focusOutEvent(QFocusEvent* event) {
  ReleaseCapture();
  CWuxScrollWnd::focusOutEvent(event);
}

void CMyTrackerWnd::hideEvent(QHideEvent* event) {
  ReleaseCapture();
  CWuxScrollWnd::hideEvent(event);
}

// Only a flag: Qt itself keeps sending mouse events to the pressed widget until the button is
// released.
void CMyTrackerWnd::SetCapture() { m_captured = true; }

void CMyTrackerWnd::ReleaseCapture() {
  if (!m_captured) return;
  // Cleared before the call, so a nested ReleaseCapture() does nothing.
  m_captured = false;
  OnCaptureLost();
}

// After a move, a tracker with no part on the image goes back to where the drag began; one partly
// outside stays. After a resize it is cut to the image: on an image of 200 by 120, (150, 100, 250,
// 140) becomes (150, 100, 200, 120), and if nothing remains the starting rectangle returns.
void CMyTrackerWnd::OnCaptureLost() {
  if (m_dragMode == kMoving) {
    m_dragMode = kIdle;
    m_lastX = m_lastY = -1;
    if (!OverlapsImage(m_trackerRect)) SetTrackerRect(m_startRect);
  } else if (m_dragMode == kResizing) {
    m_dragMode = kIdle;
    RECT clipped;
    const RECT area{0, 0, m_imageRect.right - m_imageRect.left, m_imageRect.bottom - m_imageRect.top};
    IntersectRect(&clipped, &m_trackerRect, &area);
    if (!(clipped == m_trackerRect)) SetTrackerRect(IsRectEmpty(clipped) ? m_startRect : clipped);
  }
  m_startRect = RECT{};
}
