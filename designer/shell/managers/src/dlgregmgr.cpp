/*
 * Lists the project's registers in a sortable, filtered table and runs the commands that add,
 * modify, delete, clone and readdress them. FillRows rebuilds m_rows from the library, CRowModel
 * draws from that same vector, and commands that change registers refill it and then select by
 * address, because row numbers do not survive a refill. Buttons, menu actions and double clicks
 * lead to the same handlers, and UpdateCommands enables them to suit the selection. Given a
 * CRegRef to pick for, OK also writes the selected register's address into it.
 */
#include "shellmanagers/dlgregmgr.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

#include "document/drawobj.h"
#include "document/drawobjkinds.h"
#include "document/project.h"
#include "document/regref.h"
#include "document/regtypes.h"
#include "document/shellservices.h"
#include "managerutil.h"
#include "platform/dlgbuttons.h"
#include "platform/exceptions.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "shellmanagers/dlgregclone.h"
#include "shellmanagers/dlgregid.h"
#include "shellmanagers/dlgregobj.h"
#include "uilib/wuxlistctrl.h"

// Static, so the chosen filter carries over from one opening of the manager to the next. Its bits
// are tested against each register's kind in FillRows.
int CDlgRegMgr::RegFilter = CDlgRegMgr::kFilterAll;

namespace {

constexpr int kColumns = 9;
// Header string and relative width of each column (the last takes the rest).
constexpr struct {
  UINT header;
  int width;
} kColumnInfo[kColumns] = {{1110, 8},  {1111, 6},  {1119, 5},  {1113, 6}, {1114, 20},
                           {1116, 10}, {1115, 10}, {1117, 20}, {1118, -1}};
constexpr int kCharWidth = 8;  // pixels per unit of relative width
constexpr UINT kFormatSize = 260;
constexpr int kMaxUsersLine = 127;

constexpr UINT kMenuRegMgr = 128;
constexpr UINT kCmdAdd = 5070, kCmdModify = 5071, kCmdDelete = 5072, kCmdListUsers = 5074, kCmdClone = 20152,
               kCmdReaddress = 1633;
constexpr CMenuTableItem kMenuItems[] = {
    {kCmdAdd, "添加(&A)"},
    {kCmdModify, "修改(&M)"},
    {kCmdDelete, "删除(&D)"},
    {0, nullptr},
    {kCmdListUsers, "列出关联控件(&O)"},
    {0, nullptr},
    {kCmdClone, "克隆多个副本(&C)"},
    {kCmdReaddress, "按顺序批量调整寄存器地址(&R)"},
};

// Gives hexadecimal and decimal together: 256 becomes 0100H(256).
QString FormatAddress(int address) {
  const UINT a = static_cast<UINT>(address);
  return FormatV(QStringLiteral("%04XH(%u)"), a, a);
}

}  // namespace

// The rows of the list: texts asked for when the list draws them.
class CDlgRegMgr::CRowModel final : public QAbstractTableModel {
 public:
  // The model keeps a reference to the caller's vector and no copy, so each change of that vector
  // must lie between BeginReset and EndReset.
  explicit CRowModel(const std::vector<IProjReg*>& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(m_rows.size())) return {};
    return ColumnText(m_rows[index.row()], index.column());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
    return LoadStr(kColumnInfo[section].header);
  }
  // These two pass on the protected calls of QAbstractItemModel, so that the dialog can announce
  // its own changes to the rows.
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }

 private:
  const std::vector<IProjReg*>& m_rows;
};

CDlgRegMgr::CDlgRegMgr(CRegRef* pick, QWidget* parent) : CWuxDlgResize(parent), m_pPick(pick) {
  try {
    // Memory for the largest list is taken once. FillRows stops at kMaxRows and clear keeps the
    // capacity, so filling the list later does not allocate for this vector again.
    m_rows.reserve(kMaxRows);
  } catch (const std::bad_alloc&) {
    throw CMemoryException();  // reported by the command that opens the manager
  }
  setObjectName(QStringLiteral("306"));
  setWindowTitle(QStringLiteral("寄存器管理"));
  SetProfileSectionPath(QStringLiteral("Dialogs\\RegMgr"));
  RegisterMenuTable(kMenuRegMgr, kMenuItems);
  BuildControls();

  IProjReg* bound = m_pPick ? m_pPick->GetReg() : nullptr;
  // Adds the bound register's own kind to the filter; otherwise a filter left from an earlier
  // opening could hide the very row to be selected below. The widened filter stays in force
  // afterwards.
  if (bound) RegFilter |= bound->GetMarked() ? kFilterSystem : kFilterUser;
  // Picks the index into m_filterButtons: 1 for system alone, 2 for user alone, 0 for anything
  // else.
  const int checked = RegFilter == kFilterSystem ? 1 : RegFilter == kFilterUser ? 2 : 0;
  // Checking a button from code does not emit clicked, so SetFilter does not run here and the rows
  // are filled explicitly.
  m_filterButtons[checked]->setChecked(true);
  FillRows();
  if (bound) SelectAddress(bound->GetAddr());
  UpdateCommands();
  resize(900, 460);
}

CDlgRegMgr::~CDlgRegMgr() = default;

void CDlgRegMgr::BuildControls() {
  m_model = new CRowModel(m_rows, this);
  m_list = Named(new CWuxListCtrl(this), 5073);
  m_list->setModel(m_model);
  m_list->header()->setSectionsClickable(true);
  m_list->header()->setSortIndicatorShown(false);
  std::vector<CWuxListCtrl::Column> columns;
  for (const auto& info : kColumnInfo)
    columns.push_back({info.width < 0 ? -1 : info.width * kCharWidth, LoadStr(info.header)});
  // The address column holds its widest text whole.
  const int address = m_list->fontMetrics().horizontalAdvance(FormatAddress(0xFFFF)) + 2 * kCharWidth;
  // The table's width of 8 * 8 = 64 pixels is the lower limit here; the measured text FFFFH(65535)
  // plus 16 pixels replaces it when wider.
  columns.front().width = std::max(columns.front().width, address);
  m_list->SetHeader(columns);
  // Right-clicks reach the viewport, the menu key the list itself.
  m_list->installEventFilter(this);
  m_list->viewport()->installEventFilter(this);

  auto* add = Named(new QPushButton(QStringLiteral("添加(&A)"), this), kCmdAdd);
  m_modify = Named(new QPushButton(QStringLiteral("修改(&M)"), this), kCmdModify);
  m_delete = Named(new QPushButton(QStringLiteral("删除(&D)"), this), kCmdDelete);
  // Auto-default buttons in a dialog can take the Enter key for themselves, which would start a
  // command here.
  for (QPushButton* b : {add, m_modify, m_delete}) b->setAutoDefault(false);
  m_filterButtons[0] = Named(new QRadioButton(QStringLiteral("全部"), this), 1632);
  m_filterButtons[1] = Named(new QRadioButton(QStringLiteral("系统"), this), 1629);
  m_filterButtons[2] = Named(new QRadioButton(QStringLiteral("用户"), this), 1628);
  auto* hint = Named(new QLabel(QStringLiteral("按住Ctrl或Shift键点击鼠标左键可多选。"), this), 1646);

  auto* bar = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{add, m_modify, m_delete}) bar->addWidget(w);
  bar->addSpacing(16);
  for (QRadioButton* r : m_filterButtons) bar->addWidget(r);
  bar->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(hint);
  bottom->addLayout(CreateOkCancelRow(this), 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_list, 1);
  layout->addLayout(bottom);

  // The ids, the handlers and the enabled array in UpdateCommands are matched by index alone. A
  // new command needs an entry at the same place in all three, and both loops' limit of 6 must
  // grow with it.
  const UINT ids[] = {kCmdAdd, kCmdModify, kCmdDelete, kCmdListUsers, kCmdClone, kCmdReaddress};
  void (CDlgRegMgr::*handlers[])() = {&CDlgRegMgr::OnAdd,       &CDlgRegMgr::OnModify, &CDlgRegMgr::DeleteSelected,
                                      &CDlgRegMgr::OnListUsers, &CDlgRegMgr::OnClone,  &CDlgRegMgr::OnReaddress};
  for (int i = 0; i < 6; ++i) {
    m_actions[i] = new QAction(this);
    m_actions[i]->setData(ids[i]);
    connect(m_actions[i], &QAction::triggered, this, handlers[i]);
  }

  connect(add, &QPushButton::clicked, this, &CDlgRegMgr::OnAdd);
  connect(m_modify, &QPushButton::clicked, this, &CDlgRegMgr::OnModify);
  connect(m_delete, &QPushButton::clicked, this, &CDlgRegMgr::DeleteSelected);
  // In the order of m_filterButtons: all, system, user.
  const int filters[] = {kFilterAll, kFilterSystem, kFilterUser};
  for (int i = 0; i < 3; ++i)
    connect(m_filterButtons[i], &QRadioButton::clicked, this, [this, f = filters[i]] { SetFilter(f); });
  // This must come after setModel, which gives the view a new selection model; a connection made
  // earlier would stay with the old one.
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CDlgRegMgr::UpdateCommands);
  connect(m_list, &QAbstractItemView::doubleClicked, this, &CDlgRegMgr::OnModify);
  connect(m_list->header(), &QHeaderView::sectionClicked, this, &CDlgRegMgr::SortBy);
}

bool CDlgRegMgr::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == m_list || watched == m_list->viewport()) && event->type() == QEvent::ContextMenu) {
    auto* e = static_cast<QContextMenuEvent*>(event);
    ShowContextMenu(e->globalPos(), e->reason() == QContextMenuEvent::Keyboard);
    // Consumes the event, so the list does not handle the same request a second time.
    return true;
  }
  return CWuxDlgResize::eventFilter(watched, event);
}

// Serves both the drawing of cells and the comparison of the text columns, so what is sorted is
// what is shown. The case numbers follow the order of kColumnInfo.
QString CDlgRegMgr::ColumnText(IProjReg* reg, int column) {
  QString text;
  switch (column) {
    case 0: return FormatAddress(reg->GetAddr());
    case 1: return GetRegTypeName(static_cast<int>(reg->GetType()));
    case 2: return LoadStr(reg->GetMarked() ? kStrYes : kStrNo);
    case 3: return FormatV(QStringLiteral("%u"), static_cast<UINT>(reg->GetOwnerCount()));
    case 4: reg->FormatValue(text, kFormatSize, -1); return text;
    case 5: reg->FormatMin(text, kFormatSize, -1); return text;
    case 6: reg->FormatMax(text, kFormatSize, -1); return text;
    case 7: return reg->GetName();
    case 8: return reg->GetComment();
    default: return text;
  }
}

// Returns a negative, zero or positive result for the current sort column. Addresses and owner
// counts compare as numbers, the remaining ordered columns as displayed text, where 10 comes
// before 9.
int CDlgRegMgr::CompareRows(IProjReg* a, IProjReg* b) const {
  int result = 0;
  switch (m_nSortColumn) {
    // The difference of the two comparisons gives 1, 0 or -1: addresses 7 and 5 give 1 - 0 = 1.
    case 0: result = (a->GetAddr() > b->GetAddr()) - (a->GetAddr() < b->GetAddr()); break;
    case 2: break;  // no order
    case 3: result = (a->GetOwnerCount() > b->GetOwnerCount()) - (a->GetOwnerCount() < b->GetOwnerCount()); break;
    default: result = ColumnText(a, m_nSortColumn).compare(ColumnText(b, m_nSortColumn)); break;
  }
  // Negation reverses the order but leaves equal rows at 0, so descending order is still a valid
  // ordering for std::sort.
  return m_bSortAscending ? result : -result;
}

void CDlgRegMgr::SortRows() {
  // Rows that compare equal may land in any order, since std::sort is not stable. The test must
  // stay strictly below zero, as std::sort requires.
  std::sort(m_rows.begin(), m_rows.end(), [this](IProjReg* a, IProjReg* b) { return CompareRows(a, b) < 0; });
}

void CDlgRegMgr::FillRows() {
  // The reset opens before m_rows is cleared, because the model reads the vector directly. It also
  // drops the selection, so callers that want one must select again afterwards.
  m_model->BeginReset();
  m_rows.clear();
  if (IProjRegLib* lib = ProjectRegs()) {
    const int count = lib->GetCount();
    for (int i = 0; i < count && static_cast<int>(m_rows.size()) < kMaxRows; ++i) {
      CVelObjPtr<IProjReg> reg;
      if (FAILED(lib->GetRegAt(i, &reg)) || !reg) continue;
      // Only the raw pointer is kept; the counted one ends with this pass. The rows therefore rely
      // on the library to keep the registers alive and must be refilled after a removal.
      if (RegFilter & (reg->GetMarked() ? kFilterSystem : kFilterUser)) m_rows.push_back(reg.get());
    }
  }
  if (m_rows.size() > 1) SortRows();
  m_model->EndReset();
  // A model reset clears the selection without emitting selectionChanged, so the commands have to
  // be updated by hand.
  UpdateCommands();
}

void CDlgRegMgr::SetFilter(int filter) {
  RegFilter = filter;
  FillRows();
}

void CDlgRegMgr::SortBy(int column) {
  if (column < 0 || column >= kColumns) return;
  // A click on the current column reverses the direction; a click on another column starts
  // ascending.
  if (column == m_nSortColumn) {
    m_bSortAscending = !m_bSortAscending;
  } else {
    m_nSortColumn = column;
    m_bSortAscending = TRUE;
  }
  const std::vector<IProjReg*> selected = SelectedRegs();
  // The selection is remembered as an address, since sorting moves the rows and the reset clears
  // it. Of several selected registers only the first is selected again.
  const int address = selected.empty() ? -1 : selected.front()->GetAddr();
  m_model->BeginReset();
  SortRows();
  m_model->EndReset();
  if (address >= 0) SelectAddress(address);
  UpdateCommands();
}

IProjReg* CDlgRegMgr::GetRowReg(int row) const {
  return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[row] : nullptr;
}

// Searches row by row, as the order depends on the sort column. The result is -1 when the filter
// hides the register or no register has the address.
int CDlgRegMgr::FindRow(int address) const {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i]->GetAddr() == address) return static_cast<int>(i);
  }
  return -1;
}

void CDlgRegMgr::SelectAddress(int address, bool add) { m_list->SelectItem(FindRow(address), add); }

std::vector<IProjReg*> CDlgRegMgr::SelectedRegs() const {
  std::vector<IProjReg*> regs;
  // The row numbers index m_rows directly, because the model shows that vector one to one. The
  // pointers returned hold no reference of their own.
  for (const int row : m_list->GetSelectedRows()) regs.push_back(m_rows[row]);
  return regs;
}

// Tells the user what is wrong when none or several are selected, so callers simply return on
// null.
IProjReg* CDlgRegMgr::SingleSelected() {
  const std::vector<IProjReg*> regs = SelectedRegs();
  if (regs.size() >= 2) {
    Report(MB_ICONERROR, kStrOnlyOneReg);
    return nullptr;
  }
  if (regs.empty()) {
    Report(MB_ICONERROR, kStrSelectOneReg);
    return nullptr;
  }
  return regs.front();
}

void CDlgRegMgr::UpdateCommands() {
  if (!m_modify) return;
  const std::vector<IProjReg*> regs = SelectedRegs();
  const bool one = regs.size() == 1;
  const bool anySystem = std::any_of(regs.begin(), regs.end(), [](IProjReg* r) { return r->GetMarked(); });
  m_modify->setEnabled(one);
  m_delete->setEnabled(!regs.empty());
  // Same order as the ids in BuildControls. Listing users needs at least one owner, cloning needs
  // a single user register, and readdressing refuses a selection containing any system register.
  // Testing one first keeps front from being called on an empty vector.
  const bool enabled[] = {true,
                          one,
                          !regs.empty(),
                          one && regs.front()->GetOwnerCount() > 0,
                          one && !regs.front()->GetMarked(),
                          !regs.empty() && !anySystem};
  for (int i = 0; i < 6; ++i) m_actions[i]->setEnabled(enabled[i]);
}

void CDlgRegMgr::FocusList() { m_list->setFocus(); }

void CDlgRegMgr::OnAdd() {
  // An empty reference puts CDlgRegObj into its mode for a new register. That dialog works on its
  // own reference, so the result is read from GetRef and not from this variable.
  CRegRef ref;
  CDlgRegObj dlg(ref, this);
  if (dlg.exec() == QDialog::Accepted) {
    MarkProjectModified();
    FillRows();
    if (IProjReg* reg = dlg.GetRef().GetReg()) SelectAddress(reg->GetAddr());
  }
  FocusList();
}

void CDlgRegMgr::OnModify() {
  IProjReg* reg = SingleSelected();
  if (!reg) return;
  CRegRef ref;
  // A reference that already holds a register makes the dialog edit it in place, so reg itself
  // carries the new values afterwards.
  ref.Set(CRegRef::kAllTypes, reg, nullptr);
  CDlgRegObj dlg(ref, this);
  if (dlg.exec() == QDialog::Accepted) {
    const int address = reg->GetAddr();
    // A changed name, comment or value can alter the sort position, so the list is rebuilt and the
    // register found again by address.
    FillRows();
    SelectAddress(address);
    MarkProjectModified();
  }
  FocusList();
}

// Asks once for the whole selection, then removes what may go and reports three totals. System
// registers and registers with owners are kept.
void CDlgRegMgr::DeleteSelected() {
  const std::vector<IProjReg*> regs = SelectedRegs();
  if (regs.empty()) return;
  if (Report(MB_OKCANCEL | MB_ICONWARNING, kStrQueryDeleteRegs, static_cast<ULONG>(regs.size())) != IDOK) return;
  // Read before removing: a removed register may die with the library's reference.
  struct Row {
    UINT address;
    bool system;
    bool used;
  };
  std::vector<Row> rows;
  for (IProjReg* reg : regs)
    rows.push_back({static_cast<UINT>(reg->GetAddr()), reg->GetMarked() != FALSE, reg->GetOwnerCount() > 0});
  IProjRegLib* lib = ProjectRegs();
  ULONG deleted = 0, used = 0, system = 0;
  for (const Row& row : rows) {
    // The system test comes first, so a system register in use counts only as system. Selecting
    // one of those, one used user register and one unused, removable one reports 1 deleted, 1 used
    // and 1 system.
    if (row.system) {
      ++system;
    } else if (row.used) {
      ++used;
    } else if (lib && SUCCEEDED(lib->RemoveReg(row.address))) {
      ++deleted;
    }
  }
  if (deleted) MarkProjectModified();
  // Rebuilds the rows at once, because m_rows may still point to registers that have just been
  // removed.
  FillRows();
  m_list->DeselectAll();
  Report(MB_ICONINFORMATION, kStrRegsDeleted, deleted, used, system);
}

void CDlgRegMgr::ListUsers() {
  const std::vector<IProjReg*> regs = SelectedRegs();
  if (regs.size() != 1) return;
  IProjReg* reg = regs.front();
  CVelStrFormat format;
  QString text = format.FormatIV(kStrRegUsersFind, FormatAddress(reg->GetAddr())) + QStringLiteral("\r\n");
  CProject* project = TheProject();
  const int owners = reg->GetOwnerCount();
  for (int i = 0; i < owners; ++i) {
    CVelObjPtr<IProjRegOwner> owner;
    int id = -1;
    // An owner that cannot be fetched or gives no valid object id is left out of the log, and so
    // is one whose id finds no object in the project's table.
    if (FAILED(reg->GetOwner(i, &owner)) || !owner || !owner->GetObjectId(&id) || id < 0) continue;
    const CDrawObj* obj = project ? project->GetObjIdTable().Get(static_cast<UINT>(id)) : nullptr;
    if (!obj) continue;
    QString kind;
    GetDrawObjTypeName(obj->GetType(), kind);
    // The cut to kMaxUsersLine characters is made before the line break is added, so a long type
    // name cannot swallow the break.
    text += (FormatV(QStringLiteral("(IID=%d)"), id) + kind).left(kMaxUsersLine) + QStringLiteral("\r\n");
  }
  text += QStringLiteral("\r\n") + format.FormatIV(kStrRegUsersEnd, owners);
  if (IShellServices* shell = ShellServices()) shell->ShowFindLog(text);
}

void CDlgRegMgr::OnListUsers() {
  // Called for its messages: ListUsers itself returns silently unless exactly one register is
  // selected.
  if (!SingleSelected()) return;
  ListUsers();
  // The queued call closes the dialog only after this handler has returned to the event loop.
  // Because it rejects, a reference being picked for is not changed.
  QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void CDlgRegMgr::OnClone() {
  const std::vector<IProjReg*> regs = SelectedRegs();
  if (regs.empty()) return;
  CDlgRegClone dlg(regs.front(), this);
  if (dlg.exec() != QDialog::Accepted) return;
  FillRows();
  m_list->DeselectAll();
  // The true argument adds to the selection, so all the clones end up selected together once the
  // old selection is gone.
  for (const UINT address : dlg.GetAddresses()) SelectAddress(static_cast<int>(address), true);
  if (!dlg.GetAddresses().empty()) {
    // Scrolls to the clone that was made first, which need not be the topmost one. Its row can be
    // missing when the filter shows system registers only.
    const int row = FindRow(static_cast<int>(dlg.GetAddresses().front()));
    if (row >= 0) m_list->scrollTo(m_model->index(row, 0));
  }
}

void CDlgRegMgr::OnReaddress() {
  std::vector<UINT> addresses;
  // The order of the selected rows is kept, and CDlgRegID hands out consecutive addresses in that
  // order.
  for (IProjReg* reg : SelectedRegs()) addresses.push_back(static_cast<UINT>(reg->GetAddr()));
  if (addresses.empty()) return;
  CDlgRegID dlg(addresses, this);
  if (dlg.exec() != QDialog::Accepted) return;
  FillRows();
  m_list->DeselectAll();
  // The start address now belongs to the first register of the list that was moved.
  SelectAddress(static_cast<int>(dlg.GetStart()));
  m_list->viewport()->update();
}

void CDlgRegMgr::ShowContextMenu(const QPoint& at, bool fromKeyboard) {
  QPoint where = at;
  // The menu key gives no useful mouse position, so the menu opens below the current row, or not
  // at all when there is none.
  if (fromKeyboard) {
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid()) return;
    where = m_list->viewport()->mapToGlobal(m_list->visualRect(current).bottomLeft());
  }
  UpdateCommands();
  ShowPopupMenu(kMenuRegMgr, QStringLiteral("RegMgrPopup"), where.x(), where.y(), this);
}

// Must be called only with m_pPick set, as accept makes sure. On success the caller's reference
// already holds the new address when the dialog closes.
BOOL CDlgRegMgr::CheckPick() {
  IProjReg* reg = SingleSelected();
  if (!reg) return FALSE;
  // Register types are single bits and the allowed types a mask of them, so a zero result means
  // the type is not permitted.
  if ((reg->GetType() & m_pPick->GetAllowedTypes()) == 0) {
    QString allowed;
    m_pPick->GetAllowedTypesText(allowed);
    Report(MB_ICONERROR, kStrRegTypeNotAllowed, allowed);
    return FALSE;
  }
  const UINT address = static_cast<UINT>(reg->GetAddr());
  if (!m_pPick->SetAddress(address)) {
    Report(MB_ICONERROR, kStrSetRegFailed, address);
    return FALSE;
  }
  return TRUE;
}

void CDlgRegMgr::accept() {
  // Without a reference to pick for, OK needs no selection and just closes the manager.
  if (m_pPick && !CheckPick()) return;
  CWuxDlgResize::accept();
}
