// The page, keyboard and menu panes over the project's three page lists.
#include <QTimer>

#include "document/designerevents.h"
#include "document/pagelist.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/sudopagerd.h"
#include "shellbase/designerstrings.h"
#include "shellbase/framehooks.h"
#include "shellbase/shellutil.h"
#include "shelllists/listctrls.h"
#include "shelllists/listpanes.h"

namespace {

// Entries of id 0 without text divide the menu into groups. The ids here must agree with those in
// kPageCmds, which ties each one to its role.
constexpr CMenuTableItem kPagePopup[] = {
    {20030, "添加新项(&N)"}, {0, nullptr}, {20031, "删除(&D)"},     {0, nullptr},        {20033, "全部选择(&A)"},
    {20032, "反向选择(&R)"}, {0, nullptr}, {20036, "移到顶部(&T)"}, {20034, "上移(&U)"}, {20035, "下移(&M)"},
    {20037, "移到底部(&B)"},
};
constexpr CMenuTableItem kKeyboardPopup[] = {
    {20050, "添加新项(&N)"}, {0, nullptr}, {20051, "删除(&D)"}, {0, nullptr},    {20053, "全部选择(&A)"},
    {20052, "反向选择(&R)"}, {0, nullptr}, {20057, "移到顶部"}, {20054, "上移"}, {20055, "下移"},
    {20056, "移到底部"},
};
constexpr CMenuTableItem kMenuPopup[] = {
    {20070, "添加新项(&N)"}, {0, nullptr}, {20071, "删除(&D)"}, {0, nullptr},    {20073, "全部选择(&A)"},
    {20072, "反向选择(&R)"}, {0, nullptr}, {20074, "移到顶部"}, {20075, "上移"}, {20076, "下移"},
    {20077, "移到底部"},
};

// The values go by position, not by number: add, delete, invert selection, select all, to top, up,
// down, to bottom, and last the renumber command, 0 where a pane has none. So 20036 (to top)
// stands before 20034 (up). A swapped pair would make a menu item run another item's action.
constexpr CListPaneCmds kPageCmds{20030, 20031, 20032, 20033, 20036, 20034, 20035, 20037, 0};
constexpr CListPaneCmds kKeyboardCmds{20050, 20051, 20052, 20053, 20057, 20054, 20055, 20056, 0};
constexpr CListPaneCmds kMenuCmds{20070, 20071, 20072, 20073, 20074, 20075, 20076, 20077, 0};

struct KindEvents {
  UINT open, added, removed;
};
// Maps a page kind to the three events its pane listens to. A kind that is neither keyboard nor
// menu counts as a page.
KindEvents EventsOf(int kind) {
  switch (kind) {
    case PAGE_KIND_KEYBOARD: return {EVT_KEYBOARD_OPEN, EVT_KEYBOARD_ADDED, EVT_KEYBOARD_REMOVED};
    case PAGE_KIND_MENU: return {EVT_MENU_OPEN, EVT_MENU_ADDED, EVT_MENU_REMOVED};
    default: return {EVT_PAGE_OPEN, EVT_PAGE_ADDED, EVT_PAGE_REMOVED};
  }
}

bool RegisterMenus() {
  RegisterMenuTable(121, kPagePopup);
  RegisterMenuTable(122, kKeyboardPopup);
  RegisterMenuTable(123, kMenuPopup);
  return true;
}

}  // namespace

CPageListPane::CPageListPane(UINT paneId, UINT caption, UINT popupMenu, const char* popupName,
                             const CListPaneCmds& cmds, UINT question, CPageListCtrl* list, QWidget* parent)
    : CListPane(paneId, caption, popupMenu, popupName, cmds, question, list, parent) {
  // The static makes the first pane built, of whichever kind, register all three menus; later
  // panes skip it.
  static const bool registered = RegisterMenus();
  (void)registered;
  const KindEvents e = EventsOf(list->GetKind());
  // Besides the events common to the three panes, a pane registers only those of its own kind, so
  // opening a keyboard does not reach the menu pane.
  const UINT codes[] = {EVT_OBJ_ADDED,      EVT_OBJ_REMOVED,    e.open,          e.added, e.removed,
                        EVT_PROJECT_OPENED, EVT_PROJECT_CLOSED, EVT_VIEW_CHANGED};
  RegisterEvents(codes);
}

// The cast holds because the constructor accepts nothing but a CPageListCtrl for the base's list
// control.
CPageListCtrl* CPageListPane::GetPageList() const { return static_cast<CPageListCtrl*>(GetListCtrl()); }

// The ids come in list order; without a list the result is empty.
std::vector<int> CPageListPane::SnapshotIds() const {
  std::vector<int> ids;
  if (const CPageList* list = GetPageList()->GetList()) {
    for (const CPageObj* page : list->GetPages()) ids.push_back(page->GetId());
  }
  return ids;
}

sudo::SudoRd* CPageListPane::MakeRecord() const {
  CPageList* list = GetPageList()->GetList();
  return list ? new sudo::PagelistRd(list) : nullptr;
}

// Only asks the project for a new page of the pane's kind. The row count follows in OnEvent, when
// the matching added event arrives.
void CPageListPane::OnAdd() {
  CProject* project = TheProject();
  if (!project) return;
  switch (GetPageList()->GetKind()) {
    case PAGE_KIND_KEYBOARD: project->OnNewKeyboard(); break;
    case PAGE_KIND_MENU: project->OnNewMenu(); break;
    default: project->OnNewPage(); break;
  }
}

void CPageListPane::RemoveSelected() {
  CPageListCtrl* ctrl = GetPageList();
  CPageList* list = ctrl->GetList();
  if (!list) return;
  const std::vector<int> rows = ctrl->GetSelectedRows();
  ctrl->SetSuspended(TRUE);
  // Goes from the last row to the first, so that a removal does not shift rows still to be
  // removed. With rows 1, 3 and 4 selected, removing 1 first would turn 3 and 4 into 2 and 3. This
  // relies on GetSelectedRows giving ascending rows.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) list->RemoveAt(*it);
  ctrl->SetSuspended(FALSE);
  // The count is refreshed once the suspension is lifted. The selection goes last, since its row
  // numbers may now stand for other pages.
  ctrl->RefreshCount();
  ctrl->DeselectAll();
}

void CPageListPane::OnEvent(UINT event, ULONG_PTR p1, ULONG_PTR p2) {
  CPageListCtrl* ctrl = GetPageList();
  const KindEvents e = EventsOf(ctrl->GetKind());
  if (event == EVT_PROJECT_OPENED || event == EVT_PROJECT_CLOSED || event == e.added || event == e.removed) {
    ctrl->RefreshCount();
  } else if (event == e.open) {
    const CPageList* list = ctrl->GetList();
    // For the open event p1 is the opened page. The row is -1 when there is no list, and then
    // nothing is selected.
    const int row = list ? list->IndexOf(reinterpret_cast<CPageObj*>(p1)) : -1;
    // A row that is already selected is left alone, so opening one page of a multiple selection
    // does not disturb the others.
    if (row >= 0 && !ctrl->selectionModel()->isRowSelected(row, {})) ctrl->SelectItem(row);
    if (isHidden()) {
      const UINT paneId = objectName().toUInt();
      // Shows the hidden pane from the event loop, after the current event has been handled. With
      // this as context the call is dropped if the pane is destroyed first, and the hook is looked
      // up only when the timer fires, as it may have been cleared by then.
      QTimer::singleShot(0, this, [paneId] {
        if (FrameHooks().showPaneById) FrameHooks().showPaneById(paneId, TRUE);
      });
    }
  } else if (event == EVT_OBJ_ADDED || event == EVT_OBJ_REMOVED) {
    // An added or removed object leaves the number of pages as it was, so a repaint is enough.
    ctrl->viewport()->update();
  } else if (event == EVT_VIEW_CHANGED) {
    OnViewChanged(p2);
  }
}

// The menu number must be the one RegisterMenus gave the matching table: 121 for pages, 122 for
// keyboards, 123 for menus.
CPagePane::CPagePane(QWidget* parent)
    : CPageListPane(kPaneId, kStrPanePages, 121, "PagePanePopup", kPageCmds, kStrQueryDeletePages, new CPageListCtrl,
                    parent) {}

CKeyboardPane::CKeyboardPane(QWidget* parent)
    : CPageListPane(kPaneId, kStrPaneKeyboards, 122, "KeyboardPanePopup", kKeyboardCmds, kStrQueryDeleteKeyboards,
                    new CKeyboardListCtrl, parent) {}

CMenuPane::CMenuPane(QWidget* parent)
    : CPageListPane(kPaneId, kStrPaneMenus, 123, "MenuPanePopup", kMenuCmds, kStrQueryDeleteMenus, new CMenuListCtrl,
                    parent) {}
