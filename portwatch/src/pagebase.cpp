/*
 * Ties a page's edit fields to the link's current command. A text change in a field made by
 * AddressEdit or DataEdit calls RebuildCommand, which runs the page's Build and then refreshes the
 * main dialog.
 */
#include "pagebase.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "appdlg.h"
#include "cmdconv.h"

CPageBase::CPageBase(CAppDlg& main, int templateId, QWidget* parent) : CWuxDlgBase(parent), m_main(main) {
  setWindowFlags(Qt::Widget);
  setAutoFillBackground(true);
  setObjectName(QString::number(templateId));
}

void CPageBase::RebuildCommand() {
  // Edits on a page that is not current must not replace the command of the page shown.
  if (!m_main.IsCurrentPage(this)) return;
  if (!Build(m_main.Link())) m_main.Link().ClearCommand();
  m_main.RefreshControls();
}

QLineEdit* CPageBase::AddressEdit(int id) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::number(id));
  connect(edit, &QLineEdit::textChanged, this, [this] { RebuildCommand(); });
  return edit;
}

QPlainTextEdit* CPageBase::DataEdit(int id) {
  auto* edit = new QPlainTextEdit(this);
  edit->setObjectName(QString::number(id));
  connect(edit, &QPlainTextEdit::textChanged, this, [this] { RebuildCommand(); });
  return edit;
}

void CPageBase::RefreshAddress(QLineEdit* edit) {
  edit->setPlaceholderText(m_main.AddressCue());
  // A changed text fires textChanged, so this also rebuilds the command of the current page.
  edit->setText(CmdConv::RefreshAddress(edit->text(), m_main.IsHexAddress()));
}
