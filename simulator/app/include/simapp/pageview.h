// The simulated screen's window: the client area's first view. It shows what the
// screen composes, turns left-mouse actions into touches and hands the screen
// invalidation and scrolling; the logic lives in CPageScreen.
#pragma once

#include "simcore/pagescreen.h"
#include "uilib/myview.h"

class CAppData;

class CPageView : public CMyView, private IScreenWindow {
 public:
  explicit CPageView(CAppData& app, QWidget* parent = nullptr);
  ~CPageView() override;

  CPageScreen& GetScreen() { return m_screen; }

 protected:
  void OnDraw(QPainter& painter, const QRect& clip) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // IScreenWindow
  void InvalidateRect(const RECT& rect, bool erase) override;
  void UpdateNow() override;
  void SetScrollSize(SIZE total) override;
  void SetActive(bool active) override;

  POINT ToDocument(const QMouseEvent* event) const;

  CPageScreen m_screen;
};
