/*
 * Edits copies of a text's font, colour, alignment and direction, which the caller reads back
 * through the getters after OK. The font and colour copies change as soon as their chooser returns
 * true, and the buttons are redrawn to match. Alignment and the two check boxes are read from
 * their controls only in accept. After a cancel the caller must therefore ignore the getters.
 */
#include "solidtextdlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dlgbuttons.h"
#include "platform/strformat.h"
#include "textalign.h"
#include "textstrings.h"

namespace {

QString Id(int id) { return QString::number(id); }

// The buddy gives the label's & shortcut a control to focus. The label has no parent until the
// form layout takes it in.
QLabel* Buddy(const QString& text, QWidget* control) {
  auto* label = new QLabel(text);
  label->setBuddy(control);
  return label;
}

}  // namespace

bool ChooseTextColor(QWidget* parent, QColor initial, QColor& chosen) {
  const QColor c = QColorDialog::getColor(initial, parent, QString(), QColorDialog::DontUseNativeDialog);
  // A cancelled dialog returns an invalid colour; the caller's value then stays as it was.
  if (!c.isValid()) return false;
  chosen = c;
  return true;
}

CSolidTextDlg::CSolidTextDlg(QWidget* parent, const CWuxGdipLogFont& font, ULONG color, UINT align, BOOL vertical,
                             BOOL rightToLeft, WuxFontChooser fontChooser, TextColorChooser colorChooser)
    : QDialog(parent),
      m_font(font),
      m_color(color),
      m_align(align),
      m_vertical(vertical),
      m_rightToLeft(rightToLeft),
      m_fontChooser(std::move(fontChooser)),
      m_colorChooser(std::move(colorChooser)) {
  setObjectName("CSolidTextDlg");
  setWindowTitle("普通文本");

  m_fontButton = new QPushButton;
  m_fontButton->setObjectName(Id(kFontButton));
  m_colorButton = new QPushButton;
  m_colorButton->setObjectName(Id(kColorButton));
  m_colorButton->setAutoFillBackground(true);
  m_alignCombo = new QComboBox;
  m_alignCombo->setObjectName(Id(kAlignCombo));
  for (const TextAlignRow& row : TextAlignRows()) m_alignCombo->addItem(TextStr(row.displayId), row.flags);
  // Flags that match no row give index -1, which leaves the box with nothing selected.
  m_alignCombo->setCurrentIndex(m_alignCombo->findData(m_align));
  m_verticalCheck = new QCheckBox("竖向排版(&V)");
  m_verticalCheck->setObjectName(Id(kVerticalCheck));
  m_verticalCheck->setChecked(m_vertical);
  m_rightToLeftCheck = new QCheckBox("从右到左排版(&R)");
  m_rightToLeftCheck->setObjectName(Id(kRightToLeftCheck));
  m_rightToLeftCheck->setChecked(m_rightToLeft);

  auto* form = new QFormLayout;
  form->addRow(Buddy("字体(&F)：", m_fontButton), m_fontButton);
  form->addRow(Buddy("颜色(&C)：", m_colorButton), m_colorButton);
  form->addRow(Buddy("对齐(&A)：", m_alignCombo), m_alignCombo);
  form->addRow(m_verticalCheck);
  form->addRow(m_rightToLeftCheck);

  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addLayout(CreateOkCancelRow(this));

  connect(m_fontButton, &QPushButton::clicked, this, &CSolidTextDlg::OnFont);
  connect(m_colorButton, &QPushButton::clicked, this, &CSolidTextDlg::OnColor);
  ShowFont();
  ShowColor();
}

// The size is cut to a whole number for display only: 16.7 shows as 16, while the member keeps its
// fraction.
void CSolidTextDlg::ShowFont() { m_fontButton->setText(FormatV("%s (%d)", m_font.Family(), int(m_font.PixelSize()))); }

void CSolidTextDlg::ShowColor() {
  QPalette palette = m_colorButton->palette();
  palette.setColor(QPalette::Button, QColor::fromRgb(QRgb(m_color & 0xFFFFFF)));
  m_colorButton->setPalette(palette);
}

void CSolidTextDlg::OnFont() {
  // The chooser works on a copy, so the current font is replaced only when it returns true.
  CWuxGdipLogFont font = m_font;
  if (!m_fontChooser(this, font)) return;
  m_font = font;
  ShowFont();
}

void CSolidTextDlg::OnColor() {
  QColor chosen;
  if (!m_colorChooser(this, QColor::fromRgb(QRgb(m_color & 0xFFFFFF)), chosen)) return;
  // The chosen colour is always made opaque; a cancelled choice leaves the earlier alpha in place.
  m_color = 0xFF000000u | (chosen.rgb() & 0xFFFFFF);
  ShowColor();
}

void CSolidTextDlg::accept() {
  const QVariant data = m_alignCombo->currentData();
  // With nothing selected the data is invalid, and the default alignment is used.
  m_align = data.isValid() ? data.toUInt() : kDefaultTextAlign;
  m_vertical = m_verticalCheck->isChecked();
  m_rightToLeft = m_rightToLeftCheck->isChecked();
  // Called last, as it ends the dialog and the values must be ready by then.
  QDialog::accept();
}
