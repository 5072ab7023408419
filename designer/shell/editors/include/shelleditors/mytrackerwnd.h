// A scrolling child window that shows a fixed-size drawing area (the image
// area: a screen or a picture) at one pixel per pixel under a one-line header
// strip, with a dotted frame around it and a tracker rectangle on it that the
// user moves with the mouse or the arrow keys and resizes with eight handles.
// This class does all geometry, hit testing, dragging and scrolling; derived
// windows paint the content through DrawOffscreen.
//
// Tracker and image sizes are in image coordinates (the image area's top-left
// is (0, 0)); imageRect is in client coordinates of the viewport. Rectangles have
// exclusive right and bottom edges. Every refused change is silent.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/wintypes.h"
#include "uilib/wuxscrollwnd.h"

class CMyTrackerWnd : public CWuxScrollWnd {
 public:
  static constexpr int kMaxImageSide = 2048;
  enum DragMode { kIdle = 0, kMoving = 1, kResizing = 2 };

  explicit CMyTrackerWnd(QWidget* parent = nullptr);

  // Sets the image area and the tracker. Ignored for a side outside 1..2048 or
  // a tracker without width or height; the tracker is normalised and, when it
  // lies wholly beside the image area, shifted until it touches its edge.
  void SetImage(int width, int height, const RECT& tracker);
  void SetCanMove(BOOL canMove);
  void SetCanResize(BOOL canResize);
  // The tracker at its top-left with the new size, when that still overlaps the
  // image area.
  void SetTrackerSize(int width, int height);
  // Repaints the tracker with its handles.
  void InvalidateTracker();

  // The handle 0..7 (clockwise from the top-left corner) at an image point; -1
  // inside the tracker and beyond the handles.
  virtual int HitTestHandle(int x, int y) const;
  // The handle's square, outside the tracker; FALSE for another number.
  virtual BOOL GetHandleRect(int handle, RECT* out) const;
  virtual std::optional<Qt::CursorShape> GetHandleCursor(int handle) const;
  // The sides the handle owns go to (x, y), unnormalised: a side dragged over
  // the opposite one is refused and the tracker keeps its last valid shape.
  virtual void MoveHandleTo(int handle, int x, int y);
  // Header height from the window's font, layout, scroll sizes, full repaint.
  virtual void RecalcLayout();
  virtual SIZE GetHeaderSize() const;
  // Places the image area (centred when the window is larger than needed) and
  // returns the total size of the drawing.
  virtual SIZE CalcLayout();
  virtual void InvalidateHeader();
  // The one path by which the user changes the tracker. Refused for an
  // unchanged, empty or inverted rectangle, a move while moving is off and a
  // new size while resizing is off.
  virtual void SetTrackerRect(const RECT& rect);

  const RECT& GetTrackerRect() const { return m_trackerRect; }
  const RECT& GetImageRect() const { return m_imageRect; }
  int GetImageWidth() const { return m_imageWidth; }
  int GetImageHeight() const { return m_imageHeight; }
  int GetHeaderHeight() const { return m_headerHeight; }
  BOOL CanMove() const { return m_canMove; }
  BOOL CanResize() const { return m_canResize; }
  BOOL IsSelected() const { return m_selected; }
  int GetDragMode() const { return m_dragMode; }
  bool HasCapture() const { return m_captured; }

 protected:
  // Client coordinates throughout: no scroll translation.
  void OnPrepareDC(QPainter& painter) override;
  void OnDraw(QPainter& painter, const QRect& clip) override;
  // The dotted frame around the image area.
  void DrawFrame(QPainter& painter) const;
  // Inverts the eight handle squares.
  void DrawHandles(QPainter& painter) const;
  // Paints the clip box through one off-screen bitmap: the window colour, the
  // header text (when the clip reaches the strip), the frame, `content` (client
  // coordinates, header strip clipped off) and the handles.
  void DrawOffscreen(QPainter& window, const QRect& clip, const QString& header,
                     const std::function<void(QPainter&)>& content);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  POINT ToImage(const QPoint& client) const;
  RECT ImageArea() const { return {0, 0, m_imageWidth, m_imageHeight}; }
  bool OverlapsImage(const RECT& rect) const;
  void SetCursorShape(Qt::CursorShape shape);
  void SetCapture();
  // Ends a drag: a move wholly off the image snaps back, a resize is clipped to it.
  void ReleaseCapture();
  void OnCaptureLost();

  BOOL m_alwaysActive = TRUE;
  BOOL m_selected = TRUE;
  BOOL m_canMove = TRUE;
  BOOL m_canResize = TRUE;
  int m_dragHandle = -1;
  int m_handleSize = 8;
  int m_borderWidth = 1;
  RECT m_imageRect;
  RECT m_startRect;
  RECT m_trackerRect;
  int m_imageWidth = 0;
  int m_imageHeight = 0;
  int m_headerWidth = 0;
  int m_headerHeight = 0;
  int m_lastX = -1;
  int m_lastY = -1;
  int m_dragMode = kIdle;
  bool m_captured = false;
};
