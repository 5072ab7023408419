/*
 * Shows the objects of the open page, keyboard or menu as a list, one row for each in the page's
 * own order, and offers commands to delete and reorder them. The model holds just a row count;
 * cell texts are read from the page when they are drawn. Project events decide which page is shown
 * and when the count is read again, and selecting a row selects the object in the page's view. The
 * pane owns the actions and asks the list which of them are enabled whenever the rows or the
 * selection change. The page pointer is borrowed and is dropped when a removal or project event
 * arrives.
 */
#include "document/drawobjpane.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <algorithm>
#include <array>

#include "document/designerevents.h"
#include "document/drawobj.h"
#include "document/drawobjkinds.h"
#include "document/drawobjview.h"
#include "document/listpaneicons.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/sudoscope.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/mypanetoolbar.h"
#include "shellbase/shellutil.h"
#include "uilib/rowcountmodel.h"

namespace {

constexpr CMenuTableItem kPanePopupItems[] = {
    {ID_DRAWOBJ_DELETE, "删除(&D)"},       {0, nullptr},
    {ID_DRAWOBJ_MOVE_TOP, "移到顶部(&T)"}, {ID_DRAWOBJ_MOVE_UP, "上移(&U)"},
    {ID_DRAWOBJ_MOVE_DOWN, "下移(&M)"},    {ID_DRAWOBJ_MOVE_BOTTOM, "移到底部(&B)"},
};

// Columns in display order: header string and width. The widths are in
// quarters of a Chinese character's width; -1 takes the rest of the list's width.
struct ColumnDef {
  UINT header;
  int width;
};
// GetCellText switches on the position in this array, and kColumnCount must equal its length, so a
// change here has to be carried through to both.
constexpr ColumnDef kColumns[] = {{kStrColumnId, 20}, {kStrColumnType, 35}, {kStrColumnPos, 25}, {kStrColumnName, -1}};
constexpr int kColumnCount = 4;

QStringList ColumnHeaders() {
  QStringList headers;
  for (const ColumnDef& column : kColumns) headers << LoadStr(column.header);
  return headers;
}

// The part of a command's prompt after the line break: its short name.
QString ShortName(UINT id) {
  const QString prompt = LoadStr(id);
  const int br = prompt.indexOf(QLatin1Char('\n'));
  // A prompt without a line break is used whole.
  return br < 0 ? prompt : prompt.mid(br + 1);
}

// Toolbar pictures: the list panes' cross and arrows.
QIcon MakeIcon(UINT id) { return ListPaneIcon(id == ID_DRAWOBJ_DELETE ? 1 : id == ID_DRAWOBJ_MOVE_UP ? 2 : 3); }

}  // namespace

CDrawObjListCtrl::CDrawObjListCtrl(QWidget* parent)
    : CMyListCtrl(parent),
      m_model(new CRowCountModel(
          ColumnHeaders(), [this](int row, int column) { return GetCellText(row, column); }, this)) {
  setObjectName(QString::number(kCtrlId));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::NoFrame);
  setModel(m_model);
  const int unit = fontMetrics().horizontalAdvance(QChar(u'中'));
  std::array<Column, kColumnCount> columns;
  for (int i = 0; i < kColumnCount; ++i) {
    // Quarters of a character become pixels: with a character 16 pixels wide, the id column's 20
    // gives 20 * 16 / 4 = 80. The -1 is passed on unscaled.
    columns[i] = {kColumns[i].width < 0 ? -1 : kColumns[i].width * unit / 4, QString()};
  }
  SetHeader(columns);
  // A click on the row that is already selected changes no selection, so the selectionChanged
  // handler below would miss it.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { SelectInView(index.row()); });
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { OnDoubleClick(index.row()); });
  // A row that became selected and current while the list is shown.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const QModelIndex current = currentIndex();
    // Qt keeps the current index apart from the selection, so a current row may be unselected and
    // both are checked. While the list is hidden, its changes leave the view's selection alone.
    if (current.isValid() && isVisible() && selectionModel()->isRowSelected(current.row(), {})) {
      SelectInView(current.row());
    }
  });
  if (theApp.m_pAppData) {
    static const UINT codes[] = {EVT_OBJ_ADDED,    EVT_OBJ_REMOVED,    EVT_OBJ_ORDER,        EVT_PAGE_OPEN,
                                 EVT_PAGE_REMOVED, EVT_KEYBOARD_OPEN,  EVT_KEYBOARD_REMOVED, EVT_MENU_OPEN,
                                 EVT_MENU_REMOVED, EVT_PROJECT_OPENED, EVT_PROJECT_CLOSED,   EVT_IMAGE_OPEN};
    theApp.m_pAppData->m_eventLib.Register(this, &CDrawObjListCtrl::OnProjEvent, codes, std::size(codes));
    // Remembered so that the destructor unregisters only what was really registered.
    m_bRegistered = true;
  }
}

// The event library was given this pointer, so it has to forget the list before the list is gone.
// The application data is tested again because it may no longer exist.
CDrawObjListCtrl::~CDrawObjListCtrl() {
  if (m_bRegistered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

// Static entry point for the event library; user is the list that was passed to Register.
long CDrawObjListCtrl::OnProjEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR) {
  static_cast<CDrawObjListCtrl*>(user)->OnEvent(event, p1);
  return 0;
}

void CDrawObjListCtrl::OnEvent(UINT event, ULONG_PTR p1) {
  // What p1 holds depends on the event: a page for the open and removed events, an object for
  // EVT_OBJ_ORDER. This cast is therefore used only in the page cases.
  auto* page = reinterpret_cast<CPageObj*>(p1);
  switch (event) {
    case EVT_PAGE_OPEN:
    case EVT_KEYBOARD_OPEN:
    case EVT_MENU_OPEN:
      if (page != m_pPage) ShowPage(page);
      break;
    case EVT_PAGE_REMOVED:
    case EVT_KEYBOARD_REMOVED:
    case EVT_MENU_REMOVED:
      // Removing some other page leaves the list as it is.
      if (page && page == m_pPage) ShowPage(nullptr);
      break;
    case EVT_PROJECT_OPENED:
    case EVT_PROJECT_CLOSED:
    case EVT_IMAGE_OPEN:
      if (m_pPage) ShowPage(nullptr);
      break;
    case EVT_OBJ_ADDED:
    case EVT_OBJ_REMOVED:
      // Which object was added or removed does not matter, because the count is read again from
      // the shown page. DeleteSelected sets m_bSuppress to hold this back during its loop.
      if (!m_bSuppress) RefreshCount();
      break;
    case EVT_OBJ_ORDER:
      if (m_pPage) {
        const int row = m_pPage->IndexOfObj(reinterpret_cast<CDrawObj*>(p1));
        if (row >= 0) SelectItem(row);
      }
      break;
    default: break;
  }
}

void CDrawObjListCtrl::ShowPage(CPageObj* page) {
  // The page is set before the reset, because the reset makes the rows be read again and
  // GetCellText takes them from m_pPage. A null page empties the list.
  m_pPage = page;
  m_model->Reset(page ? page->GetObjCount() : 0);
}

void CDrawObjListCtrl::SetItemCount(int count) { m_model->SetCount(count); }

void CDrawObjListCtrl::RefreshCount() { SetItemCount(m_pPage ? m_pPage->GetObjCount() : 0); }

QString CDrawObjListCtrl::GetCellText(int row, int column) const {
  const CDrawObj* obj = m_pPage ? m_pPage->GetObjAt(row) : nullptr;
  if (!obj) return {};
  switch (column) {
    case 0: return QString::number(static_cast<UINT>(obj->GetId()));
    case 1: {
      QString name;
      GetDrawObjTypeName(obj->GetType(), name);
      return name;
    }
    case 2: return QStringLiteral("%1, %2").arg(obj->GetRect().left).arg(obj->GetRect().top);
    case 3: return obj->GetName();
    default: return {};
  }
}

BOOL CDrawObjListCtrl::IsCommandEnabled(UINT id) const {
  const int selected = GetSelectedCount();
  if (id == ID_DRAWOBJ_DELETE) return selected >= 1 ? TRUE : FALSE;
  // Relies on the four move ids being consecutive, from ID_DRAWOBJ_MOVE_TOP to
  // ID_DRAWOBJ_MOVE_BOTTOM.
  if (id < ID_DRAWOBJ_MOVE_TOP || id > ID_DRAWOBJ_MOVE_BOTTOM) return FALSE;
  // A move needs exactly one selected row and at least one other row to pass; the object must also
  // be unlocked.
  if (selected != 1 || GetItemCount() <= 1 || !m_pPage) return FALSE;
  const CDrawObj* obj = m_pPage->GetObjAt(GetFirstSelected());
  return obj && !obj->IsLocked() ? TRUE : FALSE;
}

void CDrawObjListCtrl::OnCommand(UINT id) {
  // Checked again here, so the move code below can rely on a page and a selected object being
  // present.
  if (!IsCommandEnabled(id)) return;
  if (id == ID_DRAWOBJ_DELETE) {
    DeleteSelected();
    return;
  }
  const sudo::SudoScope scope;
  CDrawObj* obj = m_pPage->GetObjAt(GetFirstSelected());
  int row = -1;
  switch (id) {
    case ID_DRAWOBJ_MOVE_TOP: row = m_pPage->MoveObjToTop(obj); break;
    case ID_DRAWOBJ_MOVE_UP: row = m_pPage->MoveObjUp(obj); break;
    case ID_DRAWOBJ_MOVE_DOWN: row = m_pPage->MoveObjDown(obj); break;
    default: row = m_pPage->MoveObjToBottom(obj); break;
  }
  // A row of -1 means that nothing was moved, and the selection is left alone.
  if (row != -1) SelectMoved(row);
}

void CDrawObjListCtrl::DeleteSelected() {
  const sudo::SudoScope scope;
  const std::vector<int> rows = GetSelectedRows();
  if (!m_pPage || rows.empty()) return;
  m_bSuppress = TRUE;
  // Goes from the last selected row to the first, so a removal does not shift the rows still to
  // come. With rows 1 and 3, removing 1 first would turn row 3 into row 2. This needs
  // GetSelectedRows to give ascending rows.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) m_pPage->RemoveObjAt(*it, FALSE);
  m_bSuppress = FALSE;
  // One refresh makes up for the events that were held back in the loop.
  RefreshCount();
  DeselectAll();
}

void CDrawObjListCtrl::MoveItem(int from, int to) {
  if (!m_pPage) return;
  const int row = m_pPage->MoveObj(from, to);
  if (row == -1 || row == from) return;
  SelectMoved(row);
}

void CDrawObjListCtrl::SelectMoved(int row) {
  if (!m_bSuppress) RefreshCount();
  DeselectAll();
  SelectItem(row);
  // A move changes the order but not the number of rows, so the count-only model may have nothing
  // to announce; the repaint fetches the new texts.
  viewport()->update();
}

void CDrawObjListCtrl::SelectInView(int row) {
  CDrawObj* obj = m_pPage ? m_pPage->GetObjAt(row) : nullptr;
  // Passing FALSE replaces the view's selection by this one object. Without an attached view
  // nothing happens.
  if (CDrawObjView* view = m_pPage ? m_pPage->GetView() : nullptr; view && obj) view->Select(obj, FALSE);
}

void CDrawObjListCtrl::OnDoubleClick(int row) {
  CDrawObj* obj = m_pPage ? m_pPage->GetObjAt(row) : nullptr;
  if (!obj) return;
  const sudo::SudoScope scope;
  obj->Activate(TRUE);
}

void CDrawObjListCtrl::keyPressEvent(QKeyEvent* event) {
  // During a drag the key goes to the base class instead, so rows do not vanish under the drag.
  if (event->key() == Qt::Key_Delete && !IsDragging()) {
    DeleteSelected();
    return;
  }
  CMyListCtrl::keyPressEvent(event);
}

void CDrawObjListCtrl::contextMenuEvent(QContextMenuEvent* event) {
  const CProject* project = TheProject();
  if (!m_menuOwner || !project || !project->IsOpen()) return;
  // Brings the enabled states up to date just before the menu is shown from them.
  m_menuOwner->UpdateActions();
  ShowPopupMenu(CDrawObjPane::kPopupMenu, QStringLiteral("DrawObjPanePopup"), event->globalPos().x(),
                event->globalPos().y(), m_menuOwner);
}

CDrawObjPane::CDrawObjPane(const QString& title, QWidget* parent)
    : CMyPane(title, QString::number(kPaneId), parent), m_pList(new CDrawObjListCtrl) {
  // The static makes the comma expression run once, so the menu table is registered a single time
  // however many panes are built.
  static const bool registered = (RegisterMenuTable(kPopupMenu, kPanePopupItems), true);
  (void)registered;
  auto* bar = new CMyPaneToolBar;
  // Needs consecutive ids from delete to move-to-bottom. Each id gets an action for the popup
  // menu, but only delete, up and down also get a toolbar button.
  for (UINT id = ID_DRAWOBJ_DELETE; id <= ID_DRAWOBJ_MOVE_BOTTOM; ++id) {
    auto* action = new QAction(ShortName(id), this);
    action->setData(id);
    action->setObjectName(QString::number(id));
    // The status tip is the prompt's part before the line break; ShortName takes the part after
    // it.
    action->setStatusTip(LoadStr(id).section(QLatin1Char('\n'), 0, 0));
    connect(action, &QAction::triggered, this, [this, id] {
      m_pList->OnCommand(id);
      UpdateActions();
    });
    addAction(action);
    if (id == ID_DRAWOBJ_DELETE || id == ID_DRAWOBJ_MOVE_UP || id == ID_DRAWOBJ_MOVE_DOWN) {
      action->setIcon(MakeIcon(id));
      bar->addAction(action);
      if (id == ID_DRAWOBJ_DELETE) bar->addSeparator();
    }
  }
  SetToolBar(bar);
  SetContent(m_pList);
  m_pList->SetMenuOwner(this);
  connect(m_pList->model(), &QAbstractItemModel::modelReset, this, [this] { UpdateActions(); });
  connect(m_pList->model(), &QAbstractItemModel::rowsInserted, this, [this] { UpdateActions(); });
  connect(m_pList->model(), &QAbstractItemModel::rowsRemoved, this, [this] { UpdateActions(); });
  connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateActions(); });
  UpdateActions();
}

QAction* CDrawObjPane::FindAction(UINT id) const {
  for (QAction* action : actions()) {
    if (action->data().toUInt() == id) return action;
  }
  return nullptr;
}

// An object can be locked or unlocked without a signal from the model or the selection, so the
// states are refreshed when the mouse comes in.
void CDrawObjPane::enterEvent(QEnterEvent* event) {
  UpdateActions();
  CMyPane::enterEvent(event);
}

void CDrawObjPane::UpdateActions() {
  for (QAction* action : actions()) action->setEnabled(m_pList->IsCommandEnabled(action->data().toUInt()));
}
