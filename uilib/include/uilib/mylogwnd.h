// The log window of the simulator and portwatch (and the base of the designer's
// logs): appends that any thread may make. On the window's own thread they act
// at once; from another thread they are queued to the window's thread with a copy
// of the data and act there in the order they were made. Appends queued for a
// window that is destroyed meanwhile are dropped.
#pragma once

#include "uilib/wuxlogwnd.h"

class CMyLogWnd : public CWuxLogWnd {
 public:
  explicit CMyLogWnd(QWidget* parent = nullptr);

  // The bytes as one line of that kind.
  void PostBytes(int kind, const BYTE* bytes, int count);
  // The whole text with that kind.
  void PostText(int kind, const QString& text);
  void PostClear();

 private:
  template <class F>
  void OnOwnThread(F&& f);
};
