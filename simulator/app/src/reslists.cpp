/*
 * Lists pages, keyboards, menus and images in tables and passes a chosen row on. A list sets the
 * row count of its model, and the model fetches cell text through a callback into the list's Text,
 * so cells are read from the source when they are displayed. Load and unload events refill or
 * empty the rows. A row the user picks goes through OnRowChosen to Choose, which requests the page
 * or broadcasts the image; the event for a shown page selects its row without a new request.
 */
#include "simapp/reslists.h"

#include <QHeaderView>

#include "simcore/appdata.h"
#include "simcore/simevents.h"
#include "simcore/simstrings.h"

// ---- CResListModel ------------------------------------------------------------------------

CResListModel::CResListModel(QStringList headers, TextSource text, QObject* parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers)), m_text(std::move(text)) {}

// Negative counts become zero. The reset makes attached views drop their selection and current
// row, even when the count stays the same.
void CResListModel::SetRowCount(int count) {
  beginResetModel();
  m_rows = std::max(count, 0);
  endResetModel();
}

int CResListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int CResListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant CResListModel::data(const QModelIndex& index, int role) const {
  // The index check keeps a stale or foreign index from reaching the callback with a row beyond
  // the count.
  if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  return m_text(index.row(), index.column());
}

QVariant CResListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size()) return {};
  return m_headers[section];
}

// ---- CResList ---------------------------------------------------------------------------------

CResList::CResList(CAppData& app, std::initializer_list<std::pair<UINT, int>> headers, bool pages, QWidget* parent)
    : CMyList(parent), m_app(app) {
  QStringList texts;
  std::vector<Column> columns;
  for (const auto& [id, width] : headers) {
    texts << LoadStr(id);
    columns.push_back({width, texts.back()});
  }
  // The callback runs the derived class's Text, so rows may be added only after the derived
  // constructor has finished; the lists are filled by a later ResetRows.
  m_model = new CResListModel(
      texts, [this](int row, int column) { return Text(row, column); }, this);
  setModel(m_model);
  SetHeader(columns);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Clicking the row that is already current does not emit currentRowChanged, so clicked is needed
  // to choose it again; a click on another row can arrive through both signals.
  connect(this, &QAbstractItemView::clicked, this, &CResList::OnRowChosen);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { OnRowChosen(current); });
  // The page event last: only the lists of pages take it.
  static const UINT kEvents[] = {EVT_IMAGE_LOADED, EVT_IMAGE_UNLOADED, EVT_SHOW_PAGE};
  m_app.Events().Register(this, &CResList::OnEvent, kEvents, pages ? 3 : 2);
}

// The registration holds a raw pointer to this list, which OnEvent casts back and uses, so it has
// to go before the list does.
CResList::~CResList() { m_app.Events().Unregister(this); }

void CResList::ResetRows() { m_model->SetRowCount(SourceCount()); }

long CResList::OnEvent(void* user, UINT event, ULONG_PTR wParam, ULONG_PTR) {
  auto* self = static_cast<CResList*>(user);
  switch (event) {
    case EVT_IMAGE_LOADED: self->ResetRows(); break;
    // The rows' pages and images are dropped right after this event.
    case EVT_IMAGE_UNLOADED: self->m_model->SetRowCount(0); break;
    case EVT_SHOW_PAGE: self->OnShowPage(reinterpret_cast<CPageObj*>(wParam)); break;
    default: break;
  }
  return 0;
}

// Moving the selection fires currentRowChanged, and OnRowChosen ignores it while the flag is set.
// Without the flag, showing a page would come back as a choice made by the user.
void CResList::SelectQuietly(int row) {
  m_selecting = true;
  SelectItem(row);
  m_selecting = false;
}

void CResList::OnRowChosen(const QModelIndex& index) {
  if (m_selecting || !index.isValid() || !isVisible()) return;
  Choose(index.row());
}

// ---- Page lists -------------------------------------------------------------------------------

int CPageKindList::SourceCount() const { return Pages().GetCount(); }

QString CPageKindList::Text(int row, int column) const {
  const CPageObj* page = Pages().GetAt(row);
  if (!page) return {};
  if (column == 1) return QString::number(page->GetControlCount());
  // Pages of the normal kind show their own id; other kinds show their place counted from one, so
  // row 0 reads 1.
  return QString::number(page->GetKind() == PAGE_KIND_NORMAL ? page->GetId() : row + 1);
}

void CPageKindList::Choose(int row) {
  CPageObj* page = Pages().GetAt(row);
  // Asking again for the page on the screen would change its state under it.
  if (page && !page->IsShown()) Request(page);
}

void CPageKindList::OnShowPage(CPageObj* page) {
  const int row = Pages().IndexOf(page);
  // A negative row means the page is not in this list, and the selection stays as it is.
  if (row >= 0) SelectQuietly(row);
}

CPageListCtrl::CPageListCtrl(CAppData& app, QWidget* parent)
    : CPageKindList(app, {{IDS_COL_PAGE_ID, 60}, {IDS_COL_PAGE_CTRLS, -1}}, true, parent) {}

const CPageList& CPageListCtrl::Pages() const { return m_app.Runtime().GetPages().GetPages(); }

void CPageListCtrl::Request(CPageObj* page) { m_app.Runtime().GetPages().RequestPage(page, 1, nullptr); }

CKeyboardListCtrl::CKeyboardListCtrl(CAppData& app, QWidget* parent)
    : CPageKindList(app, {{IDS_COL_KEYBOARD_NO, 60}, {IDS_COL_KEYBOARD_CTRLS, -1}}, true, parent) {}

const CPageList& CKeyboardListCtrl::Pages() const { return m_app.Runtime().GetPages().GetKeyboards(); }

void CKeyboardListCtrl::Request(CPageObj* page) {
  KeyboardRequest request;
  request.noTarget = 1;
  m_app.Runtime().GetPages().RequestKeyboard(page, request);
}

CMenuListCtrl::CMenuListCtrl(CAppData& app, QWidget* parent)
    : CPageKindList(app, {{IDS_COL_MENU_ID, 60}, {IDS_COL_MENU_CTRLS, -1}}, true, parent) {}

const CPageList& CMenuListCtrl::Pages() const { return m_app.Runtime().GetPages().GetMenus(); }

void CMenuListCtrl::Request(CPageObj* page) { m_app.Runtime().GetPages().RequestMenu(page, 1); }

// ---- Image list -------------------------------------------------------------------------------

CImageListCtrl::CImageListCtrl(CAppData& app, QWidget* parent)
    : CResList(app, {{IDS_COL_IMAGE_ID, 60}, {IDS_COL_IMAGE_WIDTH, 60}, {IDS_COL_IMAGE_HEIGHT, -1}}, false, parent) {}

int CImageListCtrl::SourceCount() const { return m_app.Runtime().GetImages().GetImages().GetCount(); }

QString CImageListCtrl::Text(int row, int column) const {
  const CImageObj* image = m_app.Runtime().GetImages().GetImages().GetAt(row);
  if (!image) return {};
  const int value = column == 0 ? image->GetId() : column == 1 ? image->GetWidth() : image->GetHeight();
  return QString::number(static_cast<unsigned>(value));
}

void CImageListCtrl::Choose(int row) {
  CImageObj* image = m_app.Runtime().GetImages().GetImages().GetAt(row);
  // The flag stops a nested choice: a handler of the broadcast that leads back here returns at
  // once instead of broadcasting again.
  if (!image || m_showing) return;
  m_showing = true;
  m_app.Events().Broadcast(EVT_SHOW_IMAGE, reinterpret_cast<ULONG_PTR>(image), 0);
  m_showing = false;
}
