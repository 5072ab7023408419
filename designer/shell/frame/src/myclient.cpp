/*
 * Fills the middle of the frame and shows at most one view at a time: one of three editors or the
 * image view. All four are created up front as children and swapped by SetView, which hides the
 * old one, shows the new one and then broadcasts the change. Closing the project hides the current
 * view, and the bare background with a version text appears while no project is open.
 */
#include "shellframe/myclient.h"

#include <QPaintEvent>
#include <QPainter>

#include "document/designerevents.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/shellutil.h"
#include "shellframe/editorviews.h"
#include "shellframe/imageview.h"
#include "uilib/syscolors.h"

CMyClient::CMyClient(QWidget* parent)
    : CMyViewHost(parent),
      m_editors{new CPageView(this), new CKeyboardView(this), new CMenuView(this)},
      m_imageView(new CImageView(this)) {
  setObjectName(QStringLiteral("59648"));  // AFX_IDW_PANE_FIRST
  // The editors get the names 100 to 102 in array order, and the image view takes the next one,
  // 103.
  int id = 100;
  for (CEditorView* view : m_editors) view->setObjectName(QString::number(id++));
  m_imageView->setObjectName(QString::number(id));
  if (theApp.m_pAppData) {
    // Opening only repaints: the background text goes.
    static const UINT codes[] = {EVT_PROJECT_OPENED, EVT_PROJECT_CLOSED};
    theApp.m_pAppData->m_eventLib.Register(this, &CMyClient::OnProjectEvent, codes, std::size(codes));
    m_bRegistered = true;
  }
}

CMyClient::~CMyClient() {
  if (m_bRegistered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

void CMyClient::FitView(CMyView* view) const {
  // Equal geometry is skipped, so a view that already fits gets no needless resize.
  if (view && view->geometry() != rect()) view->setGeometry(rect());
}

void CMyClient::SetView(CMyView* view) {
  if (view == m_shown) return;
  // Fitted before it is shown, so the view doesn't first appear at an old size.
  FitView(view);
  CMyView* old = m_shown;
  if (old) old->HideView();
  m_shown = view;
  if (view) {
    view->ShowView();
    view->setFocus();
  }
  // Sent last, when m_shown already names the new view, so listeners that ask for the active view
  // get the right answer. Either pointer may be null.
  BroadcastEvent(EVT_VIEW_CHANGED, view, reinterpret_cast<LONG_PTR>(old));
}

// Null when nothing is shown and also for the image view, which is no editor.
CEditorView* CMyClient::GetActiveView() const { return dynamic_cast<CEditorView*>(m_shown); }

CEditorView* CMyClient::GetEditorView(int kind) const {
  // The kind is used as the index, so the order of m_editors must follow the page kinds.
  return kind >= PAGE_KIND_PAGE && kind <= PAGE_KIND_MENU ? m_editors[kind] : nullptr;
}

void CMyClient::RedrawView() {
  // Paints at once instead of queueing an update; the viewport is the part of a scrolling view
  // that carries the drawing.
  if (m_shown) m_shown->viewport()->repaint();
}

long CMyClient::OnProjectEvent(void* user, UINT event, ULONG_PTR, ULONG_PTR) {
  auto* client = static_cast<CMyClient*>(user);
  client->update();
  // Both events repaint the background, but only closing takes the view away.
  if (event != EVT_PROJECT_CLOSED || !client->m_shown) return 0;
  CMyView* old = client->m_shown;
  old->HideView();
  client->m_shown = nullptr;
  BroadcastEvent(EVT_VIEW_CHANGED, nullptr, reinterpret_cast<LONG_PTR>(old));
  return 0;
}

void CMyClient::resizeEvent(QResizeEvent*) { FitView(m_shown); }

void CMyClient::paintEvent(QPaintEvent* event) {
  if (event->rect().isEmpty()) return;
  QPainter p(this);
  const CProject* project = TheProject();
  if (project && project->IsOpen()) {
    p.fillRect(event->rect(), GetSysColor(COLOR_APPWORKSPACE));
    return;
  }
  // The text is laid out against the whole client area, not the damaged part, so a partial repaint
  // puts it in the same place.
  p.fillRect(rect(), GetSysColor(COLOR_APPWORKSPACE));
  p.setPen(GetSysColor(COLOR_WINDOWTEXT));
  p.drawText(rect(), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Panelwright 3.1h\nBuild Nov 16 2021"));
}
