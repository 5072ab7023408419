// The preview of the pointer editor. For one pointer gauge it shows what lies
// below the widget on its page, a dial circle around the widget, the needle
// image turned to a preview angle about the pivot and, under the dial, a panel
// with the unturned needle. Six handles set the start and end angles (on the
// dial), the pivot (inside the widget), the rotation centre (inside the panel)
// and the drawn length and width of the needle, by mouse or arrow keys. A timer
// swings the needle between the two angles.
//
// The window keeps every value itself; the editor reads them back on OK.
// Angles are seen from the pivot: 0 degrees points left, 90 up, 180 right, 270
// down (clockwise on the screen). Positions are content coordinates: the dial's
// top-left is (0, 0); mouse points become content points by subtracting the
// origin. Rectangles have exclusive right and bottom edges.
#pragma once

#include <QTimer>
#include <optional>

#include "modelcore/graphics/dib.h"
#include "platform/wintypes.h"
#include "shellbase/myimage.h"
#include "uilib/wuxscrollwnd.h"

class CDrawPointer;

class CMyPointerWnd : public CWuxScrollWnd {
  Q_OBJECT

 public:
  enum HandleKind { kStart = 0, kEnd = 1, kPivot = 2, kImagePivot = 3, kLength = 4, kWidth = 5 };
  static constexpr int kHandleCount = 6;
  // Decimals of the angles shown and typed.
  static constexpr int kAngleDigits = 1;
  // What NotifyParent reports.
  enum { kNotifyStart = 1, kNotifyEnd = 2, kNotifyStep = 4 };

  struct Handle {
    int kind;
    bool visible;
    int penWidth;
    int size;
    int x, y;
  };

  explicit CMyPointerWnd(QWidget* parent = nullptr);

  // Takes the widget: renders what lies below it, loads its needle image and
  // takes its values. Nothing happens (the window stays blank and shows no
  // handles) without an owner page, with an empty rectangle or when the
  // background cannot be rendered.
  void Attach(CDrawPointer* widget);
  // Loads a needle image; the needle then gets the image's natural size and
  // its rotation centre the middle. A failed load (empty path, unreadable file,
  // a metafile) leaves the sizes and handles and empties the holder.
  void SetPointerImage(const QString& path);
  // Normalised into 0..360; a change notifies the parent and moves the handle.
  BOOL SetMinAngle(float degrees);
  BOOL SetMaxAngle(float degrees);
  // At least 0.5, modulo 360; a change notifies the parent.
  BOOL SetStep(float degrees);
  // The animation's interval, limited to 0..10000 ms (0 stops it); the timer
  // runs at 100..10000 ms, restarting at the start angle when it changes.
  void SetPreviewInterval(int ms);
  // One step of the animation (the timer's tick).
  void OnPreviewTick();

  // Geometry, public for the editor and the tests.
  static float Normalise(float degrees);
  float AngleFromPoint(int x, int y) const;
  // Where the line from the pivot through `q` meets the dial circle, the meeting
  // point nearer to `q`; none when the line misses it.
  std::optional<POINT> ProjectOnDial(POINT q) const;
  // Puts a handle at a point by its kind's rule; FALSE when refused or unchanged.
  BOOL MoveHandle(int handle, int x, int y);
  // MoveHandle of a visible handle and what follows from its kind.
  void DragHandle(int handle, int x, int y);
  // The visible handle (5 down to 0) whose rectangle holds the point; -1 none.
  int HitTest(int x, int y) const;
  RECT GetHandleRect(int handle) const;

  CDrawPointer* GetWidget() const { return m_pWidget; }
  float GetStep() const { return m_fStep; }
  float GetMinAngle() const { return m_fStart; }
  float GetMaxAngle() const { return m_fEnd; }
  float GetPreviewAngle() const { return m_fPreviewAngle; }
  POINT GetPivot() const { return {m_pivotX, m_pivotY}; }
  POINT GetImagePivot() const { return {m_imagePivotX, m_imagePivotY}; }
  int GetNeedleLength() const { return m_needleLength; }
  int GetNeedleWidth() const { return m_needleWidth; }
  // The loaded needle image's path; empty when none is loaded.
  QString GetImagePath() const { return m_needle.GetPath(); }
  bool HasNeedle() const { return m_needle.GetKind() != CMyImage::kNone; }
  int GetDialSize() const { return m_dialWidth; }
  const RECT& GetWidgetRect() const { return m_widgetRect; }
  const RECT& GetPanelRect() const { return m_panelRect; }
  const Handle& GetHandle(int handle) const { return m_handles[handle]; }
  int GetSelected() const { return m_selected; }
  POINT GetOrigin() const { return {m_originX, m_originY}; }
  // The running timer's interval; 0 while the animation is off.
  int GetTimerInterval() const { return m_timer.isActive() ? m_timer.interval() : 0; }

 signals:
  // Start angle (1), end angle (2) or step (4) changed.
  void NotifyParent(int which);

 protected:
  // Draws in client coordinates; the content's origin is applied inside.
  void OnDraw(QPainter& painter, const QRect& clip) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  BOOL RenderBackground(CDrawPointer& widget);
  void RecalcLayout();
  void CenterContent();
  void SetPivot(int x, int y);
  void SetImagePivot(int x, int y);
  void PlaceAngleHandle(int handle, float degrees);
  void StartPreview(int ms);
  void NudgeHandle(int key);
  // Takes the angle of an angle handle's position; TRUE when it changed.
  bool TakeAngle(int handle);
  void SetFocusFlag(bool focus);
  POINT Pivot() const { return {m_widgetRect.left + m_pivotX, m_widgetRect.top + m_pivotY}; }
  POINT ToContent(const QPoint& client) const { return {client.x() - m_originX, client.y() - m_originY}; }

  // Drawing steps, in content coordinates.
  void DrawGuides(QPainter& painter) const;
  void DrawNeedle(QPainter& painter) const;
  void DrawPanel(QPainter& painter) const;
  void DrawHandle(QPainter& painter, int handle) const;
  void DrawAngleLabel(QPainter& painter, int handle) const;
  void DrawInfo(QPainter& painter) const;

  CDrawPointer* m_pWidget = nullptr;
  int m_marginX = 10, m_marginY = 10;
  int m_contentWidth = 1, m_contentHeight = 1;
  int m_dialWidth = 0, m_dialHeight = 0;
  int m_needleLength = 0, m_needleWidth = 0;
  int m_panelWidth = 0, m_panelHeight = 0;
  int m_W = 0, m_H = 0;
  int m_originX = 0, m_originY = 0;
  int m_pivotX = 0, m_pivotY = 0;
  int m_imagePivotX = 0, m_imagePivotY = 0;
  RECT m_dialRect{};
  RECT m_widgetRect{};
  RECT m_panelRect{};
  float m_fStep = 5.0f;
  float m_fStart = 0.0f;
  float m_fEnd = 180.0f;
  float m_fPreviewAngle = 0.0f;
  BOOL m_bRising = TRUE;
  int m_previewInterval = 0;
  QTimer m_timer;
  BOOL m_bFocus = FALSE;
  int m_selected = -1;
  bool m_captured = false;
  Handle m_handles[kHandleCount];
  CProjDIB m_background;
  CMyImage m_needle;
};
