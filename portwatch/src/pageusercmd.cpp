/*
 * Makes the typed hex bytes the current command with no header or length added; text that does not
 * convert, or converts to no bytes, gives no command.
 */
#include "pageusercmd.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "cmdconv.h"
#include "commlink.h"

CPageUserCmd::CPageUserCmd(CAppDlg& main, QWidget* parent) : CPageBase(main, 136, parent) {
  m_bytes = DataEdit(1042);
  (new QVBoxLayout(this))->addWidget(m_bytes);
}

bool CPageUserCmd::Build(CCommLink& link) {
  std::vector<BYTE> bytes;
  if (!CmdConv::HexToBytes(m_bytes->toPlainText(), bytes) || bytes.empty()) return false;
  link.SetCommand(bytes.data(), static_cast<int>(bytes.size()));
  return true;
}
