// A report list whose rows the user reorders by dragging one with the left
// button: an insertion mark shows where it will go, and dropping calls MoveItem.
// The drag holds an explicit capture that button release, focus loss, hiding and
// Esc give up; giving it up erases the mark and ends the drag.
#pragma once

#include <QRect>

#include "uilib/wuxlistctrl.h"

class CMyListCtrl : public CWuxListCtrl {
 public:
  explicit CMyListCtrl(QWidget* parent = nullptr);

  // Moves row `from` before the row now at position `to` (0 ... count; count is
  // the end). Nothing here.
  virtual void MoveItem(int from, int to);

  bool IsDragging() const { return m_dragItem >= 0; }
  // The marked row (-1: no mark) and whether the mark stands below it.
  int GetInsertMark(bool* after = nullptr) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BeginDrag(int row);
  void DragTo(QPoint pos);
  void AutoScroll(QPoint pos);
  void SetMark(int row, bool after);
  void Drop();
  void ReleaseCapture();
  void OnCaptureLost();

  int m_dragItem = -1;
  int m_markItem = -1;
  bool m_markAfter = false;
  QRect m_markRect;
  bool m_capture = false;
  int m_pressRow = -1;
  QPoint m_pressPos;
};
