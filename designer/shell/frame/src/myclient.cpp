#include "shellframe/myclient.h"

#include <QPainter>

#include "document/designerevents.h"
#include "document/drawobjview.h"
#include "document/pageobj.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/shellutil.h"
#include "uilib/syscolors.h"

CMyClient::CMyClient(QWidget* parent) : CMyViewHost(parent), m_pageView(new CDrawObjView(this)) {
  setObjectName(QStringLiteral("59648"));  // AFX_IDW_PANE_FIRST
  m_pageView->setObjectName(QStringLiteral("100"));
  m_pageView->hide();
  if (theApp.m_pAppData) {
    static const UINT codes[] = {EVT_PROJECT_CLOSED,    EVT_PAGE_OPEN, EVT_PAGE_REMOVING, EVT_KEYBOARD_OPEN,
                                 EVT_KEYBOARD_REMOVING, EVT_MENU_OPEN, EVT_MENU_REMOVING};
    theApp.m_pAppData->m_eventLib.Register(this, &CMyClient::OnEvent, codes, std::size(codes));
  }
}

CMyClient::~CMyClient() {
  if (theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

void CMyClient::SetView(CMyView* view) {
  if (view == m_shown) return;
  CMyView* old = m_shown;
  m_shown = view;
  if (old) old->hide();
  if (view) {
    view->setGeometry(rect());
    view->show();
    view->setFocus();
  }
  BroadcastEvent(EVT_VIEW_CHANGED, view, reinterpret_cast<LONG_PTR>(old));
}

CDrawObjView* CMyClient::GetActiveView() const { return m_shown == m_pageView ? m_pageView : nullptr; }

void CMyClient::ClearView() {
  m_pageView->HideView();
  SetView(nullptr);
}

void CMyClient::RedrawView() {
  if (m_shown) m_shown->viewport()->update();
}

void CMyClient::resizeEvent(QResizeEvent*) {
  if (m_shown) m_shown->setGeometry(rect());
}

void CMyClient::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), GetSysColor(COLOR_APPWORKSPACE));
}

long CMyClient::OnEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR) {
  auto* client = static_cast<CMyClient*>(user);
  auto* page = reinterpret_cast<CPageObj*>(p1);
  switch (event) {
    case EVT_PAGE_OPEN:
    case EVT_KEYBOARD_OPEN:
    case EVT_MENU_OPEN:
      if (page) {
        client->m_pageView->SetPage(page);
        client->SetView(client->m_pageView);
      }
      break;
    case EVT_PAGE_REMOVING:
    case EVT_KEYBOARD_REMOVING:
    case EVT_MENU_REMOVING:
      if (page && client->m_pageView->GetPage() == page) client->ClearView();
      break;
    case EVT_PROJECT_CLOSED: client->ClearView(); break;
    default: break;
  }
  return 0;
}
