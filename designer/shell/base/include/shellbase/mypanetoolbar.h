// The small toolbar inside a pane: fixed in place, 24-pixel images, tooltips.
// Its buttons are the pane's own actions, so the pane enables them.
#pragma once

#include <QToolBar>

class CMyPaneToolBar : public QToolBar {
 public:
  explicit CMyPaneToolBar(QWidget* parent = nullptr);
};
