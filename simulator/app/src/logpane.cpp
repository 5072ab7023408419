#include "simapp/logpane.h"

#include "simapp/logwnd.h"
#include "simcore/simstrings.h"

CLogPane::CLogPane(CLogMgr& log, QWidget* parent)
    : CMyPane(LoadStr(IDS_PANE_LOG), QStringLiteral("LogPane"), parent), m_wnd(new CLogWnd) {
  m_wnd->setObjectName(QStringLiteral("LogWnd"));
  SetContent(m_wnd);
  // Guarded by the window: lines logged once it is destroyed are dropped.
  log.SetWindow(m_wnd->GetSink(), m_wnd);
}
