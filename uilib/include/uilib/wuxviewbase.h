// The base of the views of a client area: a scrolling window with a border.
#pragma once

#include <QFrame>

#include "uilib/wuxscrollwnd.h"

// The look of a view's border; the default is a thin sunken panel.
struct CWuxBorder {
  QFrame::Shape shape = QFrame::StyledPanel;
  QFrame::Shadow shadow = QFrame::Sunken;
  int width = 1;
};

class CWuxViewBase : public CWuxScrollWnd {
 public:
  explicit CWuxViewBase(QWidget* parent = nullptr);

  // Only border 0 exists; other indices are ignored. Null removes the border.
  void SetBorder(int index, const CWuxBorder* border);
};
