// An edit that reports a finished entry: after Enter is released, and after it
// loses the focus, it emits EntryFinished when its text was typed since the
// program last set it. It never clears that modified flag itself.
#pragma once

#include "uilib/wuxedit.h"

class CMyNotifyEdit : public CWuxEdit {
  Q_OBJECT

 public:
  explicit CMyNotifyEdit(QWidget* parent = nullptr);

 signals:
  void EntryFinished();

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
