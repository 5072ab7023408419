/*
 * Docks a new property window and keeps the dock's title equal to the window's caption.
 */
#include "document/proppane.h"

#include "document/propwnd.h"

CPropPane::CPropPane(QWidget* parent) : CMyPane(QString(), QString::number(kPaneId), parent), m_pWnd(new CPropWnd) {
  SetContent(m_pWnd);
  setWindowTitle(m_pWnd->GetCaption());
  connect(m_pWnd, &CPropWnd::CaptionChanged, this, &QDockWidget::setWindowTitle);
}
