/*
 * Creates the build log's window as the content of a dock pane whose object name is the decimal
 * pane id.
 */
#include "shelllogs/buildlogpane.h"

#include "shellbase/designerstrings.h"
#include "shelllogs/buildlogwnd.h"

namespace designer {

CBuildLogPane::CBuildLogPane(QWidget* parent)
    : CMyPane(LoadStr(kStrPaneBuildLog), QString::number(kPaneId), parent), m_pWnd(new CBuildLogWnd) {
  m_pWnd->setObjectName(QStringLiteral("2"));
  SetContent(m_pWnd);
}

}  // namespace designer
