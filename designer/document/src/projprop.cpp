/*
 * Shows the project's name, start-up page, rotation and JPEG settings in a modal dialog and writes
 * them back on OK. The constructor builds the form and fills it from the project; accept passes
 * the fields to the project's setters, which decide what really changed. Until then the project is
 * untouched, so cancelling needs no rollback.
 */
#include "document/projprop.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "document/pagelist.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "modelcore/core/reporter.h"
#include "platform/dlgbuttons.h"
#include "platform/numparse.h"
#include "platform/strtable.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "uilib/wuxcombobox.h"

namespace {

template <class T>
T* Named(T* widget, int id) {
  // The numeric control id becomes the Qt object name, by which the widget can be found.
  widget->setObjectName(QString::number(id));
  return widget;
}

}  // namespace

CProjProp::CProjProp(CProject& project, QWidget* parent)
    : CWuxDlgResize(parent),
      m_project(project),
      m_name(Named(new QLineEdit, 1011)),
      m_startup(Named(new CWuxComboBox, 1013)),
      m_rotation(Named(new CWuxComboBox, 1012)),
      m_quality(Named(new CWuxComboBox, 1014)),
      m_minLength(Named(new QLineEdit, 1015)) {
  setWindowTitle(QStringLiteral("工程属性"));
  SetProfileSectionPath(QStringLiteral("Dialogs\\ProjectProp"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("工程名称(&N)："), m_name);
  form->addRow(QStringLiteral("启动画面(&S)："), m_startup);
  form->addRow(QStringLiteral("屏幕旋转(&R)："), m_rotation);
  form->addRow(QStringLiteral("JPEG质量因子："), m_quality);
  form->addRow(QStringLiteral("JPEG最小面积："), m_minLength);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(CreateOkCancelRow(this));
  // Filled before resizing, so that the size hint takes the contents into account.
  Fill();
  resize(380, sizeHint().height());
}

void CProjProp::Fill() {
  m_name->setText(m_project.GetName());
  // The entry for the default start has -1 as its data, the value the project holds when no page
  // is chosen. The other entries carry page ids, so equal or changed names don't matter.
  m_startup->AddItem(LoadStr(kStrStartupDefault), -1);
  if (const CPageList* pages = m_project.GetPageMgr().GetList(PAGE_KIND_PAGE)) {
    for (const CPageObj* page : pages->GetPages()) m_startup->AddItem(page->GetName(), page->GetId());
  }
  m_startup->SelectByData(m_project.GetStartupPage());
  for (const int angle : {0, 90, 180, 270}) m_rotation->AddItem(QString::number(angle), angle);
  m_rotation->SelectByData(m_project.GetRotation());
  for (const LONG quality : m_project.GetJpegQualities())
    m_quality->AddItem(QStringLiteral("%1%").arg(quality), quality);
  m_quality->SelectByData(m_project.GetJpegQuality());
  m_minLength->setText(QString::number(m_project.GetJpegMinLength()));
}

// Reads an optional sign and the digits after it and ignores the rest: "120 px" gives 120. Text
// that can't be parsed gives 0.
int CProjProp::LeadingNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  int end = (trimmed.startsWith(u'-') || trimmed.startsWith(u'+')) ? 1 : 0;
  while (end < trimmed.size() && trimmed[end] >= u'0' && trimmed[end] <= u'9') ++end;
  int32_t value = 0;
  return NumParse::ParseInt32(trimmed.left(end), value) ? value : 0;
}

void CProjProp::accept() {
  // The name goes first because it is the one setting accept can see refused. The dialog then
  // stays open with the current name restored and no other setting applied.
  if (!m_project.SetName(m_name->text())) {
    m_name->setText(m_project.GetName());
    if (theApp.m_pAppData && theApp.m_pAppData->m_reporter)
      theApp.m_pAppData->m_reporter->ReportIV(MB_ICONERROR, kStrNameTooLong, CProject::kMaxNameLength);
    return;
  }
  // The arguments of GetSelData are the fallbacks for a box with no selection.
  m_project.SetStartupPage(static_cast<int>(m_startup->GetSelData(-1)));
  m_project.SetRotation(static_cast<int>(m_rotation->GetSelData(0)));
  m_project.SetJpegQuality(static_cast<int>(m_quality->GetSelData(0)));
  m_project.SetJpegMinLength(LeadingNumber(m_minLength->text()));
  CWuxDlgResize::accept();
}

// Only an accepted dialog goes through the done of CWuxDlgResize; any other result goes straight
// to QDialog and skips what that class adds.
void CProjProp::done(int result) {
  if (result == Accepted) {
    CWuxDlgResize::done(result);
  } else {
    QDialog::done(result);
  }
}

// The project command lives beside its dialog.
BOOL CProject::OnProjectProps(QWidget* parent) {
  // The dialog keeps a reference to the project and reads it at once, so it is created only for an
  // open one.
  if (!IsOpen()) return FALSE;
  CProjProp dialog(*this, parent);
  return dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
}
