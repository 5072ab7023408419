// The preview of the button look manager: one button state drawn at its true
// size at the tracker on a canvas of the module's screen size, with the
// tracker's size in the header (string 1601). The state is the manager's, not
// owned here. A state with neither background image nor text effect shows a
// blank window without header, frame or handles.
#pragma once

#include "shelleditors/mytrackerwnd.h"

class CProjBtnEffect;

class CMyBtnPreviewWnd : public CMyTrackerWnd {
 public:
  static constexpr int kMaxButtonSide = 1024;

  explicit CMyBtnPreviewWnd(QWidget* parent = nullptr);

  void SetEffect(CProjBtnEffect* effect);
  CProjBtnEffect* GetEffect() const { return m_effect; }
  void Redraw();
  // Only for sides 1..1024 that differ from the tracker's size.
  void ResizeTracker(int width, int height);

 protected:
  void OnDraw(QPainter& painter, const QRect& clip) override;

 private:
  CProjBtnEffect* m_effect = nullptr;
};
