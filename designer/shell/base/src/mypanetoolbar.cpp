/*
 * Fixes the toolbar in place, showing icons only and offering no context menu.
 */
#include "shellbase/mypanetoolbar.h"

CMyPaneToolBar::CMyPaneToolBar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(24, 24));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setContextMenuPolicy(Qt::PreventContextMenu);
}
