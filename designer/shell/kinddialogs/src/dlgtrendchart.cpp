/*
 * Edits a trend chart's direction, sampling, channel selection and channels in a modal dialog. The
 * constructor copies the chart's settings into members, builds the widgets and fills them; from
 * then on the handlers change those copies, and accept writes them back, so cancelling leaves the
 * chart as it was. The list on the left picks a channel, and m_nSelected, its row or -1, decides
 * which channel the fields on the right show and change. Adding or removing a channel has to keep
 * three things in step: the channel list, the row model's count and the mask line.
 */
#include "shellkinddialogs/dlgtrendchart.h"

#include <qdrawutil.h>
#include <QAbstractListModel>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "platform/dlgbuttons.h"
#include "platform/strformat.h"
#include "shellbase/designerstrings.h"
#include "shellkinddialogs/kinddialogs.h"
#include "uilib/wuxcombobox.h"
#include "uilib/wuxedit.h"
#include "uilib/wuxlistctrl.h"
#include "widgets/drawtrendchart.h"

namespace {

// The mask line's format is the static's own text.
const QString kMaskFormat = QStringLiteral("通道掩码：%02X(%d)");

// Gives a widget its numeric id as object name and hands it back, so creation and naming fit in
// one expression.
template <class T>
T* Named(T* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

// ARGB as a Windows COLORREF: red and blue exchanged, alpha dropped.
COLORREF ToColorRef(DWORD argb) { return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF); }

// Unpacks a COLORREF, whose lowest byte is red: 0x0000FF gives QColor(255, 0, 0).
QColor FromColorRef(COLORREF face) { return QColor(face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF); }

}  // namespace

// The list's rows: one per channel, read from the count when shown.
class CDlgTrendChart::CChannelRows : public QAbstractListModel {
 public:
  CChannelRows(int count, QObject* parent) : QAbstractListModel(parent), m_count(count) {}

  // The list is flat: a valid parent is itself a row, and rows have no children.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_count; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Row numbers count from 0. Nothing is stored for a row, so after a removal the texts simply
    // follow the new positions.
    return FormatV(LoadStr(kStrTrendChannelRow), index.row());
  }
  // The empty text is deliberate: the base class would answer with section numbers.
  QVariant headerData(int, Qt::Orientation, int role) const override {
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
  }

  // One row more at the end; the selection of the others stays.
  void Append() {
    // The view must hear of the new row before the count changes. With 2 rows the new one gets
    // index 2, so the old count is both first and last.
    beginInsertRows({}, m_count, m_count);
    ++m_count;
    endInsertRows();
  }
  // A new count; every row is unselected.
  void Reset(int count) {
    // A reset drops the view's selection and current row without a selection signal, so the caller
    // must blank the channel fields itself.
    beginResetModel();
    m_count = count;
    endResetModel();
  }

 private:
  int m_count;
};

CColorFaceButton::CColorFaceButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void CColorFaceButton::SetFace(COLORREF face) {
  m_face = face;
  update();
}

// Draws the whole button instead of the style's version, so that the face colour fills it;
// pressed, disabled and focused states are therefore handled here too.
void CColorFaceButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor face = FromColorRef(m_face);
  const QBrush fill(face);
  qDrawWinButton(&painter, rect(), palette(), isDown(), &fill);
  // Text that stands out from the face; grey on a disabled button.
  QColor ink = face.lightness() < 128 ? Qt::white : Qt::black;
  if (!isEnabled()) ink = palette().color(QPalette::Disabled, QPalette::ButtonText);
  painter.setPen(ink);
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
  if (hasFocus()) {
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height, so -5 on the far sides leaves the same 4 pixels as on the near ones.
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
  }
}

CDlgTrendChart::CDlgTrendChart(CDrawTrendChart& chart, QWidget* parent)
    : CWuxDlgResize(parent),
      m_chart(chart),
      m_nDirection(chart.GetDirection()),
      m_nSampleDepth(chart.GetSampleDepth()),
      m_nSampleCount(chart.GetSampleCount()) {
  setObjectName(QStringLiteral("315"));
  setWindowTitle(QStringLiteral("趋势曲线参数设置"));
  SetProfileSectionPath(QStringLiteral("Dialogs\\TrendChart"));

  // The working copy: the chart's channel-select reference, and its channels
  // held for the chart's register owner.
  const CRegRef& sel = chart.ChannelSel();
  m_channelSel.Set(sel.GetAllowedTypes(), sel.GetReg(), sel.GetOwner());
  CTrendChannelList& channels = chart.Channels();
  m_channels.SetOwner(channels.GetOwner());
  for (int i = 0; i < channels.GetCount(); ++i) {
    const int row = m_channels.AddChannel();
    if (row < 0) break;
    m_channels.GetAt(row) = channels.GetAt(i);
  }

  // The channels must be copied before this call, because the list's rows are made from their
  // count; the combos can be filled only after it, because it creates them.
  BuildLayout();

  // Each entry carries the chart's direction value, not its own position: the second entry stands
  // for 3. The selection is therefore made by data.
  m_direction->AddItem(LoadStr(kStrDirL2R), 0);
  m_direction->AddItem(LoadStr(kStrDirB2T), 3);
  for (int bits : {8, 16}) m_depth->AddItem(FormatV(QStringLiteral("%d"), bits), bits);
  for (int id = 0; id < CTrendChannelList::kMaxChannels; ++id)
    m_buffer->AddItem(FormatV(LoadStr(kStrTrendBuffer), id), id);
  // Read before ShowMask replaces the label's text with a formatted result; later calls format
  // from this copy.
  m_strMaskFormat = m_mask->text();
  // A value no entry carries (right to left, 32 bits) leaves the combo unselected.
  m_direction->SelectByData(m_nDirection);
  m_depth->SelectByData(m_nSampleDepth);
  m_count->SetINT(m_nSampleCount);
  m_selLink->SetRegister(&m_channelSel, TRUE);
  ShowMask();
  // No channel selected: the channel fields start blank and disabled.
  ShowChannel(-1);
}

CDlgTrendChart::~CDlgTrendChart() = default;

// Creates the widgets, arranges them in two columns and connects them. The list's model must be
// set before the connections at the end, since setModel gives the view the selection model they
// attach to.
void CDlgTrendChart::BuildLayout() {
  m_rows = new CChannelRows(m_channels.GetCount(), this);
  m_list = Named(new CWuxListCtrl(this), 5160);
  m_list->setModel(m_rows);
  const CWuxListCtrl::Column column{-1, QString()};
  m_list->SetHeader({&column, 1});
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* add = Named(new QPushButton(QStringLiteral("添加通道(&A)"), this), 5172);
  auto* remove = Named(new QPushButton(QStringLiteral("删除通道(&R)"), this), 5173);
  m_mask = Named(new QLabel(kMaskFormat, this), 5174);
  m_direction = Named(new CWuxComboBox(this), 5170);
  m_depth = Named(new CWuxComboBox(this), 5171);
  m_count = Named(new CWuxEdit(this), 5168);
  m_selLink = Named(new CPropCtrlLink(this), 5166);
  m_buffer = Named(new CWuxComboBox(this), 5169);
  m_color = Named(new CColorFaceButton(QStringLiteral("设置"), this), 5161);
  // Indexed by register number, so the ids are not in ascending order; the same index later picks
  // the channel's register for each link.
  const int linkIds[CTrendChannel::kRegCount] = {5162, 5164, 5163, 5165};
  for (int r = 0; r < CTrendChannel::kRegCount; ++r) m_regLinks[r] = Named(new CPropCtrlLink(this), linkIds[r]);
  // With auto-default off, these buttons do not take over the Enter key from the dialog's default
  // button when they have the focus.
  for (QPushButton* b : {add, remove, static_cast<QPushButton*>(m_color)}) b->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(m_list, 1);
  left->addLayout(buttons);
  left->addWidget(m_mask);

  auto* bufferRow = new QHBoxLayout;
  bufferRow->addWidget(m_buffer, 1);
  bufferRow->addWidget(m_color);
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("绘制方向(&D)："), m_direction);
  form->addRow(QStringLiteral("采样深度(&E)："), m_depth);
  form->addRow(QStringLiteral("采样点数(&P)："), m_count);
  form->addRow(QStringLiteral("通道选择(可选)(&M)："), m_selLink);
  form->addRow(separator);
  // The row holds the colour button too: its label names the combo itself.
  auto* bufferLabel = new QLabel(QStringLiteral("通道缓冲区(&B)："), this);
  bufferLabel->setBuddy(m_buffer);
  form->addRow(bufferLabel, bufferRow);
  form->addRow(QStringLiteral("Ｘ轴偏移(可选)(O)："), m_regLinks[CTrendChannel::kOffsetX]);
  form->addRow(QStringLiteral("Ｙ轴偏移(可选)(&F)："), m_regLinks[CTrendChannel::kOffsetY]);
  form->addRow(QStringLiteral("Ｘ轴缩放(可选)(&S)："), m_regLinks[CTrendChannel::kMultiplierX]);
  form->addRow(QStringLiteral("Ｙ轴缩放(可选)(&L)："), m_regLinks[CTrendChannel::kMultiplierY]);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(form, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(CreateOkCancelRow(this));
  resize(560, 340);

  connect(add, &QPushButton::clicked, this, &CDlgTrendChart::OnAddChannel);
  connect(remove, &QPushButton::clicked, this, &CDlgTrendChart::OnRemoveChannel);
  connect(m_buffer, &QComboBox::activated, this, &CDlgTrendChart::OnBufferChosen);
  connect(m_color, &QPushButton::clicked, this, &CDlgTrendChart::OnChooseColor);
  connect(m_selLink, &QLabel::linkActivated, this,
          [this](const QString& id) { OnRegisterLink(m_channelSel, m_selLink, id); });
  for (int r = 0; r < CTrendChannel::kRegCount; ++r) {
    connect(m_regLinks[r], &QLabel::linkActivated, this, [this, r](const QString& id) {
      // The channel is looked up at the click, not captured, so one connection serves whichever
      // channel is shown then; r is captured by value because the loop variable is gone by that
      // time.
      if (m_nSelected >= 0) OnRegisterLink(m_channels.GetAt(m_nSelected).m_regs[r], m_regLinks[r], id);
    });
  }
  QItemSelectionModel* selection = m_list->selectionModel();
  // Both signals are needed because the current row and the selection change one after the other;
  // whichever comes second finds the row both current and selected.
  connect(selection, &QItemSelectionModel::selectionChanged, this, &CDlgTrendChart::OnListSelection);
  connect(selection, &QItemSelectionModel::currentChanged, this, &CDlgTrendChart::OnListSelection);
}

// Only a row that is both current and selected becomes the shown channel.
void CDlgTrendChart::OnListSelection() {
  const QModelIndex current = m_list->currentIndex();
  if (current.isValid() && m_list->selectionModel()->isSelected(current)) SelectChannel(current.row());
}

// Drops the repeated call that the two list signals can cause for one click.
void CDlgTrendChart::SelectChannel(int row) {
  if (row != m_nSelected) ShowChannel(row);
}

// Makes a row the shown channel, or blanks and disables the channel fields for a row outside the
// list. It does not compare with the former row, so it also serves as a forced refresh.
void CDlgTrendChart::ShowChannel(int row) {
  const bool valid = row >= 0 && row < m_channels.GetCount();
  // The other handlers test this field before they touch a channel, so it must be -1 or a valid
  // row at all times.
  m_nSelected = valid ? row : -1;
  m_buffer->setEnabled(valid);
  m_color->setEnabled(valid);
  for (CPropCtrlLink* link : m_regLinks) link->setEnabled(valid);
  if (!valid) {
    m_buffer->setCurrentIndex(-1);
    m_color->SetFace(0);
    for (CPropCtrlLink* link : m_regLinks) link->SetTextId(0);
    return;
  }
  CTrendChannel& channel = m_channels.GetAt(row);
  // A selection made by code does not emit activated, so filling the combo does not come back
  // through OnBufferChosen.
  m_buffer->SelectByData(channel.m_nId);
  m_color->SetFace(ToColorRef(channel.m_crColor));
  for (int r = 0; r < CTrendChannel::kRegCount; ++r) m_regLinks[r]->SetRegister(&channel.m_regs[r], TRUE);
}

void CDlgTrendChart::ShowMask() {
  const int n = m_channels.GetCount();
  if (n <= 0) {
    m_mask->clear();
    return;
  }
  // The mask counts channels, not their ids.
  const int mask = 0xFF >> (CTrendChannelList::kMaxChannels - n);
  // With 3 channels 0xFF is shifted right by 5, which leaves 7, shown as 07 in hexadecimal and 7
  // in decimal.
  m_mask->setText(FormatV(m_strMaskFormat, mask, mask));
}

void CDlgTrendChart::OnAddChannel() {
  if (m_channels.AddChannel() < 0) return;  // eight exist
  // The new channel stands at the end, so the rows before it and m_nSelected keep their meaning.
  m_rows->Append();
  ShowMask();
}

void CDlgTrendChart::OnRemoveChannel() {
  if (m_nSelected < 0) return;
  // The channel goes first, since the new row count is read from the list. The reset clears the
  // selection silently, which is why ShowChannel(-1) follows; without it m_nSelected would point
  // at the next channel or past the end.
  m_channels.RemoveChannel(m_nSelected);
  m_rows->Reset(m_channels.GetCount());
  ShowMask();
  ShowChannel(-1);
}

void CDlgTrendChart::OnBufferChosen(int index) {
  if (m_nSelected < 0) return;
  const qlonglong id = m_buffer->itemData(index).toLongLong();
  if (id >= 0 && id < CTrendChannelList::kMaxChannels) m_channels.GetAt(m_nSelected).m_nId = static_cast<int>(id);
}

void CDlgTrendChart::OnChooseColor() {
  if (m_nSelected < 0) return;
  // The picker gets the address of the channel's own ARGB value, so the choice lands in the
  // working copy; just the button's face needs the COLORREF form.
  DWORD& colour = m_channels.GetAt(m_nSelected).m_crColor;
  if (ShellServicesOrDefault().ChooseColor(&colour) == IDOK) m_color->SetFace(ToColorRef(colour));
}

// Serves the channel selection and the channel registers alike: the link's id says whether to
// choose or clear the reference, and another id changes nothing.
void CDlgTrendChart::OnRegisterLink(CRegRef& ref, CPropCtrlLink* link, const QString& linkId) {
  switch (CPropCtrlLink::GetAction(linkId)) {
    case CPropCtrlLink::kActionLink: ref.Choose(); break;
    case CPropCtrlLink::kActionClear: ref.Clear(); break;
    default: return;
  }
  // Shows the reference again, because choosing or clearing changed it behind the link's back.
  link->SetRegister(&ref, TRUE);
}

void CDlgTrendChart::accept() {
  m_nDirection = static_cast<int>(m_direction->GetSelData(m_nDirection));
  m_nSampleDepth = static_cast<int>(m_depth->GetSelData(m_nSampleDepth));
  // Text, negative counts and counts over the maximum keep the old count; 0
  // goes on to the chart, which refuses it.
  long long count = 0;
  if (m_count->GetINT(&count) && count >= 0 && count <= static_cast<int>(kPrjMaxTrendSamples))
    m_nSampleCount = static_cast<int>(count);
  // From here on the chart itself changes; the lines above only gather the values.
  m_chart.SetDirection(m_nDirection);
  m_chart.SetSampleDepth(m_nSampleDepth);
  m_chart.SetSampleCount(m_nSampleCount);
  m_chart.AssignRegChannelSel(m_channelSel);
  m_chart.SetChannels(m_channels);
  CWuxDlgResize::accept();
}

// Runs the dialog modally and translates Qt's result to IDOK or IDCANCEL; the chart has to outlive
// the call, as the dialog holds a reference to it.
int RunTrendChartDialog(CDrawTrendChart& chart, QWidget* parent) {
  CDlgTrendChart dialog(chart, parent);
  return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
