/*
 * Builds the dialog's pages and moves values between their controls and the shared record.
 * Constructors only create and wire controls; UpdateControls then shows the record and
 * ApplyControls stores it back. Combos carry the record's value as item data, so a value outside
 * the list shows as no selection, which ApplyControls refuses (for the alert, only while sound is
 * on). Communication, screen and power check everything before the first write; sound and curve
 * buffers write as they go, so a refusal there leaves earlier writes in the record.
 */
#include "modelext/ippages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/numparse.h"

namespace ProjInit {

namespace {

// Serves as both item text and item data. A loaded rate missing here leaves the combo unselected,
// and the page is refused until the user picks one.
constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};

constexpr UINT kMsgBadInterval = 8121;
constexpr UINT kMsgBadNormal = 8122;
constexpr UINT kMsgBadStandby = 8123;
constexpr UINT kMsgBadBaud = 8130;
constexpr UINT kMsgBadHeader1 = 8131;
constexpr UINT kMsgBadHeader2 = 8132;
constexpr UINT kMsgBadAlert = 8150;
constexpr UINT kMsgBadStandbyTime = 8160;

// The page's controls sit in a form at the top; a stretch keeps them there.
QFormLayout* NewForm(QWidget* page) {
  // Passing the page installs the column as its layout, so controls added to the form later become
  // children of the page, which then owns and deletes them.
  auto* column = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  column->addLayout(form);
  column->addStretch();
  return form;
}

QCheckBox* NewCheck(int id, const QString& text) {
  auto* check = new QCheckBox(text);
  check->setObjectName(QString::number(id));
  return check;
}

QSlider* NewSlider(int id) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setObjectName(QString::number(id));
  // Covers a full byte of the record. With Qt's default maximum of 99, setValue would clamp a
  // stored 200 to 99.
  slider->setRange(0, 255);
  return slider;
}

// A header byte as typed: hexadecimal digits for 0 to FF, blanks around allowed.
bool ParseHeaderByte(const QLineEdit* edit, uint8_t& value) {
  uint32_t v = 0;
  // Parsing into 32 bits keeps the range test meaningful: "1FF" gives 511 and is refused instead
  // of being cut to FF. `value` is untouched on failure.
  if (!NumParse::ParseUInt32(edit->text().trimmed(), v, 16) || v > 0xFF) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

}  // namespace

// ---- Communication ---------------------------------------------------------

CIPComm::CIPComm(PRJ_INIT_PARAM& record) : CIPPage(record) {
  m_baud = NewCombo(kBaudCombo);
  for (int rate : kBaudRates) m_baud->addItem(QString::number(rate), rate);
  // Undoes Qt's automatic selection of the first rate, so that an unknown rate stays visible as no
  // choice.
  m_baud->setCurrentIndex(-1);
  m_crc = NewCheck(kCrcCheck, QStringLiteral("启用通信命令CRC校验(&C)"));
  m_ack = NewCheck(kAckCheck, QStringLiteral("启动通信命令应答(&A)"));
  m_littleEndian = NewCheck(kLittleEndianCheck, QStringLiteral("通信数据使用小端字节序(&L)"));
  m_header1 = NewEdit(kHeader1Edit);
  m_header2 = NewEdit(kHeader2Edit);

  QFormLayout* form = NewForm(this);
  AddRow(form, QStringLiteral("串口波特率(&B)："), m_baud);
  form->addRow(m_crc);
  form->addRow(m_ack);
  form->addRow(m_littleEndian);
  AddRow(form, QStringLiteral("通信命令标识字节1(&F)："), m_header1, QStringLiteral("（十六进制）"));
  AddRow(form, QStringLiteral("通信命令标识字节2(&S)："), m_header2, QStringLiteral("（十六进制）"));

  // Acknowledgements need the CRC.
  connect(m_crc, &QCheckBox::toggled, m_ack, [this](bool on) {
    // The tick goes before the box is greyed out, so a disabled box never shows a stale one.
    // Switching the CRC back on enables the box but does not restore the tick.
    if (!on) m_ack->setChecked(false);
    m_ack->setEnabled(on);
  });
}

void CIPComm::UpdateControls() {
  SelectData(m_baud, static_cast<int>(m_record.Baudrate));
  m_crc->setChecked(m_record.CmdCRC != 0);
  // A record with CmdACK set but CmdCRC clear shows no acknowledgement, matching the rule of the
  // toggled handler.
  m_ack->setChecked(m_record.CmdCRC && m_record.CmdACK);
  // toggled fires only on a change. A new box is already unchecked, so loading CmdCRC = 0 emits
  // nothing and the acknowledgement box has to be disabled here.
  m_ack->setEnabled(m_crc->isChecked());
  m_littleEndian->setChecked(m_record.CmdVarLE != 0);
  // Padded to two digits and upper-cased: 10 is shown as "0A".
  m_header1->setText(QStringLiteral("%1").arg(m_record.CmdHdr[0], 2, 16, QLatin1Char('0')).toUpper());
  m_header2->setText(QStringLiteral("%1").arg(m_record.CmdHdr[1], 2, 16, QLatin1Char('0')).toUpper());
}

bool CIPComm::ApplyControls() {
  // The tests come before the first assignment, so a refusal leaves the record as it was.
  if (m_baud->currentIndex() < 0) return Refuse(kMsgBadBaud);
  uint8_t header1 = 0, header2 = 0;
  if (!ParseHeaderByte(m_header1, header1)) return Refuse(kMsgBadHeader1);
  if (!ParseHeaderByte(m_header2, header2)) return Refuse(kMsgBadHeader2);
  m_record.Baudrate = m_baud->currentData().toUInt();
  m_record.CmdCRC = m_crc->isChecked() ? 1 : 0;
  m_record.CmdACK = m_crc->isChecked() && m_ack->isChecked() ? 1 : 0;
  m_record.CmdHdr[0] = header1;
  m_record.CmdHdr[1] = header2;
  // The page edits exactly two header bytes; clearing the others and fixing the length at 2
  // replaces a longer header from a loaded record.
  m_record.CmdHdr[2] = 0;
  m_record.CmdHdr[3] = 0;
  m_record.CmdHdrLen = 2;
  m_record.CmdVarLE = m_littleEndian->isChecked() ? 1 : 0;
  return true;
}

// ---- Screen ------------------------------------------------------------------

CIPScreen::CIPScreen(PRJ_INIT_PARAM& record) : CIPPage(record) {
  m_interval = NewCombo(kIntervalCombo);
  // The data is the value stored in the record; the largest, 200, still fits the 8-bit cast in
  // ApplyControls.
  FillCombo(m_interval, {{8014, 40}, {8015, 80}, {8016, 120}, {8017, 160}, {8018, 200}});
  m_normal = NewSlider(kNormalSlider);
  m_standby = NewSlider(kStandbySlider);

  QFormLayout* form = NewForm(this);
  AddRow(form, QStringLiteral("屏幕刷新间隔(&F)："), m_interval);
  AddRow(form, QStringLiteral("正常屏幕亮度(&N)："), m_normal);
  AddRow(form, QStringLiteral("待机屏幕亮度(&S)："), m_standby);
}

void CIPScreen::UpdateControls() {
  SelectData(m_interval, m_record.UpdateInterval);
  m_normal->setValue(m_record.NormalBrightness);
  m_standby->setValue(m_record.StandbyBrightness);
}

bool CIPScreen::ApplyControls() {
  if (m_interval->currentIndex() < 0) return Refuse(kMsgBadInterval);
  if (m_normal->value() > 255) return Refuse(kMsgBadNormal);
  if (m_standby->value() > 255) return Refuse(kMsgBadStandby);
  m_record.Rotation = 0;  // the project's own rotation replaces it when compiling
  m_record.UpdateInterval = static_cast<uint8_t>(m_interval->currentData().toUInt());
  m_record.NormalBrightness = static_cast<uint8_t>(m_normal->value());
  m_record.StandbyBrightness = static_cast<uint8_t>(m_standby->value());
  return true;
}

// ---- Touch -------------------------------------------------------------------

CIPTouch::CIPTouch(PRJ_INIT_PARAM& record) : CIPPage(record) {
  m_enable = NewCheck(kEnableCheck, QStringLiteral("启用触摸(&T)"));
  NewForm(this)->addRow(m_enable);
}

void CIPTouch::UpdateControls() { m_enable->setChecked(m_record.TouchEnable != 0); }

bool CIPTouch::ApplyControls() {
  // Only the enable flag is written; the record's other touch settings pass through unchanged.
  m_record.TouchEnable = m_enable->isChecked() ? 1 : 0;
  return true;
}

// ---- Sound -------------------------------------------------------------------

CIPSound::CIPSound(PRJ_INIT_PARAM& record) : CIPPage(record) {
  m_enable = NewCheck(kEnableCheck, QStringLiteral("启用声音(&S)"));
  m_alert = NewCombo(kAlertCombo);
  FillCombo(m_alert, {{8030, 0}, {8031, 1}, {8032, 2}});

  QFormLayout* form = NewForm(this);
  form->addRow(m_enable);
  AddRow(form, QStringLiteral("蜂鸣器提示(&N)："), m_alert);

  // Unlike the acknowledgement box, the alert keeps its selection while disabled, so switching
  // sound off and on again before OK loses nothing.
  connect(m_enable, &QCheckBox::toggled, m_alert, &QWidget::setEnabled);
}

void CIPSound::UpdateControls() {
  m_enable->setChecked(m_record.SoundEnable != 0);
  SelectData(m_alert, m_record.SoundAlert);
  // Needed for the same reason as on the communication page: an unchanged check box emits no
  // toggled, and the combo would stay enabled with sound off.
  m_alert->setEnabled(m_enable->isChecked());
}

bool CIPSound::ApplyControls() {
  m_record.SoundEnable = m_enable->isChecked() ? 1 : 0;
  // With sound off the alert is stored as 0 and the combo is not examined, so a missing selection
  // cannot block OK. With sound on, the 0 stands until the selection has passed its check.
  m_record.SoundAlert = 0;
  if (!m_enable->isChecked()) return true;
  if (m_alert->currentIndex() < 0) return Refuse(kMsgBadAlert);
  m_record.SoundAlert = static_cast<uint8_t>(m_alert->currentData().toUInt());
  return true;
}

// ---- Power -------------------------------------------------------------------

CIPPower::CIPPower(PRJ_INIT_PARAM& record) : CIPPage(record) {
  m_standby = NewCombo(kStandbyCombo);
  // The data goes into a 16-bit field, which the largest entry, 3600, fits. A loaded time that is
  // not listed shows as no selection.
  FillCombo(m_standby, {{8040, 0},   {8041, 10},   {8042, 20},   {8043, 30},   {8044, 40},   {8045, 50},  {8049, 60},
                        {8050, 90},  {8051, 120},  {8052, 150},  {8053, 180},  {8054, 240},  {8055, 300}, {8056, 600},
                        {8057, 900}, {8058, 1200}, {8059, 1500}, {8060, 1800}, {8061, 2700}, {8062, 3600}});
  AddRow(NewForm(this), QStringLiteral("待机设置(&A)："), m_standby);
}

void CIPPower::UpdateControls() { SelectData(m_standby, m_record.StandbyTime); }

bool CIPPower::ApplyControls() {
  if (m_standby->currentIndex() < 0) return Refuse(kMsgBadStandbyTime);
  m_record.StandbyTime = static_cast<uint16_t>(m_standby->currentData().toUInt());
  return true;
}

// ---- Curve buffers -------------------------------------------------------------

CIPCurveBuf::CIPCurveBuf(PRJ_INIT_PARAM& record) : CIPPage(record) {
  QFormLayout* form = NewForm(this);
  for (int i = 0; i < 8; ++i) {
    // Ids run from 4025 for buffer 0 to 4032 for buffer 7.
    m_edits[i] = NewEdit(kFirstEdit + i);
    AddRow(form, QStringLiteral("缓冲区%1（字节数）").arg(i), m_edits[i]);
  }
}

void CIPCurveBuf::UpdateControls() {
  for (int i = 0; i < 8; ++i) m_edits[i]->setText(QString::number(m_record.CurveBuf[i]));
}

// Each accepted size is stored at once; the first bad one stops the walk.
bool CIPCurveBuf::ApplyControls() {
  for (int i = 0; i < 8; ++i) {
    int32_t bytes = 0;
    // "1" and "2048" pass, "0" and "2049" are refused; the bounds also make the 16-bit cast below
    // lossless. If buffer 3 is bad, buffers 0 to 2 already hold their new sizes. Refusing with the
    // edit lets ReportRefusal put the focus on the entry to correct.
    if (!NumParse::ParseInt32(m_edits[i]->text().trimmed(), bytes) || bytes < 1 || bytes > kMaxBytes)
      return Refuse(m_edits[i], QStringLiteral("请输入有效数值"));
    m_record.CurveBuf[i] = static_cast<uint16_t>(bytes);
  }
  return true;
}

}  // namespace ProjInit
