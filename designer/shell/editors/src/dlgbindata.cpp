/*
 * Lets the user edit a block of bytes as hexadecimal text. The constructor keeps a capped copy of
 * the data and FillText writes it into the edit field; ConvertText parses the text back into that
 * copy. The document's modified flag steers both ways out: accept parses only edited text, and
 * reject asks only about edited text.
 */
#include "shelleditors/dlgbindata.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "reporting.h"
#include "shellbase/designerstrings.h"
#include "uilib/wuxutil.h"

namespace {

constexpr int kBytesPerLine = 16;

}  // namespace

CDlgBinData::CDlgBinData(const CBinData& data, QWidget* parent) : CWuxDlgResize(parent), m_edit(new QPlainTextEdit) {
  setWindowTitle(QStringLiteral("十六进制字节数据"));
  SetProfileSectionPath(QStringLiteral("BinData"));
  m_data.Set(data.GetData(), std::min(data.GetLength(), kMaxBytes));
  m_edit->setObjectName(QStringLiteral("5130"));
  m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* save = new QPushButton(QStringLiteral("保存"));
  save->setObjectName(QStringLiteral("IDOK"));
  save->setDefault(false);
  save->setAutoDefault(false);
  auto* cancel = new QPushButton(QStringLiteral("取消"));
  cancel->setObjectName(QStringLiteral("IDCANCEL"));
  cancel->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &CDlgBinData::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgBinData::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_edit);
  layout->addLayout(buttons);
  resize(420, 220);
  FillText();
}

void CDlgBinData::FillText() {
  QStringList lines;
  const BYTE* bytes = m_data.GetData();
  const int count = static_cast<int>(m_data.GetLength());
  // 40 bytes give three lines of 16, 16 and 8 bytes; no data gives an empty text.
  for (int first = 0; first < count; first += kBytesPerLine)
    lines << CWuxUtil::ConvertByteToHexString(bytes + first, std::min(kBytesPerLine, count - first));
  m_edit->setPlainText(lines.join(QLatin1Char('\n')));
  // Marks the filled text as the unedited state, so that closing it untouched neither parses nor
  // asks.
  m_edit->document()->setModified(false);
}

BOOL CDlgBinData::ConvertText() {
  const QString text = m_edit->toPlainText();
  if (!m_edit->document()->isModified() || text.isEmpty()) return TRUE;
  BYTE bytes[kMaxBytes];
  const int count = CWuxUtil::ConvertHexStringToByte(bytes, kMaxBytes, text);
  if (count < 0) {
    ReportMessage(MB_ICONERROR, kStrBinDataNotHex);
    return FALSE;
  }
  // A count above kMaxBytes is reported but not refused: the data is cut to kMaxBytes and the
  // conversion still succeeds.
  if (count > static_cast<int>(kMaxBytes)) ReportMessage(MB_ICONINFORMATION, kStrBinDataTooLong, ULONG{kMaxBytes});
  m_data.Set(bytes, std::min(static_cast<UINT>(count), kMaxBytes));
  return TRUE;
}

void CDlgBinData::accept() {
  if (m_edit->document()->isModified() && !ConvertText()) return;
  CWuxDlgResize::accept();
}

void CDlgBinData::reject() {
  if (!m_edit->document()->isModified()) {
    CWuxDlgResize::reject();
    return;
  }
  // Text that does not parse after Yes, and the Cancel answer, both leave the dialog open with the
  // text as typed.
  switch (ReportMessage(MB_YESNOCANCEL | MB_ICONQUESTION, kStrBinDataQuerySave)) {
    case IDYES:
      if (ConvertText()) CWuxDlgResize::accept();
      return;
    case IDNO: CWuxDlgResize::reject(); return;
    default: return;
  }
}
