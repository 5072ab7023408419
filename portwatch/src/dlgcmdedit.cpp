/*
 * Shows one command's delay and bytes as editable text and takes them back once both are valid.
 * The constructor copies the caller's values into the members and fills the two fields from them;
 * accept() parses both texts into locals and stores them only after the second check has passed.
 * After a refusal or a cancel the getters therefore still give the values passed in.
 */
#include "dlgcmdedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "cmdconv.h"
#include "platform/dlgbuttons.h"
#include "platform/msgbox.h"
#include "platform/numparse.h"
#include "platform/strformat.h"
#include "uilib/wuxutil.h"

namespace {
constexpr int kBytesPerLine = 16;
}  // namespace

CDlgCmdEdit::CDlgCmdEdit(QWidget* parent, DWORD delay, const std::vector<BYTE>& data)
    : CWuxDlgResize(parent), m_delay(delay), m_data(data) {
  setWindowTitle(QStringLiteral("指令编辑"));
  m_delayEdit = new QLineEdit(QString::number(delay), this);
  m_delayEdit->setObjectName(QStringLiteral("1036"));
  m_dataEdit = new QPlainTextEdit(FormatLines(data), this);
  m_dataEdit->setObjectName(QStringLiteral("1035"));
  m_dataEdit->document()->setModified(false);
  auto* delayLabel = new QLabel(QStringLiteral("延时毫秒(&T)"), this);
  delayLabel->setBuddy(m_delayEdit);
  auto* dataLabel = new QLabel(QStringLiteral("指令内容(&C)："), this);
  dataLabel->setBuddy(m_dataEdit);

  auto* delayRow = new QHBoxLayout;
  delayRow->addWidget(delayLabel);
  delayRow->addWidget(m_delayEdit);
  delayRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(delayRow);
  layout->addWidget(dataLabel);
  layout->addWidget(m_dataEdit, 1);
  layout->addWidget(new QLabel(QStringLiteral("提示：指令的延时不会很准确。"), this));
  layout->addLayout(CreateOkCancelRow(this));
  resize(460, 300);
  SetProfileSectionPath(QStringLiteral("CmdData"));
}

QString CDlgCmdEdit::FormatLines(const std::vector<BYTE>& data) {
  QString text;
  const int count = static_cast<int>(data.size());
  for (int at = 0; at < count; at += kBytesPerLine) {
    // The last line takes what is left: 20 bytes give one line of 16 and one of 4.
    const int n = std::min(kBytesPerLine, count - at);
    text += CWuxUtil::ConvertByteToHexString(data.data() + at, n);
    // A short last line gets no line break, so 20 bytes end right after the last byte, while 32
    // bytes end in an empty third line.
    if (n == kBytesPerLine) text += QLatin1Char('\n');
  }
  return text;
}

void CDlgCmdEdit::accept() {
  uint32_t delay = 0;
  // Both bounds are allowed: 10 and 10000 pass, 9 and 10001 keep the dialog open with the focus on
  // the field.
  if (!NumParse::ParseUInt32(m_delayEdit->text().trimmed(), delay) || delay < kMinDelay || delay > kMaxDelay) {
    ShowMessageBox(FormatV(QStringLiteral("延时数值错误，有效数值是[%u-%u]毫秒。"), kMinDelay, kMaxDelay),
                   MB_OK | MB_ICONERROR);
    m_delayEdit->setFocus();
    return;
  }
  std::vector<BYTE> data;
  // Text that converts to no bytes is refused too, so after OK GetData() is not empty.
  if (!CmdConv::HexToBytes(m_dataEdit->toPlainText(), data) || data.empty()) {
    ShowMessageBox(
        QStringLiteral("数据转换错误，请输入十六进制字节形式的数据，两个字节之间用空白分隔，例如“01 1A FF”。"),
        MB_OK | MB_ICONERROR);
    m_dataEdit->setFocus();
    return;
  }
  m_delay = delay;
  m_data = std::move(data);
  CWuxDlgResize::accept();
}
