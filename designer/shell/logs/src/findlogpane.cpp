/*
 * Creates the find log's window as the content of a dock pane whose object name is the decimal
 * pane id.
 */
#include "shelllogs/findlogpane.h"

#include "shellbase/designerstrings.h"
#include "shelllogs/findlogwnd.h"

namespace designer {

CFindLogPane::CFindLogPane(QWidget* parent)
    : CMyPane(LoadStr(kStrPaneFindLog), QString::number(kPaneId), parent), m_pWnd(new CFindLogWnd) {
  m_pWnd->setObjectName(QStringLiteral("2"));
  SetContent(m_pWnd);
}

}  // namespace designer
