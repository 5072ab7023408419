/*
 * Supplies the widget helpers and the refusal state that the dialog's pages share. A page's
 * ApplyControls returns the result of Refuse, which leaves behind either a message id or an edit
 * with its text, and ReportRefusal later turns that into a message. A successful apply does not
 * clear the state, so ReportRefusal is meaningful only right after a refusal.
 */
#include "modelext/ippage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "modelcore/core/reporter.h"
#include "platform/strtable.h"

namespace ProjInit {

void CIPPage::ReportRefusal(IProjReporter* reporter) {
  if (m_badEdit) {
    m_badEdit->setFocus();
    m_badEdit->selectAll();
    reporter->ReportS(MB_ICONERROR, m_text);
  } else if (m_messageId) {
    reporter->ReportI(MB_ICONERROR, m_messageId);
  }
}

bool CIPPage::Refuse(UINT messageId) {
  m_messageId = messageId;
  // Dropping the other kind of reason lets the latest refusal win, since ReportRefusal looks at
  // the edit first.
  m_badEdit = nullptr;
  return false;
}

bool CIPPage::Refuse(QLineEdit* edit, const QString& text) {
  m_messageId = 0;
  m_badEdit = edit;
  m_text = text;
  return false;
}

QComboBox* CIPPage::NewCombo(int id) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::number(id));
  return combo;
}

QLineEdit* CIPPage::NewEdit(int id) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::number(id));
  return edit;
}

void CIPPage::AddRow(QFormLayout* form, const QString& label, QWidget* control, const QString& note) {
  auto* text = new QLabel(label);
  text->setBuddy(control);
  if (note.isEmpty()) {
    form->addRow(text, control);
    return;
  }
  auto* field = new QHBoxLayout;
  field->addWidget(control);
  field->addWidget(new QLabel(note));
  form->addRow(text, field);
}

void CIPPage::FillCombo(QComboBox* combo, std::initializer_list<std::pair<UINT, int>> items) {
  for (const auto& [textId, data] : items) combo->addItem(LoadStr(textId), data);
  // Qt selects the first item added to an empty combo by itself; index -1 undoes that.
  combo->setCurrentIndex(-1);
}

void CIPPage::SelectData(QComboBox* combo, int value) { combo->setCurrentIndex(combo->findData(value)); }

}  // namespace ProjInit
