/*
 * Lists the project's pages, keyboards, menus and user images, fetching each cell's text on
 * demand. A shared base wires up the model, columns and signals, while the two branches below it
 * supply count, text, opening and moving. They look the project up anew on each call, so without
 * one the count is 0, cells are empty and a move gives -1. A move runs MoveInList, RefreshCount
 * and SelectMoved in that order, and the new selection passes through the same opening check as a
 * user's.
 */
#include "shelllists/listctrls.h"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "document/designerevents.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/userimagelist.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "shelllists/listpanes.h"
#include "uilib/rowcountmodel.h"

namespace {

constexpr UINT kPageHeaders[] = {kStrPageColId, kStrPageColName, kStrPageColObjs};
constexpr UINT kKeyboardHeaders[] = {kStrKeyboardColIndex, kStrKeyboardColName, kStrKeyboardColObjs};
constexpr UINT kMenuHeaders[] = {kStrMenuColIndex, kStrMenuColName, kStrMenuColObjs};
constexpr UINT kImageHeaders[] = {kStrImageColId, kStrImageColFile};
constexpr int kPageWidths[] = {20, 60, -1};
constexpr int kImageWidths[] = {20, -1};

}  // namespace

CProjListCtrl::CProjListCtrl(int columns, const UINT* headers, const int* widths, bool onlyVisibleOpens,
                             QWidget* parent)
    : CMyListCtrl(parent), m_bOnlyVisibleOpens(onlyVisibleOpens) {
  QStringList texts;
  for (int i = 0; i < columns; ++i) texts << LoadStr(headers[i]);
  // The model calls back into GetCellText, which is still pure virtual at this point, so no cell
  // may be read before the derived constructor has run.
  m_model = new CRowCountModel(texts, [this](int row, int column) { return GetCellText(row, column); }, this);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setFrameShape(QFrame::NoFrame);
  // setModel gives the view a new selection model, so the connections to selectionModel() below
  // must come after it.
  setModel(m_model);
  // Widths in quarters of a Chinese character; -1 takes the rest.
  const int unit = fontMetrics().horizontalAdvance(QChar(u'中'));
  std::vector<Column> cols;
  // A width of 20 is thus five characters: at 12 pixels each, 20 * 12 / 4 = 60 pixels.
  for (int i = 0; i < columns; ++i) cols.push_back({widths[i] < 0 ? -1 : widths[i] * unit / 4, texts[i]});
  SetHeader(cols);
  // A click on a row already selected and current changes neither, so the two signals below stay
  // silent and this one reopens the item.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.row() >= 0) OpenItem(index.row());
  });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OpenIfSelectedCurrent(); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { OpenIfSelectedCurrent(); });
}

CProjListCtrl::~CProjListCtrl() = default;

// Hooked to both signals because selection and current row change one after the other, and the
// first signal can still see the old current row. One click may open the same item more than once,
// so OpenItem has to bear repeats.
void CProjListCtrl::OpenIfSelectedCurrent() {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), {})) return;
  if (m_bOnlyVisibleOpens && !isVisible()) return;
  OpenItem(current.row());
}

void CProjListCtrl::SetItemCountEx(int count) { m_model->SetCount(count); }

// SetSuspended(FALSE) does not catch up by itself, so a count that changed meanwhile shows only
// after another call.
void CProjListCtrl::RefreshCount() {
  if (!m_bSuspend) SetItemCountEx(GetListCount());
}

void CProjListCtrl::SelectMoved(int row) {
  DeselectAll();
  SelectItem(row);
  // A move keeps the count, so the repaint is requested here to have the cells read again in their
  // new order.
  viewport()->update();
}

void CProjListCtrl::MoveItem(int from, int to) {
  const int row = MoveInList(from, to);
  // Both a refused move and a drop in place leave the selection untouched.
  if (row == -1 || row == from) return;
  RefreshCount();
  SelectMoved(row);
}

void CProjListCtrl::keyPressEvent(QKeyEvent* event) {
  // Delete is consumed here even without a pane; during a drag it goes to the base class instead.
  if (event->key() == Qt::Key_Delete && !IsDragging()) {
    if (m_pane) m_pane->OnDeleteKey();
    return;
  }
  CMyListCtrl::keyPressEvent(event);
}

void CProjListCtrl::contextMenuEvent(QContextMenuEvent* event) {
  const CProject* project = TheProject();
  if (m_pane && project && project->IsOpen()) m_pane->ShowContextMenu(event->globalPos());
}

CPageListCtrl::CPageListCtrl(QWidget* parent) : CPageListCtrl(PAGE_KIND_PAGE, kPageHeaders, parent) {
  // Replaces the name "2" set by the delegated constructor, which keyboards and menus keep; 0xE900
  // becomes "59648".
  setObjectName(QString::number(kCtrlId));
}

CPageListCtrl::CPageListCtrl(int kind, const UINT* headers, QWidget* parent)
    : CProjListCtrl(3, headers, kPageWidths, true, parent), m_nKind(kind) {
  setObjectName(QStringLiteral("2"));
}

CPageList* CPageListCtrl::GetList() const {
  CProject* project = TheProject();
  return project ? project->GetPageMgr().GetList(m_nKind) : nullptr;
}

int CPageListCtrl::GetListCount() const {
  const CPageList* list = GetList();
  return list ? list->GetCount() : 0;
}

QString CPageListCtrl::GetCellText(int row, int column) const {
  const CPageList* list = GetList();
  const CPageObj* page = list ? list->GetAt(row) : nullptr;
  if (!page) return {};
  switch (column) {
    // Pages show their id, while keyboards and menus show the zero-based row, so their numbers
    // change when rows are moved.
    case 0: return QString::number(m_nKind == PAGE_KIND_PAGE ? static_cast<UINT>(page->GetId()) : UINT(row));
    case 1: return page->GetName();
    case 2: return QString::number(static_cast<UINT>(page->GetObjCount()));
    default: return {};
  }
}

void CPageListCtrl::OpenItem(int row) {
  const CPageList* list = GetList();
  if (CPageObj* page = list ? list->GetAt(row) : nullptr) page->Open();
}

int CPageListCtrl::MoveInList(int from, int to) {
  CPageList* list = GetList();
  return list ? list->Move(from, to) : -1;
}

CKeyboardListCtrl::CKeyboardListCtrl(QWidget* parent) : CPageListCtrl(PAGE_KIND_KEYBOARD, kKeyboardHeaders, parent) {}

CMenuListCtrl::CMenuListCtrl(QWidget* parent) : CPageListCtrl(PAGE_KIND_MENU, kMenuHeaders, parent) {}

CUserImageListCtrl::CUserImageListCtrl(QWidget* parent) : CProjListCtrl(2, kImageHeaders, kImageWidths, false, parent) {
  setObjectName(QStringLiteral("2"));
}

CUserImageList* CUserImageListCtrl::GetList() const {
  CProject* project = TheProject();
  return project ? &project->GetUserImages() : nullptr;
}

int CUserImageListCtrl::GetListCount() const {
  const CUserImageList* list = GetList();
  return list ? list->GetCount() : 0;
}

QString CUserImageListCtrl::GetCellText(int row, int column) const {
  const CUserImageList* list = GetList();
  IProjImage* image = nullptr;
  // A successful GetAt hands over a reference, so each path after this line must reach Release.
  if (!list || !list->GetAt(row, &image)) return {};
  QString text;
  if (column == 0)
    text = QString::number(static_cast<UINT>(image->GetId()));
  else if (column == 1)
    text = image->GetFileName();
  image->Release();
  return text;
}

void CUserImageListCtrl::OpenItem(int row) {
  const CUserImageList* list = GetList();
  IProjImage* image = nullptr;
  if (!list || !list->GetAt(row, &image)) return;
  // The reference is held until the broadcast returns; a handler that keeps the image longer needs
  // its own.
  BroadcastEvent(EVT_IMAGE_OPEN, image, 0);
  image->Release();
}

int CUserImageListCtrl::MoveInList(int from, int to) {
  CUserImageList* list = GetList();
  return list ? list->Move(from, to) : -1;
}
