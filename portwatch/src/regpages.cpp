/*
 * Turns the fields of the register pages into frames in the link. Each constructor lays out its
 * fields in a form, and edits of the text fields lead through RebuildCommand to Build. Build
 * parses addresses in the dialog's current base, checks the other fields and calls the link's
 * matching frame builder; when it returns false, RebuildCommand clears the command.
 */
#include "regpages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "appdlg.h"
#include "cmdconv.h"

namespace {

QFormLayout* Form(QWidget* page) {
  auto* form = new QFormLayout(page);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  return form;
}

}  // namespace

// The numbers follow the order of Ids: template, address, text check box, data.
CPageRegWrite::CPageRegWrite(CAppDlg& main, QWidget* parent)
    : CPageRegWrite(main, parent, {108, 1029, 1043, 1015}, false) {}

CPageRegWrite::CPageRegWrite(CAppDlg& main, QWidget* parent, const Ids& ids, bool multi)
    : CPageBase(main, ids.templateId, parent), m_multi(multi) {
  m_address = AddressEdit(ids.address);
  m_asText = new QCheckBox(QStringLiteral("字符(&A)"), this);
  m_asText->setObjectName(QString::number(ids.asText));
  m_data = DataEdit(ids.data);
  QFormLayout* form = Form(this);
  form->addRow(QStringLiteral("寄存器地址(&R)："), m_address);
  form->addRow(QString(), m_asText);
  form->addRow(QStringLiteral("数据："), m_data);
}

// The data are hex bytes, or with "字符" the text in the ANSI code page with its NUL.
bool CPageRegWrite::Build(CCommLink& link) {
  const auto address = CmdConv::ParseAddress(m_address->text(), Main().IsHexAddress());
  const QString text = m_data->toPlainText();
  std::vector<BYTE> bytes;
  // The typed text AB gives 41 42 00 as text and the single byte AB as hex.
  const bool converted = m_asText->isChecked() ? CmdConv::TextToBytes(text, bytes) : CmdConv::HexToBytes(text, bytes);
  // Empty text needs its own test, because as text its NUL alone would already count as one byte.
  if (!address || text.isEmpty() || !converted || bytes.empty()) return false;
  const int n = static_cast<int>(bytes.size());
  if (m_multi)
    link.BuildWriteRegs(*address, bytes.data(), n);
  else
    link.BuildWriteReg(*address, bytes.data(), n);
  // A command left empty by the builder counts as none.
  return !link.GetCommand().empty();
}

CPageRegWriteMulti::CPageRegWriteMulti(CAppDlg& main, QWidget* parent)
    : CPageRegWrite(main, parent, {107, 1032, 1044, 1034}, true) {}

CPageRegRead::CPageRegRead(CAppDlg& main, QWidget* parent) : CPageBase(main, 103, parent) {
  m_address = AddressEdit(1028);
  Form(this)->addRow(QStringLiteral("寄存器地址(&R)："), m_address);
}

bool CPageRegRead::Build(CCommLink& link) {
  const auto address = CmdConv::ParseAddress(m_address->text(), Main().IsHexAddress());
  if (!address) return false;
  link.BuildReadReg(*address);
  return true;
}

CPageRegReadMulti::CPageRegReadMulti(CAppDlg& main, QWidget* parent) : CPageBase(main, 105, parent) {
  m_address = AddressEdit(1019);
  // Made by AddressEdit for the rebuild on each edit, although it holds a count; hence its own cue
  // for a decimal number.
  m_count = AddressEdit(1020);
  m_count->setPlaceholderText(QStringLiteral("十进制数，例如“123”"));
  QFormLayout* form = Form(this);
  form->addRow(QStringLiteral("寄存器地址(&R)："), m_address);
  form->addRow(QStringLiteral("寄存器数量(&N)："), m_count);
}

bool CPageRegReadMulti::Build(CCommLink& link) {
  const auto address = CmdConv::ParseAddress(m_address->text(), Main().IsHexAddress());
  const auto count = CmdConv::ParseCount(m_count->text());
  // A count of 0 gives no command.
  if (!address || !count || *count == 0) return false;
  link.BuildReadRegs(*address, *count);
  return true;
}

CPageRegCopy::CPageRegCopy(CAppDlg& main, QWidget* parent) : CPageBase(main, 106, parent) {
  m_source = AddressEdit(1027);
  m_destination = AddressEdit(1010);
  QFormLayout* form = Form(this);
  form->addRow(QStringLiteral("源寄存器地址(&S)："), m_source);
  form->addRow(QStringLiteral("目标寄存器地址(&D)："), m_destination);
}

// Both fields hold addresses, so both follow a change of base.
void CPageRegCopy::RefreshAddressFields() {
  RefreshAddress(m_source);
  RefreshAddress(m_destination);
}

bool CPageRegCopy::Build(CCommLink& link) {
  const bool hex = Main().IsHexAddress();
  const auto source = CmdConv::ParseAddress(m_source->text(), hex);
  const auto destination = CmdConv::ParseAddress(m_destination->text(), hex);
  if (!source || !destination) return false;
  // The source is passed first, though the frame carries the destination first: source 1 and
  // destination 2 give 84 00 02 00 01.
  link.BuildCopyReg(*source, *destination);
  return true;
}
