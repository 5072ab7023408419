// The flat edit of the property pages: a one-pixel border in the shadow colour
// instead of the style's frame. It reports a finished entry (EntryFinished) on
// Enter or focus loss only after the user changed the text; pages take that as
// the commit of the edit.
#pragma once

#include "shellbase/mynotifyedit.h"

class CPropCtrlEdit : public CMyNotifyEdit {
 public:
  explicit CPropCtrlEdit(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
