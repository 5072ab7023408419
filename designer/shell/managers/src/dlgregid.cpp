/*
 * Moves a list of registers to consecutive addresses from a start the user types in. OK parses the
 * start, lets CheckMove test the whole list without changing anything, and only then hands it to
 * the library in a single MoveAddrs call. The order of the list decides which register gets which
 * address. A separate button backs the project up without closing the dialog.
 */
#include "shellmanagers/dlgregid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "document/project.h"
#include "managerutil.h"
#include "modelcore/project/valueparser.h"
#include "platform/dlgbuttons.h"
#include "shellbase/designerstrings.h"

namespace {}  // namespace

CDlgRegID::CDlgRegID(std::vector<UINT> addresses, QWidget* parent)
    : CWuxDlgBase(parent), m_addresses(std::move(addresses)), m_startEdit(Named(new QLineEdit, 1644)) {
  setObjectName(QStringLiteral("431"));
  setWindowTitle(QStringLiteral("批量调整寄存器地址"));
  // The field starts with the first register's present address, so an unchanged start leaves that
  // register where it is and lines the others up behind it.
  if (!m_addresses.empty()) m_startEdit->setText(QString::number(m_addresses.front()));
  auto* warning = new QLabel(QStringLiteral("提示：\n\n改变寄存器地址可能会导致上位机固件程序需要重写，\n\n造成上位机固"
                                            "件程序版本不兼容，\n\n请谨慎操作！"),
                             this);
  warning->setTextFormat(Qt::PlainText);
  auto* backup = Named(new QPushButton(QStringLiteral("备份工程"), this), 1645);
  backup->setAutoDefault(false);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("新的起始寄存器地址(&A)："), m_startEdit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(warning);
  layout->addLayout(form);
  auto* buttons = CreateOkCancelRow(this);
  buttons->insertWidget(0, backup);
  layout->addLayout(buttons);
  connect(backup, &QPushButton::clicked, this, [] {
    if (CProject* project = TheProject()) project->OnBackup();
  });
}

// Stops at the first register that cannot move and reports that one. Register i of the list goes
// to start + i: for the list 5, 9 and start 20, 5 moves to 20 and 9 to 21.
BOOL CDlgRegID::CheckMove(UINT start) const {
  IProjRegLib* lib = ProjectRegs();
  if (!lib) return FALSE;
  for (size_t i = 0; i < m_addresses.size(); ++i) {
    const UINT a = m_addresses[i];
    const int old = static_cast<int>(a);
    if (a > kLastUserAddr) {
      Report(MB_ICONERROR, kStrMoveRegSystem, old);
      return FALSE;
    }
    if (!lib->IsAddrUsed(a)) {
      Report(MB_ICONERROR, kStrMoveRegMissing, old);
      return FALSE;
    }
    // The sum is taken in 64 bits so that a start near the top of the 32-bit range cannot wrap
    // round to a small address and pass the test below.
    const uint64_t n = uint64_t{start} + i;
    if (n > kLastUserAddr) {
      Report(MB_ICONERROR, kStrMoveRegRange, old, static_cast<int64_t>(n), 0, static_cast<int>(kLastUserAddr));
      return FALSE;
    }
    const UINT next = static_cast<UINT>(n);
    // A used target is accepted when its holder is in the list, since that register moves too.
    // Moving 5 and 6 to start 6 finds 6 in use, but by a member of the list.
    if (lib->IsAddrUsed(next) && std::find(m_addresses.begin(), m_addresses.end(), next) == m_addresses.end()) {
      Report(MB_ICONERROR, kStrMoveRegTaken, old, static_cast<int>(next));
      return FALSE;
    }
  }
  return TRUE;
}

void CDlgRegID::accept() {
  CValueParser parser;
  uint32_t start = 0;
  if (!parser.ParseUInt32(m_startEdit->text(), start)) {
    Report(MB_ICONERROR, kStrBadRegStart);
    return;
  }
  // CheckMove also fails when there is no library, so the pointer used below is not null.
  if (!CheckMove(start)) return;
  IProjRegLib* lib = ProjectRegs();
  lib->MoveAddrs(m_addresses.data(), static_cast<int>(m_addresses.size()), start);
  m_nStart = start;
  MarkProjectModified();
  CWuxDlgBase::accept();
}
