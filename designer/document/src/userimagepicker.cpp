/*
 * Extends Qt's open dialog with a resize mode and two size fields, and leaves the choice in
 * m_nMode, m_nWidth and m_nHeight. A change of mode refills the fields and switches them on or
 * off; accept() parses them and closes the dialog only if they hold usable numbers.
 */
#include "document/userimagepicker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "document/project.h"
#include "platform/numparse.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "uilib/filedialogs.h"
#include "uilib/wuxcombobox.h"

namespace {

QLineEdit* MakePickerEdit(int id) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::number(id));
  return edit;
}

QLabel* MakeLabel(int id, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text));
  label->setObjectName(QString::number(id));
  return label;
}

}  // namespace

CUserImagePicker::CUserImagePicker(const QString& filter, QWidget* parent)
    : QFileDialog(parent), m_mode(new CWuxComboBox), m_width(MakePickerEdit(5053)), m_height(MakePickerEdit(5055)) {
  // Our own panel needs the widget-based dialog.
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::ReadOnly, false);
  setFileMode(QFileDialog::ExistingFiles);
  setAcceptMode(QFileDialog::AcceptOpen);
  setSizeGripEnabled(true);
  setNameFilter(FilterFromPairs(filter));
  m_mode->setObjectName(QStringLiteral("5051"));
  m_mode->AddItem(LoadStr(kStrResizeToScreen), kModeScreen);
  m_mode->AddItem(LoadStr(kStrResizeToGiven), kModeGiven);
  // The panel's rows continue the dialog's label and field columns.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    const std::pair<QLabel*, QWidget*> rows[] = {{MakeLabel(5050, "尺寸调整："), m_mode},
                                                 {MakeLabel(5052, "指定宽度："), m_width},
                                                 {MakeLabel(5054, "指定高度："), m_height}};
    for (const auto& [label, control] : rows) {
      // Read anew for each pair, since the row just added makes the grid longer.
      const int row = grid->rowCount();
      grid->addWidget(label, row, 0);
      grid->addWidget(control, row, 1);
    }
  }
  // Selected before the signal is connected, so the handler runs once, by the direct call, and
  // starts with zeros in disabled fields.
  m_mode->SelectByData(kModeScreen);
  OnModeChanged();
  connect(m_mode, &QComboBox::currentIndexChanged, this, [this] { OnModeChanged(); });
}

void CUserImagePicker::OnModeChanged() {
  const bool given = m_mode->GetSelData(kModeScreen) == kModeGiven;
  const CProject* project = TheProject();
  // Each change of mode overwrites what was typed. Given mode starts from the project's screen
  // size, or from 0 without a project, which accept() refuses.
  const UINT w = given && project ? static_cast<UINT>(project->GetScreenWidth()) : 0;
  const UINT h = given && project ? static_cast<UINT>(project->GetScreenHeight()) : 0;
  m_width->setText(QString::number(w));
  m_height->setText(QString::number(h));
  m_width->setEnabled(given);
  m_height->setEnabled(given);
}

void CUserImagePicker::accept() {
  m_nMode = static_cast<int>(m_mode->GetSelData(kModeScreen));
  if (m_nMode == kModeGiven) {
    uint32_t w = 0, h = 0;
    if (!NumParse::ParseUInt32(m_width->text(), w) || w == 0) {
      ShowStatusMessageId(3, kStrBadImageWidth);
      // Returning without the base call keeps the dialog open for a correction.
      return;
    }
    if (!NumParse::ParseUInt32(m_height->text(), h) || h == 0) {
      ShowStatusMessageId(3, kStrBadImageHeight);
      return;
    }
    // Stored only after both fields parse, so a bad height does not leave a new width beside an
    // old height. In screen mode both members keep their values.
    m_nWidth = w;
    m_nHeight = h;
  }
  QFileDialog::accept();
}
