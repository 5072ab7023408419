/*
 * Shows the favourites as a table and turns keys, double clicks and menu commands into list
 * changes or sends over the link. The model keeps no copy and reads each cell from the list, so
 * the view has to be told about changes. The list reports added, removed or moved rows through the
 * two hooks set in the constructor, while code here that uses an item's setters calls Redraw()
 * afterwards. The edit, delay and send dialogs run through m_runDialog; message boxes and file
 * dialogs are called directly.
 */
#include "favoriteswnd.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <array>

#include "commlink.h"
#include "dlgcmddelay.h"
#include "dlgcmdedit.h"
#include "dlgcmdsend.h"
#include "favoritelist.h"
#include "platform/msgbox.h"
#include "popupmenu.h"
#include "uilib/filedialogs.h"
#include "uilib/wuxutil.h"

// The favourites as rows of three columns; the check box sits in the first.
class CFavoritesModel : public QAbstractTableModel {
 public:
  explicit CFavoritesModel(CFavoriteList& list) : m_list(list) {}

  // A valid parent means a question about children of a cell, and a flat table has none.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_list.GetCount(); }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    static const char* const kTitles[] = {"序号", "指令", "延时"};
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2) return {};
    return QString::fromUtf8(kTitles[section]);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // The list shrinks before its hook resets the model, so an index can name a row that is
    // already gone.
    if (!index.isValid() || index.row() >= m_list.GetCount()) return {};
    const CFavoriteItem& item = m_list.Item(index.row());
    if (role == Qt::CheckStateRole && index.column() == 0) return item.IsChecked() ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
      // The number is the current position, not a stored id, so it changes when items move.
      case 0: return QString::number(index.row() + 1);
      case 1: return item.GetPreview();
      default: return QString::number(item.GetDelay());
    }
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= m_list.GetCount()) return false;
    m_list.Item(index.row()).SetChecked(value.toInt() == Qt::Checked);
    // The setter tells only the list, so the model has to announce the new check state itself.
    emit dataChanged(index, index);
    return true;
  }
  // For a changed number of rows: the view then reads count and cells anew, and indexes taken
  // earlier are no longer valid.
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  void Redraw() {
    // An empty list has no last row; the range would end at row -1.
    if (m_list.GetCount() > 0) emit dataChanged(index(0, 0), index(m_list.GetCount() - 1, 2));
  }

 private:
  CFavoriteList& m_list;
};

namespace {

// The second button, Cancel, is the default, so a hasty Enter deletes nothing.
constexpr UINT kQuestion = MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2;
const QString kFilter = QStringLiteral("(*.vrkfav)|*.vrkfav||");
const QString kFileName = QStringLiteral("portwatch.vrkfav");

}  // namespace

CFavoritesWnd::CFavoritesWnd(QWidget* parent, CFavoriteList& list, CCommLink& link)
    : CMyListCtrl(parent), m_list(list), m_link(link), m_model(std::make_unique<CFavoritesModel>(list)) {
  m_runDialog = [](QDialog& d) { return d.exec(); };
  setModel(m_model.get());
  setSelectionMode(QAbstractItemView::SingleSelection);
  const std::array<Column, 3> columns{{{44, {}}, {180, {}}, {-1, {}}}};
  SetHeader(columns);
  // The hooks capture this window, so they must be gone before it is.
  m_list.SetViewHooks([this] { m_model->Reset(); }, [this] { Redraw(); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { SendItem(i.row()); });
}

// The list is only referenced and may live longer than the window; hooks left in place would then
// call into a destroyed object.
CFavoritesWnd::~CFavoritesWnd() { m_list.SetViewHooks({}, {}); }

void CFavoritesWnd::Redraw() { m_model->Redraw(); }

void CFavoritesWnd::Select(int i) {
  SelectItem(i);
  setFocus();
}

void CFavoritesWnd::SendItem(int i) {
  // Enter passes Selected() on unchecked, so a negative index for no selection ends here.
  if (i < 0 || i >= m_list.GetCount()) return;
  const std::vector<BYTE>& data = m_list.Item(i).GetData();
  m_link.Send(data.data(), static_cast<int>(data.size()));
}

void CFavoritesWnd::MoveItem(int from, int to) {
  const int at = m_list.Move(from, to);
  // The hook has redrawn the rows by now, but the selection is still on the old row and has to
  // follow the item to its new index.
  if (at >= 0) Select(at);
}

void CFavoritesWnd::keyPressEvent(QKeyEvent* event) {
  const int i = Selected();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return SendItem(i);
    case Qt::Key_Space:
      if (i >= 0) {
        m_list.Item(i).SetChecked(!m_list.Item(i).IsChecked());
        // The setter calls no hook, so without this the box would keep its old look.
        Redraw();
      }
      return;
    case Qt::Key_Tab: focusNextChild(); return;
    case Qt::Key_Backtab: focusPreviousChild(); return;
    default: CMyListCtrl::keyPressEvent(event);
  }
}

void CFavoritesWnd::contextMenuEvent(QContextMenuEvent* event) { TrackPopupMenu(this, *CreatePopupMenu(), *event); }

std::unique_ptr<QMenu> CFavoritesWnd::CreatePopupMenu() {
  // The row and both counts are read once and copied into the lambdas, so conditions and several
  // of the actions describe the list as it was when the menu was built. A menu kept after a change
  // would act on the wrong row; contextMenuEvent() builds a new one each time.
  const int i = Selected();
  const int count = m_list.GetCount();
  const int checked = m_list.CountChecked();
  const auto selected = [i] { return i >= 0; };
  const auto notEmpty = [count] { return count > 0; };
  const auto anyChecked = [checked] { return checked > 0; };
  // This is false for an empty list too, as 0 < 0 fails.
  const auto anyUnchecked = [count, checked] { return checked < count; };
  const auto notFirst = [i] { return i > 0; };
  const auto notLast = [i, count] { return i >= 0 && i < count - 1; };
  // The argument is a gap as Move() understands it. One step down therefore needs i + 2: item 2
  // moved to gap 4 lands at index 3, while gap 3 would leave it in place. Passing the count moves
  // it to the end.
  const auto move = [this, i](int to) { return [this, i, to] { MoveItem(i, to); }; };
  const CPopupCommand commands[] = {
      {32796, "发送这条指令(双击或按回车)", selected, [this, i] { SendItem(i); }},
      {32811, "编辑这条指令", selected, [this] { OnEdit(); }},
      {32813, "插入新指令", {}, [this] { OnInsert(); }},
      {32798, "复制这条指令", selected, [this] { OnCopy(); }},
      {0, nullptr, {}, {}},
      {32799, "删除这条指令", selected, [this, i] { m_list.Remove(i); }},
      {32814, "删除所有勾选的指令", anyChecked, [this] { OnRemoveWhere(true); }},
      {32815, "删除所有未勾选的指令", anyUnchecked, [this] { OnRemoveWhere(false); }},
      {32800, "清空所有指令", notEmpty, [this] { OnClear(); }},
      {0, nullptr, {}, {}},
      {32821, "设置默认指令延时", {}, [this] { OnDefaultDelay(); }},
      {32822, "修改所有指令延时", notEmpty, [this] { OnDelays(0); }},
      {32823, "修改所有勾选指令的延时", anyChecked, [this] { OnDelays(1); }},
      {32825, "修改所有未勾选指令的延时", anyUnchecked, [this] { OnDelays(-1); }},
      {0, nullptr, {}, {}},
      {32801, "上移一位(可用鼠标拖动)", notFirst, move(i - 1)},
      {32802, "下移一位(可用鼠标拖动)", notLast, move(i + 2)},
      {32803, "移到顶部(可用鼠标拖动)", notFirst, [this, i] { Select(m_list.MoveToTop(i)); }},
      {32804, "移到底部(可用鼠标拖动)", notLast, move(count)},
      {0, nullptr, {}, {}},
      {32805, "全部勾选", notEmpty, [this] { m_list.CheckAll(true); }},
      {32806, "全部不勾选", notEmpty, [this] { m_list.CheckAll(false); }},
      {32807, "反向勾选", notEmpty, [this] { m_list.InvertChecks(); }},
      {0, nullptr, {}, {}},
      {32808, "发送所有勾选的指令", notEmpty, [this] { OnSendChecked(); }},
      {0, nullptr, {}, {}},
      {32828, "导出指令设置", notEmpty, [this] { OnExport(); }},
      {32829, "导入指令设置", {}, [this] { OnImport(); }},
  };
  return BuildPopupMenu(this, commands);
}

bool CFavoritesWnd::Ask(const QString& question) const { return ShowMessageBox(question, kQuestion) == IDOK; }

void CFavoritesWnd::OnEdit() {
  const int i = Selected();
  if (i < 0) return;
  // The reference is held while the dialog runs. Reordering the list does not harm it, but
  // removing the item would.
  CFavoriteItem& item = m_list.Item(i);
  CDlgCmdEdit dlg(window(), item.GetDelay(), item.GetData());
  if (m_runDialog(dlg) != QDialog::Accepted) return;
  // Both setters ignore equal values, so pressing OK without an edit leaves the list unmodified.
  item.SetData(dlg.GetData().data(), static_cast<int>(dlg.GetData().size()));
  item.SetDelay(dlg.GetDelay());
  Redraw();
}

void CFavoritesWnd::OnInsert() {
  // The list's default delay is only the starting value here; the one left in the dialog is what
  // the new item gets.
  CDlgCmdEdit dlg(window(), m_list.GetDefaultDelay(), {});
  if (m_runDialog(dlg) != QDialog::Accepted) return;
  // The new command goes to the end whatever row is selected, and the list's hook resets the view.
  m_list.Add(dlg.GetData().data(), static_cast<int>(dlg.GetData().size()), dlg.GetDelay());
}

void CFavoritesWnd::OnCopy() {
  const int i = Selected();
  if (i < 0) return;
  const std::vector<BYTE>& data = m_list.Item(i).GetData();
  // The clipboard gets all bytes, converted anew, because the stored preview is limited to 64
  // characters.
  QGuiApplication::clipboard()->setText(CWuxUtil::ConvertByteToHexString(data.data(), static_cast<int>(data.size())));
}

void CFavoritesWnd::OnRemoveWhere(bool checked) {
  // The two conditions exclude each other, so one call asks one question and removes one group.
  if (checked && Ask(QStringLiteral("确实要删除这些【已勾选】的指令吗？"))) m_list.RemoveChecked();
  if (!checked && Ask(QStringLiteral("确实要删除这些【未勾选】的指令吗？"))) m_list.RemoveUnchecked();
}

void CFavoritesWnd::OnClear() {
  if (Ask(QStringLiteral("确认要删除全部收藏指令吗？"))) m_list.RemoveAll();
}

void CFavoritesWnd::OnDefaultDelay() {
  CDlgCmdDelay dlg(window(), m_list.GetDefaultDelay(), CFavoriteList::kMinDelay, CFavoriteList::kMaxDelay);
  if (m_runDialog(dlg) != QDialog::Accepted) return;
  const DWORD before = m_list.GetDefaultDelay();
  m_list.SetDefaultDelay(dlg.GetValue());
  // SetDefaultDelay() does not mark the list, so that happens here, and only when the stored value
  // differs from the earlier one.
  if (m_list.GetDefaultDelay() != before) m_list.SetModified();
}

// `which` picks the items: 0 takes all, a positive value the checked ones, a negative value the
// unchecked ones. The default delay merely fills the field and is not changed.
void CFavoritesWnd::OnDelays(int which) {
  CDlgCmdDelay dlg(window(), m_list.GetDefaultDelay(), CFavoriteList::kMinDelay, CFavoriteList::kMaxDelay);
  if (m_runDialog(dlg) != QDialog::Accepted) return;
  for (int i = 0; i < m_list.GetCount(); ++i) {
    CFavoriteItem& item = m_list.Item(i);
    // With which = -1 the left side is false, so the comparison holds just for unchecked items.
    if (which == 0 || (which > 0) == item.IsChecked()) item.SetDelay(dlg.GetValue());
  }
  Redraw();
}

void CFavoritesWnd::OnSendChecked() {
  // The menu command needs only a list that is not empty, so it can arrive with nothing checked;
  // the send dialog would then close at its first step without a word.
  if (m_list.CountChecked() == 0) {
    ShowMessageBox(QStringLiteral("没有指令可发送，请勾选一些指令再试。"), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CDlgCmdSend dlg(window(), m_list, m_link);
  // The result is ignored because stopping the cycle also ends with Accepted and there is nothing
  // to take over.
  m_runDialog(dlg);
}

void CFavoritesWnd::OnExport() {
  CFileDialogRequest request;
  request.mode = CFileDialogRequest::SaveFile;
  request.parent = window();
  request.fileName = kFileName;
  request.filter = FilterFromPairs(kFilter);
  request.defaultSuffix = QStringLiteral("vrkfav");
  const QStringList chosen = RunFileDialog(request);
  if (chosen.isEmpty()) return;
  // An export leaves the modified flag as it was, since Save() does not clear it.
  if (FAILED(m_list.Save(chosen.front())))
    ShowMessageBox(QStringLiteral("无法保存收藏指令文件“%1”。").arg(chosen.front()), MB_OK | MB_ICONERROR);
}

// The imported file replaces the list only when it loads; a failure keeps the list.
void CFavoritesWnd::OnImport() {
  CFileDialogRequest request;
  request.mode = CFileDialogRequest::OpenFile;
  request.parent = window();
  request.fileName = kFileName;
  request.filter = FilterFromPairs(kFilter);
  request.defaultSuffix = QStringLiteral("vrkfav");
  const QStringList chosen = RunFileDialog(request);
  if (chosen.isEmpty()) return;
  if (FAILED(m_list.Load(chosen.front()))) {
    ShowMessageBox(QStringLiteral("无法读取收藏指令文件“%1”。").arg(chosen.front()), MB_OK | MB_ICONERROR);
    return;
  }
  // The contents were replaced without any setter running, so the list has to be marked by hand.
  m_list.SetModified();
}
