/*
 * Shows the screen object in a scrollable viewport and feeds it mouse input. Painting asks the
 * screen to compose the clip into an image; mouse positions are turned from viewport into document
 * coordinates before they are passed on. Left button release, Escape, loss of focus and hiding
 * each reach OnCaptureChanged. The screen receives this view at construction, and the closing
 * methods turn repaint, scroll and activation requests into widget calls.
 */
#include "simapp/pageview.h"

#include <QMouseEvent>
#include <QPainter>

#include "simcore/appdata.h"

CPageView::CPageView(CAppData& app, QWidget* parent) : CMyView(parent), m_screen(app, this) {
  SetBorder(0, nullptr);
  viewport()->setCursor(Qt::ArrowCursor);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  m_screen.SetWindowColor(palette().color(QPalette::Base).rgba());
}

CPageView::~CPageView() = default;

// The rectangle passed to Compose has exclusive right and bottom edges: a clip at x 10 and 20 wide
// gives 30, where QRect::right() would give 29.
void CPageView::OnDraw(QPainter& painter, const QRect& clip) {
  QImage pixels;
  // When the screen cannot be drawn the window is left as it is.
  if (!m_screen.Compose({clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height()}, pixels))
    return;
  painter.drawImage(clip.topLeft(), pixels);
}

void CPageView::resizeEvent(QResizeEvent* event) {
  CMyView::resizeEvent(event);
  m_screen.Layout({viewport()->width(), viewport()->height()});
}

POINT CPageView::ToDocument(const QMouseEvent* event) const {
  const QPoint p = event->position().toPoint() + GetScrollPosition();
  return {p.x(), p.y()};
}

void CPageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_screen.OnMouseDown(ToDocument(event));
}

void CPageView::mouseDoubleClickEvent(QMouseEvent* event) {
  // A second touch down, followed by its touch up.
  if (event->button() == Qt::LeftButton) m_screen.OnMouseDown(ToDocument(event));
}

void CPageView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_screen.OnMouseUp(ToDocument(event));
  m_screen.OnCaptureChanged();
}

void CPageView::mouseMoveEvent(QMouseEvent* event) { m_screen.OnMouseMove(ToDocument(event)); }

void CPageView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) m_screen.OnCaptureChanged();
  CMyView::keyPressEvent(event);
}

void CPageView::focusOutEvent(QFocusEvent* event) {
  m_screen.OnCaptureChanged();
  CMyView::focusOutEvent(event);
}

void CPageView::hideEvent(QHideEvent* event) {
  m_screen.OnCaptureChanged();
  CMyView::hideEvent(event);
}

void CPageView::InvalidateRect(const RECT& rect, bool) {
  const QPoint scroll = GetScrollPosition();
  viewport()->update(
      QRect(rect.left - scroll.x(), rect.top - scroll.y(), rect.right - rect.left, rect.bottom - rect.top));
}

// repaint() paints before it returns, unlike update(), which queues the paint for later.
void CPageView::UpdateNow() { viewport()->repaint(); }

void CPageView::SetScrollSize(SIZE total) { SetScrollSizes(total.cx, total.cy); }

void CPageView::SetActive(bool active) {
  if (active)
    Activate();
  else
    Deactivate();
}
