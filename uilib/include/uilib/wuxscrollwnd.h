// A window that scrolls a drawing larger than itself. Derived windows give the
// drawing's size and draw it in document coordinates; scroll bars appear only
// when the window is smaller than the drawing.
#pragma once

#include <QAbstractScrollArea>

class CWuxScrollWnd : public QAbstractScrollArea {
 public:
  explicit CWuxScrollWnd(QWidget* parent = nullptr);

  // Size of the drawing in pixels (negative values count as 0); one line of
  // scrolling is `line` pixels.
  void SetScrollSizes(int width, int height, int line = 16);
  QSize GetTotalSize() const { return m_total; }
  // The document point at the window's top-left corner.
  QPoint GetScrollPosition() const;
  void ScrollToPosition(QPoint position);

 protected:
  // Makes the painter draw in document coordinates (shifted by the scroll position).
  virtual void OnPrepareDC(QPainter& painter);
  // Draws the part `clip` (document coordinates) of the drawing.
  virtual void OnDraw(QPainter& painter, const QRect& clip);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateBars();

  QSize m_total;
  int m_line = 16;
};
