/*
 * Shows the project's fonts as checkable rows and passes each change to the font library right
 * away. The first item of a row carries the font id, and the handlers go from the selected row to
 * that id, call the library, and then refresh the one row or refill the list. m_bFilling marks
 * item changes made by the code, so that only ticks set by the user or by CheckAll reach the
 * library. m_bModified collects successful changes until done() reports them once to the rest of
 * the program.
 */
#include "shellmanagers/dlgfontmgr.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

#include "document/designerevents.h"
#include "document/project.h"
#include "managerutil.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "uilib/wuxlistctrl.h"

namespace {

// kFontColumnInfo and the texts in ShowFontRow must keep the same column order; a new column needs
// an entry in both and a higher count here.
constexpr int kFontColumns = 8;
// Header string and relative width of each column (the last takes the rest).
constexpr struct {
  UINT header;
  int width;
} kFontColumnInfo[kFontColumns] = {{1100, 8},  {1102, 16}, {1103, 10}, {1104, 8},
                                   {1105, 10}, {1107, 10}, {1106, 19}, {1108, -1}};
constexpr int kFontCharWidth = 8;
// The id is kept under a role of its own, so code never has to read it back from the displayed
// text.
constexpr int kIdRole = Qt::UserRole + 1;

}  // namespace

CDlgFontMgr::CDlgFontMgr(QWidget* parent)
    : CWuxDlgResize(parent),
      m_model(new QStandardItemModel(0, kFontColumns, this)),
      m_list(Named(new CWuxListCtrl(this), 5063)),
      m_modify(Named(new QPushButton(QStringLiteral("修改(&M)"), this), 5061)),
      m_delete(Named(new QPushButton(QStringLiteral("删除(&D)"), this), 5062)) {
  setObjectName(QStringLiteral("313"));
  setWindowTitle(QStringLiteral("字库管理"));
  SetProfileSectionPath(QStringLiteral("Dialogs\\FontMgr"));
  m_lib.Reset(ProjectFonts());
  m_reporter.Reset(AppReporter());

  QStringList headers;
  std::vector<CWuxListCtrl::Column> columns;
  for (const auto& info : kFontColumnInfo) {
    headers << LoadStr(info.header);
    // A relative width of 16 becomes 16 * 8 = 128, while the negative width is passed on as -1
    // without scaling.
    columns.push_back({info.width < 0 ? -1 : info.width * kFontCharWidth, headers.back()});
  }
  m_model->setHorizontalHeaderLabels(headers);
  m_list->setModel(m_model);
  m_list->SetHeader(columns);

  auto* add = Named(new QPushButton(QStringLiteral("添加(&A)"), this), 5060);
  auto* all = Named(new QPushButton(QStringLiteral("全选(&L)"), this), 5064);
  auto* none = Named(new QPushButton(QStringLiteral("全不选(&U)"), this), 5065);
  auto* close = Named(new QPushButton(QStringLiteral("关闭"), this), 1);
  // Push buttons in a dialog are auto-default, so Enter would press whichever has the focus.
  // Switching that off leaves Enter to the close button.
  for (QPushButton* b : {add, m_modify, m_delete, all, none}) b->setAutoDefault(false);
  close->setDefault(true);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {add, m_modify, m_delete, all, none}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);

  FillList();
  // Wide enough for the last column's titles and files; a stored placement wins.
  resize(std::max(760, sizeHint().width()), 400);
  m_bModified = FALSE;
  UpdateButtons();

  // The signals are connected after the first fill, so building the rows calls no handler.
  connect(add, &QPushButton::clicked, this, &CDlgFontMgr::OnAdd);
  connect(m_modify, &QPushButton::clicked, this, &CDlgFontMgr::OnModify);
  connect(m_delete, &QPushButton::clicked, this, &CDlgFontMgr::OnDelete);
  connect(all, &QPushButton::clicked, this, [this] { CheckAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { CheckAll(false); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_model, &QStandardItemModel::itemChanged, this, &CDlgFontMgr::OnItemChanged);
  // setModel() gives the view a new selection model, so this connection has to come after it.
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CDlgFontMgr::UpdateButtons);
}

CDlgFontMgr::~CDlgFontMgr() = default;

void CDlgFontMgr::FillList() {
  m_bFilling = TRUE;
  m_model->removeRows(0, m_model->rowCount());
  // The range 0 to -1 is empty, so without a library the loop below does not run and m_lib is not
  // used.
  int first = 0, last = -1;
  if (m_lib) m_lib->GetIdRange(&first, &last);
  for (int id = first; id <= last; ++id) {
    CVelObjPtr<IProjFont> font;
    // Ids without a font get no row, so a row number is not an id: with fonts 0 and 3 only, font 3
    // is in row 1. FindRow and kIdRole translate between the two.
    if (FAILED(m_lib->GetFont(id, &font, FALSE)) || !font) continue;
    QList<QStandardItem*> items;
    for (int c = 0; c < kFontColumns; ++c) items << new QStandardItem;
    items.front()->setData(id, kIdRole);
    items.front()->setCheckable(true);
    // The row must be in the model before ShowFontRow, which looks its items up there; from here
    // on the model owns them.
    m_model->appendRow(items);
    ShowFontRow(m_model->rowCount() - 1, font.get());
  }
  m_bFilling = FALSE;
}

void CDlgFontMgr::ShowFontRow(int row, IProjFont* font) {
  // The old value is put back at the end instead of FALSE, because FillList calls this for each
  // row and must stay in its filling state until the last one.
  const BOOL wasFilling = m_bFilling;
  m_bFilling = TRUE;
  const int id = m_model->item(row, 0)->data(kIdRole).toInt();
  // A font may lack either part; the width and file columns of a missing part stay empty.
  const bool mbc = font->HasMbc(), sbc = font->HasSbc();
  const QString texts[kFontColumns] = {QString::number(id),
                                       font->GetName(),
                                       font->GetCharsetName(),
                                       QString::number(font->GetHeight()),
                                       mbc ? QString::number(font->GetMbcWidth()) : QString(),
                                       sbc ? QString::number(font->GetSbcWidth()) : QString(),
                                       mbc ? font->GetMbcFile() : QString(),
                                       sbc ? font->GetSbcFile() : QString()};
  for (int c = 0; c < kFontColumns; ++c) m_model->item(row, c)->setText(texts[c]);
  m_model->item(row, 0)->setCheckState(m_lib->IsChecked(id) ? Qt::Checked : Qt::Unchecked);
  m_bFilling = wasFilling;
}

int CDlgFontMgr::FindRow(int id) const {
  for (int row = 0; row < m_model->rowCount(); ++row) {
    if (m_model->item(row, 0)->data(kIdRole).toInt() == id) return row;
  }
  return -1;
}

int CDlgFontMgr::SelectedId() const {
  const std::vector<int> rows = m_list->GetSelectedRows();
  // No selection and a multiple selection both give -1, so callers get an id only when it is
  // unambiguous.
  return rows.size() == 1 ? m_model->item(rows.front(), 0)->data(kIdRole).toInt() : -1;
}

void CDlgFontMgr::UpdateButtons() {
  const bool one = m_list->GetSelectedCount() == 1;
  m_modify->setEnabled(one);
  m_delete->setEnabled(one);
}

void CDlgFontMgr::OnAdd() {
  if (!m_lib) return;
  CVelObjPtr<IProjFont> font;
  HRESULT hr = m_lib->CreateFont(-1, &font);
  // A call that succeeds but delivers no font counts as a failure too, and is reported as E_FAIL.
  if (FAILED(hr) || !font) {
    if (m_reporter) m_reporter->ReportIR(MB_ICONERROR, kStrCreateFontFailed, FAILED(hr) ? hr : E_FAIL);
    return;
  }
  if (font->EditProperties(this, m_reporter.get()) != S_OK) return;  // cancelled: nothing to say
  // The font joins the library only after its dialog ended with S_OK, so a cancelled one is never
  // added.
  hr = m_lib->AddFont(font.get());
  if (FAILED(hr)) {
    if (m_reporter) m_reporter->ReportIR(MB_ICONERROR, kStrCreateFontFailed, hr);
    return;
  }
  m_bModified = TRUE;
  // The rows follow id order, so the new font may belong between existing ones; a refill puts it
  // in its place.
  FillList();
  UpdateButtons();
}

void CDlgFontMgr::OnModify() {
  if (!m_lib) return;
  // UpdateButtons enables this command only while exactly one row is selected, so the id is that
  // row's.
  const int id = SelectedId();
  CVelObjPtr<IProjFont> font;
  const HRESULT hr = m_lib->GetFont(id, &font, FALSE);
  if (FAILED(hr) || !font) {
    if (m_reporter) m_reporter->ReportIR(MB_ICONERROR, kStrEditFontFailed, FAILED(hr) ? hr : E_FAIL);
    return;
  }
  if (font->EditProperties(this, m_reporter.get()) != S_OK) return;
  m_bModified = TRUE;
  const int row = FindRow(id);
  // Only this row is rewritten, which keeps the selection and the other rows as they are.
  if (row >= 0) ShowFontRow(row, font.get());
  UpdateButtons();
}

void CDlgFontMgr::OnDelete() {
  if (!m_lib) return;
  const int id = SelectedId();
  const HRESULT hr = m_lib->RemoveFont(id);
  if (FAILED(hr)) {
    if (m_reporter) m_reporter->ReportIR(MB_ICONERROR, kStrRemoveFontFailed, hr);
    return;
  }
  m_bModified = TRUE;
  // The row is looked up by id and removed alone; the others stay valid because they find their
  // fonts by stored id, not by position.
  const int row = FindRow(id);
  if (row >= 0) m_model->removeRow(row);
  UpdateButtons();
}

void CDlgFontMgr::CheckAll(bool checked) {
  // m_bFilling is left unset here: each changed check box signals OnItemChanged, which stores the
  // state in the library and sets m_bModified.
  for (int row = 0; row < m_model->rowCount(); ++row)
    m_model->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CDlgFontMgr::OnItemChanged(QStandardItem* item) {
  if (m_bFilling || !m_lib || item->column() != 0) return;
  const int id = item->data(kIdRole).toInt();
  const BOOL checked = item->checkState() == Qt::Checked;
  // A BOOL may hold any nonzero value for true, so the library's answer is reduced to TRUE or
  // FALSE before comparing. Equal states end here and do not count as a modification.
  if (checked == (m_lib->IsChecked(id) ? TRUE : FALSE)) return;
  if (SUCCEEDED(m_lib->SetChecked(id, checked))) m_bModified = TRUE;
}

void CDlgFontMgr::done(int result) {
  // QDialog's accept() and reject() both end in done(), so this one place covers every button and
  // key that closes the dialog. However many changes were made, the event goes out once.
  if (m_bModified) {
    MarkProjectModified();
    BroadcastEvent(EVT_FONTS_CHANGED, nullptr, 0);
  }
  CWuxDlgResize::done(result);
}
