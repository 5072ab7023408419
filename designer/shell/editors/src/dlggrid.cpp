/*
 * Lets the user edit the project's two grid spacings in a form of two digit edits, each with an
 * up-down. The constructor fills the edits from the project, and the project is written only in
 * accept(), so cancelling leaves it as it was.
 */
#include "shelleditors/dlggrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "document/project.h"
#include "myupdown.h"
#include "platform/dlgbuttons.h"
#include "reporting.h"
#include "shellbase/designerstrings.h"

namespace {

// The edit with its up-down beside it.
QHBoxLayout* EditRow(QLineEdit* edit, CMyUpDown* upDown) {
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(edit);
  row->addWidget(upDown);
  return row;
}

// The id becomes the object name, which is how the controls can be found from outside by number.
QLineEdit* NamedEdit(int id) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::number(id));
  return edit;
}

}  // namespace

CDlgGrid::CDlgGrid(CProject& project, QWidget* parent)
    : CWuxDlgBase(parent), m_project(project), m_width(NamedEdit(5020)), m_height(NamedEdit(5022)) {
  setWindowTitle(QStringLiteral("网格设置"));
  m_widthUpDown = new CMyUpDown(m_width);
  m_heightUpDown = new CMyUpDown(m_height);
  m_widthUpDown->setObjectName(QStringLiteral("5021"));
  m_heightUpDown->setObjectName(QStringLiteral("5023"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("网格宽(&W)："), EditRow(m_width, m_widthUpDown));
  form->addRow(QStringLiteral("网格高(&H)："), EditRow(m_height, m_heightUpDown));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(CreateOkCancelRow(this));
  // The range has to be set before the positions: SetPos clamps to it, and a new up-down starts
  // with 0 to 100.
  const ValueRange<int> spacing = CProject::kGridSpacingRange;
  for (CMyUpDown* upDown : {m_widthUpDown, m_heightUpDown}) upDown->SetRange(spacing.lo, spacing.hi);
  // A stored spacing of 0 or less shows as 1.
  m_widthUpDown->SetPos(std::max(project.GetGridWidth(), spacing.lo));
  m_heightUpDown->SetPos(std::max(project.GetGridHeight(), spacing.lo));
}

// Reads both numbers before writing either, so a bad height does not leave a new width behind in
// the project. On an error the message is shown and the dialog stays open.
void CDlgGrid::accept() {
  bool error = false;
  const int width = m_widthUpDown->GetPos(&error);
  if (error) {
    ReportMessage(MB_ICONERROR, kStrBadGridWidth);
    return;
  }
  const int height = m_heightUpDown->GetPos(&error);
  if (error) {
    ReportMessage(MB_ICONERROR, kStrBadGridHeight);
    return;
  }
  m_project.SetGridSpacing(width, height);
  CWuxDlgBase::accept();
}
