/*
 * Asks for a delay in milliseconds and keeps the dialog open until the number lies within the
 * given bounds. m_value starts as the value passed in and changes only when accept succeeds, so
 * cancelling leaves it alone.
 */
#include "dlgcmddelay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/dlgbuttons.h"
#include "platform/msgbox.h"
#include "platform/numparse.h"
#include "platform/strformat.h"

CDlgCmdDelay::CDlgCmdDelay(QWidget* parent, DWORD value, DWORD minimum, DWORD maximum)
    : QDialog(parent), m_value(value), m_min(minimum), m_max(maximum) {
  setWindowTitle(QStringLiteral("设置收藏指令延时"));
  m_edit = new QLineEdit(QString::number(value), this);
  m_edit->setObjectName(QStringLiteral("1046"));
  // The pattern blocks signs and letters but admits an empty field and any number of digits, so
  // accept still has to check the range.
  m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
  auto* label = new QLabel(QStringLiteral("延时（毫秒）："), this);
  label->setBuddy(m_edit);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(m_edit, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(CreateOkCancelRow(this));
  setMinimumWidth(280);
}

void CDlgCmdDelay::accept() {
  uint32_t v = 0;
  if (!NumParse::ParseUInt32(m_edit->text().trimmed(), v) || v < m_min || v > m_max) {
    ShowMessageBox(FormatV(QStringLiteral("请输入有效的延时数值，有效数值是[%u-%u]毫秒。"), m_min, m_max),
                   MB_OK | MB_ICONERROR);
    m_edit->setFocus();
    return;
  }
  m_value = v;
  QDialog::accept();
}
