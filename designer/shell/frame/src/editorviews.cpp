/*
 * Gives the page, keyboard and menu editors one shared view class that differs only in its kind.
 * The kind selects the drawing tools on offer and the pair of open and removing events the view
 * listens to. An open event loads the page and activates the view; a removing event for the shown
 * page deactivates it.
 */
#include "shellframe/editorviews.h"

#include <algorithm>

#include "document/designerevents.h"
#include "document/drawobjkinds.h"
#include "document/drawtool.h"
#include "document/pageobj.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"

CEditorView::CEditorView(int kind, QWidget* parent)
    : CDrawObjView(parent), m_nKind(kind), m_tools(DrawToolCommandsOf(kind)) {
  switch (kind) {
    case PAGE_KIND_KEYBOARD: m_openEvent = EVT_KEYBOARD_OPEN, m_removingEvent = EVT_KEYBOARD_REMOVING; break;
    case PAGE_KIND_MENU: m_openEvent = EVT_MENU_OPEN, m_removingEvent = EVT_MENU_REMOVING; break;
    // Every kind other than keyboard and menu listens to the page events.
    default: m_openEvent = EVT_PAGE_OPEN, m_removingEvent = EVT_PAGE_REMOVING; break;
  }
  if (theApp.m_pAppData) {
    const UINT codes[] = {m_openEvent, m_removingEvent};
    theApp.m_pAppData->m_eventLib.Register(this, &CEditorView::OnEvent, codes, std::size(codes));
  }
}

CEditorView::~CEditorView() {
  // The data may be missing when the view is destroyed; then there is no library left to
  // unregister from.
  if (theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

long CEditorView::OnEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR) {
  // The library calls a static function, so the view comes back through the pointer given to
  // Register.
  auto* view = static_cast<CEditorView*>(user);
  auto* page = reinterpret_cast<CPageObj*>(p1);
  if (!page) return 0;
  if (event == view->m_openEvent) {
    // An open event for the page already set changes nothing, so its view is not activated again.
    if (page != view->GetPage()) {
      view->SetPage(page);
      view->Activate();
    }
  } else if (event == view->m_removingEvent && page == view->GetPage()) {
    view->Deactivate();
  }
  return 0;
}

BOOL CEditorView::HasTool(UINT id) const {
  return std::find(m_tools.begin(), m_tools.end(), id) != m_tools.end() ? TRUE : FALSE;
}

// A tool needs a page to draw on, so it is disabled while none is set.
BOOL CEditorView::IsToolEnabled(UINT id) const { return HasTool(id) && GetPage() ? TRUE : FALSE; }

BOOL CEditorView::IsToolChecked(UINT id) const {
  if (!HasTool(id)) return FALSE;
  const CDrawTool* tool = GetCurrentTool();
  // Without a current tool the type counts as -1, so a command that maps to -1 shows as checked.
  return (tool ? tool->GetType() : -1) == DrawToolOfCommand(id) ? TRUE : FALSE;
}

BOOL CEditorView::OnToolCommand(UINT id) {
  // FALSE says that the id is not among this kind's tools and that the current tool was left
  // alone.
  if (!HasTool(id)) return FALSE;
  SelectTool(DrawToolOfCommand(id));
  return TRUE;
}

CPageView::CPageView(QWidget* parent) : CEditorView(PAGE_KIND_PAGE, parent) {}

CKeyboardView::CKeyboardView(QWidget* parent) : CEditorView(PAGE_KIND_KEYBOARD, parent) {}

CMenuView::CMenuView(QWidget* parent) : CEditorView(PAGE_KIND_MENU, parent) {}
