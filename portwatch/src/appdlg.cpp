/*
 * Builds the main dialog and ties its controls, the command pages, the favourites list and the log
 * to one serial link, m_link. The link holds what the others share: the frame header, checksum
 * length, byte order and current command. A change to a framing control goes to the link first,
 * then the visible page rebuilds its command. Pages are made when first chosen and kept from then
 * on. Settings and favourites are read in the constructor and written in reject, before the link
 * closes.
 */
#include "appdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "cmdconv.h"
#include "cmdlist.h"
#include "dlgdetectbaud.h"
#include "favoritesfile.h"
#include "favoriteswnd.h"
#include "logwnd.h"
#include "pagecontainer.h"
#include "pagertc.h"
#include "pagetrendchart.h"
#include "pageusercmd.h"
#include "platform/msgbox.h"
#include "platform/velcomport.h"
#include "regpages.h"
#include "uilib/wuxutil.h"

namespace {

const int kBauds[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};
// Highest rate accepted from the settings or for opening, inclusive. The list itself ends at
// 115200, so a saved rate can be within this limit and still match no entry.
constexpr int kMaxBaud = 921599;
// Limits the display alone; sending and adding to the favourites use the whole command.
constexpr int kShownCommandBytes = 256;

// The tree texts of the pages, in page order (the order of MakePage).
const char* const kPageTitles[] = {"写寄存器(0x80)",   "写连续寄存器(0x81)", "读寄存器(0x82)", "读连续寄存器(0x83)",
                                   "复制寄存器(0x84)", "自由指令",           "设置日期时间",   "曲线操作"};

const QString kCueDecimal = QStringLiteral("十进制数，例如“123”");
const QString kCueHex = QStringLiteral("十六进制数，例如“FF00”");

// Sets the numeric id as the object name and returns the widget with its own type, so creating,
// naming and storing fit in one expression.
template <class W>
W* Named(W* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

QPushButton* Button(const QString& text, int id, QWidget* parent) {
  auto* b = Named(new QPushButton(text, parent), id);
  b->setAutoDefault(false);  // Enter does nothing in this dialog
  return b;
}

// Returns void so that a handler can report and leave in one statement, as in "return
// Message(...)".
void Message(const QString& text) { ShowMessageBox(text, MB_OK); }

}  // namespace

// The order matters. The favourites are loaded before BuildControls makes the window that shows
// them, and the log window must exist before the log manager and link are pointed at it. Signals
// are connected near the end, so filling the controls triggers no handler; that is why the saved
// checksum and byte order are passed to the link by hand.
CAppDlg::CAppDlg(CAppDlgHooks hooks) : m_hooks(std::move(hooks)) {
  if (!m_hooks.enumPorts) m_hooks.enumPorts = &CVelComPort::EnumPorts;
  if (!m_hooks.now) m_hooks.now = &QDateTime::currentDateTime;
  setWindowTitle(QStringLiteral("Panelwright 指令助手"));
  const CPwSettings settings = CPwSettings::Load();
  LoadFavorites();
  BuildControls();
  m_logMgr.SetWindow(m_log);
  m_link.SetLogMgr(&m_logMgr);
  m_log->SetTargets(&m_link, &m_favList);
  // The link can fail while the dialog is in use; refreshing then updates the button text and
  // unlocks the port controls if the link has closed.
  m_link.SetOnFailed([this] { RefreshControls(); });
  FillLists();
  SetProfileSectionPath(QStringLiteral("Main"));
  ApplySettings(settings);
  m_addressCue = IsHexAddress() ? kCueHex : kCueDecimal;
  m_link.SetCrcLength(settings.crc ? 2 : 0);
  m_link.SetByteOrder(settings.littleEndian);
  m_link.ClearCommand();
  m_link.ClearTxQueue();
  Connect();
  RefreshControls();
}

// The link is closed before the log window it reports to goes; the favourites
// window goes before the list it shows.
CAppDlg::~CAppDlg() {
  m_link.Close();
  // Members are destroyed before the base class deletes the child widgets, so if left to Qt this
  // window would outlive m_favList. Deleting it here also removes it from its parent, so it is not
  // deleted twice.
  delete m_favourites;
}

void CAppDlg::BuildControls() {
  m_tree = Named(new CCmdList(this), 1000);
  m_tree->setFixedWidth(170);
  m_container = Named(new CPageContainer(this), 1030);
  m_container->setFixedSize(340, 180);
  m_command = Named(new QLineEdit(this), 1010);
  m_command->setReadOnly(true);
  m_favourite = Button(QStringLiteral("收藏(&F)"), 1006, this);
  m_send = Button(QStringLiteral("发送(&S)"), 1007, this);
  m_favourites = Named(new CFavoritesWnd(this, m_favList, m_link), 1031);
  m_favourites->setMinimumWidth(160);
  m_log = Named(new CLogWnd(this), 1026);
  m_log->setFrameShape(QFrame::StyledPanel);
  m_log->setMinimumHeight(120);

  auto* pages = new QHBoxLayout;
  pages->addWidget(m_tree);
  pages->addWidget(m_container);
  auto* command = new QHBoxLayout;
  command->addWidget(new QLabel(QStringLiteral("指令："), this));
  command->addWidget(m_command, 1);
  command->addWidget(m_favourite);
  command->addWidget(m_send);
  auto* left = new QVBoxLayout;
  left->addLayout(BuildPortRow());
  left->addLayout(BuildFrameRow());
  left->addLayout(pages);
  left->addLayout(command);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 0);
  top->addWidget(m_favourites, 1);
  // The log takes what the dialog grows by in both directions, the favourites in width.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 0);
  layout->addWidget(m_log, 1);
}

// The returned row has no parent yet; the addLayout call in BuildControls takes ownership. The
// port box is editable so that a port missing from the enumeration can be typed, while the rate
// has to come from the list.
QLayout* CAppDlg::BuildPortRow() {
  m_port = Named(new QComboBox(this), 1003);
  m_port->setEditable(true);
  m_port->setMinimumWidth(130);
  m_baud = Named(new QComboBox(this), 1004);
  m_open = Button(QStringLiteral("打开串口"), 1005, this);
  m_scan = Button(QStringLiteral("扫描设备"), 1008, this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("串口："), this));
  row->addWidget(m_port);
  row->addWidget(new QLabel(QStringLiteral("波特率："), this));
  row->addWidget(m_baud);
  row->addWidget(m_open);
  row->addWidget(m_scan);
  row->addStretch();
  return row;
}

QLayout* CAppDlg::BuildFrameRow() {
  m_header = Named(new QLineEdit(this), 1009);
  m_header->setMaxLength(8);
  m_header->setFixedWidth(70);
  m_crc = Named(new QCheckBox(QStringLiteral("CRC(&C)"), this), 1016);
  m_littleEndian = Named(new QCheckBox(QStringLiteral("小端字节序(&L)"), this), 1018);
  m_hexAddress = Named(new QCheckBox(QStringLiteral("十六进制寄存器地址"), this), 1045);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("帧头："), this));
  row->addWidget(m_header);
  row->addWidget(m_crc);
  row->addWidget(m_littleEndian);
  row->addWidget(m_hexAddress);
  row->addStretch();
  return row;
}

void CAppDlg::FillLists() {
  m_port->addItems(m_hooks.enumPorts());
  // The rate is also stored as item data, which findData and currentData rely on elsewhere in this
  // dialog.
  for (const int baud : kBauds) m_baud->addItem(QString::number(baud), baud);
  // The page number given here comes back through PageOf and selects the case in MakePage, so
  // kPageTitles needs an entry for each of the kPages pages.
  for (int i = 0; i < kPages; ++i) m_tree->AddPage(QString::fromUtf8(kPageTitles[i]), i);
}

// The port name selects the entry of exactly that name, else it becomes the text.
void CAppDlg::SelectPort(const QString& name) {
  const int port = name.isEmpty() ? -1 : m_port->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  // Has to come before setEditText, because selecting index -1 clears the edit field.
  m_port->setCurrentIndex(port);
  if (port < 0) m_port->setEditText(name);
}

void CAppDlg::ApplySettings(const CPwSettings& s) {
  SelectPort(s.port);
  // Leaves no rate selected in two cases: the saved rate is outside 1 to kMaxBaud, or it is inside
  // but not in the list, as with 56000, where findData gives -1.
  m_baud->setCurrentIndex(s.baud >= 1 && s.baud <= kMaxBaud ? m_baud->findData(s.baud) : -1);
  // The low byte of the saved number is the first header byte: 0xA55A gives 5A, then A5.
  // CollectSettings puts them together again as 0x5A + 256 * 0xA5.
  const BYTE header[2] = {static_cast<BYTE>(s.hdr), static_cast<BYTE>(s.hdr >> 8)};
  m_header->setText(CWuxUtil::ConvertByteToHexString(header, 2));
  // Called directly because textChanged is not connected yet, and the link would otherwise not get
  // the saved header.
  OnHeaderChanged(m_header->text());
  m_crc->setChecked(s.crc);
  m_littleEndian->setChecked(s.littleEndian);
  m_hexAddress->setChecked(s.regAddrHexMode);
}

// Header, checksum and byte order are read from the link, not from the controls, so a half-typed
// header is not saved and the last complete one is. With no rate selected 0 is stored, which
// ApplySettings turns back into no selection.
CPwSettings CAppDlg::CollectSettings() const {
  CPwSettings s;
  s.port = m_port->currentText().trimmed();
  s.baud = m_baud->currentIndex() >= 0 ? m_baud->currentData().toInt() : 0;
  s.hdr = m_link.GetH1() + 256 * m_link.GetH2();
  s.crc = m_link.GetCrcLength() != 0;
  s.littleEndian = m_link.GetComm().IsLittleEndian();
  s.regAddrHexMode = m_hexAddress->isChecked();
  return s;
}

// The check boxes use clicked, which setChecked does not emit, so these handlers run on user
// action and not when code sets a box.
void CAppDlg::Connect() {
  connect(m_open, &QPushButton::clicked, this, [this] { OnOpenClose(); });
  connect(m_scan, &QPushButton::clicked, this, [this] { OnScan(); });
  connect(m_header, &QLineEdit::textChanged, this, [this](const QString& t) { OnHeaderChanged(t); });
  connect(m_crc, &QCheckBox::clicked, this, [this](bool on) {
    m_link.SetCrcLength(on ? 2 : 0);
    RebuildCurrent();
  });
  connect(m_littleEndian, &QCheckBox::clicked, this, [this](bool on) {
    m_link.SetByteOrder(on);
    RebuildCurrent();
  });
  connect(m_hexAddress, &QCheckBox::clicked, this, [this] { OnHexMode(); });
  connect(m_send, &QPushButton::clicked, this, [this] { OnSend(); });
  connect(m_favourite, &QPushButton::clicked, this, [this] { OnFavourite(); });
  connect(m_tree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ShowPage(CCmdList::PageOf(item)); });
}

bool CAppDlg::IsHexAddress() const { return m_hexAddress->isChecked(); }

// The cases must stay in the order of kPageTitles. The default case stands for index 7, since
// ShowPage lets no index outside the pages through.
CPageBase* CAppDlg::MakePage(int index) {
  switch (index) {
    case 0: return new CPageRegWrite(*this, m_container);
    case 1: return new CPageRegWriteMulti(*this, m_container);
    case 2: return new CPageRegRead(*this, m_container);
    case 3: return new CPageRegReadMulti(*this, m_container);
    case 4: return new CPageRegCopy(*this, m_container);
    case 5: return new CPageUserCmd(*this, m_container);
    case 6: return new CPageRTC(*this, m_container);
    default: return new CPageTrendChart(*this, m_container);
  }
}

void CAppDlg::ShowPage(int index) {
  // The test for an existing page matters at the start: the slot and m_current are both null then,
  // and comparing them alone would take the first page as already shown.
  if (index < 0 || index >= kPages || (m_pages[index] && m_pages[index] == m_current)) return;
  // Noted before the switch because showing a page can move the focus. It is given back at the
  // end, so the arrow keys keep moving through the tree.
  const bool treeHadFocus = m_tree->hasFocus();
  CPageBase*& page = m_pages[index];
  if (!page) {
    page = MakePage(index);
    // OnHexMode reaches just the pages that exist at that time, so a new page has to pick up the
    // current address format here.
    page->RefreshAddressFields();
  }
  CPageBase* previous = m_current;
  m_container->SetPage(page);
  // Set before the page callbacks, so a rebuild started from one of them goes to the new page. The
  // old page is hidden after the new one is up, which avoids an empty container in between.
  m_current = page;
  page->raise();
  page->show();
  page->OnPageShown();
  if (previous) {
    previous->hide();
    previous->OnPageHidden();
  }
  if (treeHadFocus && !m_tree->hasFocus()) m_tree->setFocus();
}

void CAppDlg::RebuildCurrent() {
  // There is no current page while the constructor applies the settings, so the call from
  // OnHeaderChanged does nothing then.
  if (m_current) m_current->RebuildCommand();
}

// Derives the state from the link on each call, so it can be called after any change. Port, rate
// and scan are locked while the port is open; adding to the favourites needs a command, sending
// needs an open port as well.
void CAppDlg::RefreshControls() {
  const bool open = m_link.IsOpen();
  const bool hasCommand = !m_link.GetCommand().empty();
  m_port->setEnabled(!open);
  m_baud->setEnabled(!open);
  m_scan->setEnabled(!open);
  m_open->setText(open ? QStringLiteral("关闭串口") : QStringLiteral("打开串口"));
  m_favourite->setEnabled(hasCommand);
  m_send->setEnabled(open && hasCommand);
  const std::vector<BYTE>& c = m_link.GetCommand();
  m_command->setText(
      CWuxUtil::ConvertByteToHexString(c.data(), std::min(static_cast<int>(c.size()), kShownCommandBytes)));
}

// Works as a toggle on the link's state. The early returns leave before anything was opened, with
// the message as the only effect.
void CAppDlg::OnOpenClose() {
  if (m_link.IsOpen()) {
    m_link.Close();
  } else {
    const QString name = m_port->currentText().trimmed();
    const int baud = m_baud->currentIndex() >= 0 ? m_baud->currentData().toInt() : 0;
    if (name.isEmpty()) return Message(QStringLiteral("请选择或输入一个串口名称。"));
    if (baud < 1 || baud > kMaxBaud) return Message(QStringLiteral("请选择一个波特率。"));
    if (!m_link.Start(name, baud)) return Message(QStringLiteral("打开串口失败。"));
  }
  RefreshControls();
}

// The port opens at the first rate that answers; without one no rate stays selected.
void CAppDlg::OnScan() {
  const QString name = m_port->currentText().trimmed();
  if (name.isEmpty()) return Message(QStringLiteral("请选择或输入一个串口名称。"));
  m_baud->setCurrentIndex(-1);
  CDlgDetectBaud dlg(this, name, m_link);
  if (dlg.exec() != QDialog::Accepted || dlg.GetFoundRate() == 0) return;
  SelectPort(name);
  // If the found rate is not in the list, nothing is selected and OnOpenClose asks for a rate
  // instead of opening.
  m_baud->setCurrentIndex(m_baud->findData(dlg.GetFoundRate()));
  // Since this call toggles, the link must be closed here. RefreshControls disables the scan
  // button while the port is open for the same reason.
  OnOpenClose();
}

// Exactly two bytes make the header; anything else leaves it as it was.
void CAppDlg::OnHeaderChanged(const QString& text) {
  std::vector<BYTE> bytes;
  if (CmdConv::HexToBytes(text, bytes) && bytes.size() == 2) m_link.SetHeader(bytes[0], bytes[1]);
  // Runs for incomplete text too: with "5A" alone the command is rebuilt with the header the link
  // already has.
  RebuildCurrent();
}

void CAppDlg::OnHexMode() {
  // Updated before the pages refresh, so that they find the hint for the new format. Pages not
  // made yet are refreshed in ShowPage.
  m_addressCue = IsHexAddress() ? kCueHex : kCueDecimal;
  for (CPageBase* page : m_pages)
    if (page) page->RefreshAddressFields();
}

void CAppDlg::OnSend() {
  const std::vector<BYTE>& c = m_link.GetCommand();
  if (!c.empty()) m_link.Send(c.data(), static_cast<int>(c.size()));
}

void CAppDlg::OnFavourite() {
  const std::vector<BYTE>& c = m_link.GetCommand();
  if (!c.empty()) m_favList.Add(c.data(), static_cast<int>(c.size()), CFavoriteList::kDefaultDelay);
}

void CAppDlg::LoadFavorites() {
  const QString path = FavoritesFile::ReadPath();
  // None yet is no failure: the list starts empty.
  if (FAILED(m_favList.Load(path)) && QFileInfo::exists(path))
    ShowMessageBox(QStringLiteral("无法读取收藏指令文件“%1”，收藏列表为空。\n"
                                  "如需保留该文件的内容，请在修改收藏列表之前备份该文件。")
                       .arg(path),
                   MB_OK | MB_ICONWARNING);
  // Loading is not a change by the user. With the flag cleared, closing the dialog does not write
  // the list, so a file that could not be read is left alone unless the user edits the list.
  m_favList.SetModified(false);
}

// The user's copy takes the list; a failure is told, since the changes would be lost.
void CAppDlg::SaveFavorites() {
  if (!m_favList.IsModified()) return;
  const QString path = FavoritesFile::UserPath();
  // The folder of the user's copy may not exist yet, as the list can have been read from a
  // different path.
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (FAILED(m_favList.Save(path)))
    ShowMessageBox(QStringLiteral("无法保存收藏指令文件“%1”。").arg(path), MB_OK | MB_ICONERROR);
}

// QDialog sends both Esc and the window's close button here, so this one place saves on closing.
// The settings are collected while the link still holds its header and framing, and the link is
// closed after both saves.
void CAppDlg::reject() {
  CollectSettings().Save();
  SaveFavorites();
  m_link.Close();
  CWuxDlgResize::reject();
}
