// The pointer editor ("指针设置"): the preview with its handles, the start, end
// and step angles in three edits that take a finished entry (Enter or leaving
// the edit), a slider for the speed of the preview's swing and a button that
// chooses the needle image. The widget is changed only on OK, through its
// setters, and only when the preview could show it. Enter in one of the edits
// finishes that entry and moves on instead of closing. The position is kept
// under "Dialogs\PointerEdit".
#pragma once

#include "uilib/wuxdlgbase.h"

class CDrawPointer;
class CMyNotifyEdit;
class CMyPointerWnd;
class QPushButton;
class QSlider;

class CDlgPointer : public CWuxDlgResize {
 public:
  explicit CDlgPointer(CDrawPointer* widget, QWidget* parent = nullptr);

  CMyPointerWnd* GetPointerWnd() const { return m_wnd; }
  // The slider's position c as an interval: 0 stops, else (11 - c) x 100 ms.
  static int IntervalOfPosition(int position);

  void accept() override;

 private:
  void OnChooseImage();
  void OnWndNotify(int which);
  void OnEntryFinished(CMyNotifyEdit* edit);
  void ApplyToWidget();

  CDrawPointer* m_pWidget;
  CMyPointerWnd* m_wnd;
  CMyNotifyEdit* m_min;
  CMyNotifyEdit* m_max;
  CMyNotifyEdit* m_step;
  QSlider* m_speed;
  QPushButton* m_choose;
};
