/*
 * Lets the user move a row by dragging it. A left press notes the row, a move beyond the drag
 * distance begins the capture, further moves scroll the list and place the insert mark, and the
 * release passes the row and its new place to MoveItem, which does nothing here. Release, Escape,
 * loss of focus and hiding all end in ReleaseCapture, and OnCaptureLost then clears the mark, the
 * dragged row and the cursor.
 */
#include "uilib/mylistctrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kMarkHeight = 3;
// Within this many pixels of the list's edge a drag scrolls.
constexpr int kScrollBand = 10;

}  // namespace

// Qt's own item dragging stays off because the mouse handlers below do the dragging.
CMyListCtrl::CMyListCtrl(QWidget* parent) : CWuxListCtrl(parent) { setDragEnabled(false); }

void CMyListCtrl::MoveItem(int, int) {}

int CMyListCtrl::GetInsertMark(bool* after) const {
  if (after) *after = m_markAfter;
  return m_markItem;
}

void CMyListCtrl::mousePressEvent(QMouseEvent* event) {
  CWuxListCtrl::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  // A press with another button or beside the rows stores -1, and then no drag can start from it.
  m_pressRow = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
  m_pressPos = event->position().toPoint();
}

void CMyListCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (!m_capture && m_pressRow >= 0 && (event->buttons() & Qt::LeftButton) &&
      (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
    BeginDrag(m_pressRow);
    m_pressRow = -1;
  }
  // The base class does not see moves made during a drag; it would extend the selection over the
  // rows passed.
  if (m_capture) {
    DragTo(pos);
    return;
  }
  CWuxListCtrl::mouseMoveEvent(event);
}

void CMyListCtrl::mouseReleaseEvent(QMouseEvent* event) {
  m_pressRow = -1;
  if (m_capture && event->button() == Qt::LeftButton) {
    // Drop reads the dragged row and the mark, so it has to come before ReleaseCapture, which
    // resets both.
    Drop();
    ReleaseCapture();
    return;
  }
  CWuxListCtrl::mouseReleaseEvent(event);
}

void CMyListCtrl::keyPressEvent(QKeyEvent* event) {
  if (m_capture && event->key() == Qt::Key_Escape) {
    ReleaseCapture();
    return;
  }
  CWuxListCtrl::keyPressEvent(event);
}

void CMyListCtrl::focusOutEvent(QFocusEvent* event) {
  ReleaseCapture();
  CWuxListCtrl::focusOutEvent(event);
}

void CMyListCtrl::hideEvent(QHideEvent* event) {
  ReleaseCapture();
  CWuxListCtrl::hideEvent(event);
}

void CMyListCtrl::paintEvent(QPaintEvent* event) {
  CWuxListCtrl::paintEvent(event);
  if (m_markRect.isEmpty()) return;
  QPainter painter(viewport());
  painter.fillRect(m_markRect, QBrush(palette().color(QPalette::Text), Qt::Dense4Pattern));
}

void CMyListCtrl::BeginDrag(int row) {
  // With a single row there is no other place to move it to.
  if (GetItemCount() <= 1 || row < 0 || row >= GetItemCount()) return;
  m_dragItem = row;
  m_capture = true;
}

void CMyListCtrl::DragTo(QPoint pos) {
  viewport()->setCursor(Qt::PointingHandCursor);
  AutoScroll(pos);
  // Only the height of the pointer counts: x is fixed at 1, so a pointer left or right of the list
  // still finds its row.
  const QModelIndex index = indexAt(QPoint(1, pos.y()));
  if (!index.isValid()) {
    SetMark(-1, false);
    return;
  }
  const QRect row = visualRect(index);
  const bool last = index.row() == GetItemCount() - 1;
  // Only the last row can be marked on its lower edge; anywhere else that place is the upper edge
  // of the next row. For a last row 20 pixels high at y 100, a pointer at 111 marks after it, one
  // at 110 before it.
  SetMark(index.row(), last && pos.y() > row.top() + row.height() / 2);
}

void CMyListCtrl::AutoScroll(QPoint pos) {
  const QRect area = viewport()->rect();
  if (area.contains(pos)) return;
  const int top = GetTopIndex();
  if (pos.y() < area.top() + kScrollBand) {
    if (top == 0) return;
    // The mark is a rectangle in viewport coordinates, so it is removed before the rows move under
    // it; DragTo sets it again afterwards.
    SetMark(-1, false);
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  } else if (pos.y() > area.top() + area.height() - kScrollBand) {
    if (GetItemCount() < top + GetCountPerPage()) return;
    SetMark(-1, false);
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  }
}

void CMyListCtrl::SetMark(int row, bool after) {
  if (row == m_markItem && after == m_markAfter) return;
  // The old rectangle is repainted to erase the mark, the new one at the end to draw it.
  viewport()->update(m_markRect);
  m_markItem = row;
  m_markAfter = row >= 0 && after;
  m_markRect = QRect();
  if (row >= 0) {
    const QRect r = visualRect(model()->index(row, 0, rootIndex()));
    const int y = m_markAfter ? r.top() + r.height() - kMarkHeight : r.top();
    m_markRect = QRect(0, y, viewport()->width(), kMarkHeight);
  }
  viewport()->update(m_markRect);
}

void CMyListCtrl::Drop() {
  if (m_markItem < 0) return;
  // The target is a gap counted before the row is taken out. Row 2 dropped on the mark before row
  // 5 gives 5, while 2 and 3 are the gaps on either side of the row itself and cause no move.
  const int to = m_markItem + (m_markAfter ? 1 : 0);
  if (m_dragItem < 0 || to < 0 || to > GetItemCount() || to == m_dragItem || to == m_dragItem + 1) return;
  MoveItem(m_dragItem, to);
}

void CMyListCtrl::ReleaseCapture() {
  m_pressRow = -1;
  // Focus loss and hiding call this without a drag too; then only the pressed row is forgotten.
  if (!m_capture) return;
  m_capture = false;
  OnCaptureLost();
}

void CMyListCtrl::OnCaptureLost() {
  SetMark(-1, false);
  m_dragItem = -1;
  viewport()->unsetCursor();
}
