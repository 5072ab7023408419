/*
 * Keeps a dialog's geometry in the settings: the first showing restores it and done() stores it.
 * The program key is shared by all dialogs and read at each load and save, so it has to be set
 * before the first dialog opens.
 */
#include "uilib/wuxdlgbase.h"

#include "platform/settings.h"

namespace {

QString g_programKey;

QString SectionKey(const QString& section) {
  QString key = g_programKey.isEmpty() ? section : g_programKey + QLatin1Char('/') + section;
  // With the program key "Panelwright", the name "Tools\Find" ends up as
  // "Panelwright/Dialogs/Tools/Find".
  return key.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

const QString kGeometry = QStringLiteral("Geometry");

}  // namespace

CWuxDlgBase::CWuxDlgBase(QWidget* parent) : QDialog(parent) {}

void CWuxDlgBase::SetProgramProfileKey(const QString& key) { g_programKey = key; }

void CWuxDlgBase::SetProfileSectionPath(const QString& name) {
  m_section = name.isEmpty() ? QString() : QStringLiteral("Dialogs/") + name;
}

void CWuxDlgBase::LoadPosition() {
  if (m_section.isEmpty()) return;
  const QByteArray geometry = OpenProjSettings(SectionKey(m_section))->value(kGeometry).toByteArray();
  if (!geometry.isEmpty()) restoreGeometry(geometry);
}

void CWuxDlgBase::SavePosition() {
  if (m_section.isEmpty()) return;
  OpenProjSettings(SectionKey(m_section))->setValue(kGeometry, saveGeometry());
}

void CWuxDlgBase::done(int result) {
  // Stored before the base class hides the dialog, while the geometry is still that of the shown
  // window.
  SavePosition();
  QDialog::done(result);
}

void CWuxDlgBase::showEvent(QShowEvent* event) {
  // Placed once, on the first showing, after the derived dialog has laid itself out.
  if (!m_placed) {
    // A dialog hidden and shown again stays where the user left it, as the stored position is not
    // loaded a second time.
    m_placed = true;
    LoadPosition();
  }
  QDialog::showEvent(event);
}

CWuxDlgResize::CWuxDlgResize(QWidget* parent) : CWuxDlgBase(parent) { setSizeGripEnabled(true); }
