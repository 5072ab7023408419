/*
 * Lets a widget show a drawing larger than its window. The drawing's size and the viewport's size
 * together set the ranges of the bars, which are recomputed when either changes, and the bars'
 * values are the scroll position itself. A paint shifts the painter back by that position, so
 * OnDraw works in document coordinates.
 */
#include "uilib/wuxscrollwnd.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

CWuxScrollWnd::CWuxScrollWnd(QWidget* parent) : QAbstractScrollArea(parent) {}

void CWuxScrollWnd::SetScrollSizes(int width, int height, int line) {
  m_total = QSize(std::max(width, 0), std::max(height, 0));
  m_line = std::max(line, 1);
  UpdateBars();
  viewport()->update();
}

QPoint CWuxScrollWnd::GetScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CWuxScrollWnd::ScrollToPosition(QPoint position) {
  horizontalScrollBar()->setValue(position.x());
  verticalScrollBar()->setValue(position.y());
}

void CWuxScrollWnd::OnPrepareDC(QPainter& painter) { painter.translate(-GetScrollPosition()); }

void CWuxScrollWnd::OnDraw(QPainter&, const QRect&) {}

void CWuxScrollWnd::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  OnPrepareDC(painter);
  OnDraw(painter, event->rect().translated(GetScrollPosition()));
}

void CWuxScrollWnd::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateBars();
}

void CWuxScrollWnd::scrollContentsBy(int, int) { viewport()->update(); }

void CWuxScrollWnd::UpdateBars() {
  const QSize view = viewport()->size();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  // A 400-wide drawing in a 200-wide viewport scrolls from 0 to 200. A smaller drawing gets 0 to
  // 0, and setRange() pulls the value back with it.
  h->setRange(0, std::max(0, m_total.width() - view.width()));
  v->setRange(0, std::max(0, m_total.height() - view.height()));
  h->setPageStep(std::max(1, view.width()));
  v->setPageStep(std::max(1, view.height()));
  h->setSingleStep(m_line);
  v->setSingleStep(m_line);
}
