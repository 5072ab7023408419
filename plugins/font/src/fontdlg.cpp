/*
 * Builds the font properties dialog and checks what the user enters. The constructor creates the
 * controls and lets Fill load the lists and, for an existing font, its current values. On OK,
 * accept runs Check, which reads the controls back, reports the first problem through the reporter
 * and keeps the dialog open. The edited font replaces m_info only when every check has passed.
 */
#include "fontdlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "fontfiles.h"
#include "fontlib.h"
#include "fontnumber.h"
#include "fontstrings.h"
#include "modelcore/text/charset.h"
#include "modelcore/core/reporter.h"
#include "platform/dlgbuttons.h"

namespace {

// Suggestions only: the height and width lists are editable, so other numbers can be typed and are
// range-checked on OK.
constexpr int kHeights[] = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192};
constexpr int kWidths[] = {6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192};
constexpr UINT kErrorStyle = 16;  // MB_ICONERROR

QComboBox* Combo(int id, bool editable) {
  auto* combo = new QComboBox;
  // The control's number serves as its object name, so it can be looked up by id.
  combo->setObjectName(QString::number(id));
  combo->setEditable(editable);
  // Keeps typed text out of the list, which would otherwise grow when Enter is pressed.
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

void AddNumbers(QComboBox* combo, std::span<const int> values) {
  for (int v : values) combo->addItem(QString::number(v));
  // Qt selects the first item added to an empty list; resetting the index leaves the field blank
  // until a value is set.
  combo->setCurrentIndex(-1);
}

QGroupBox* Group(const QString& title, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  auto* box = new QGroupBox(title);
  auto* form = new QFormLayout(box);
  for (const auto& [label, control] : rows) {
    auto* l = new QLabel(QString::fromUtf8(label));
    // The buddy makes the label's & shortcut move the focus to the control.
    l->setBuddy(control);
    form->addRow(l, control);
  }
  return box;
}

}  // namespace

CFontDlg::CFontDlg(QWidget* parent, const FontInfo& info, const CFontLib& lib, IProjReporter* reporter)
    : QDialog(parent), m_info(info), m_lib(lib), m_reporter(reporter) {
  setObjectName("CFontDlg");
  setWindowTitle("字体属性");
  m_id = Combo(kIdCombo, false);
  m_name = new QLineEdit;
  m_name->setObjectName(QString::number(kNameEdit));
  m_charset = Combo(kCharsetCombo, false);
  m_height = Combo(kHeightCombo, true);
  m_mbcWidth = Combo(kMbcWidthCombo, true);
  m_mbcFile = Combo(kMbcFileCombo, false);
  m_sbcWidth = Combo(kSbcWidthCombo, true);
  m_sbcFile = Combo(kSbcFileCombo, false);

  auto* top = new QVBoxLayout(this);
  top->addWidget(
      Group("基本信息",
            {{"ID(&I)：", m_id}, {"名称(&N)：", m_name}, {"字符集(&C)：", m_charset}, {"字符高度(&H)：", m_height}}));
  top->addWidget(Group("多字节部分（可选）", {{"字符宽度(&F)：", m_mbcWidth}, {"字符文件(&M)：", m_mbcFile}}));
  top->addWidget(Group("单字节部分（可选）", {{"字符宽度(&A)：", m_sbcWidth}, {"字符文件(&S)：", m_sbcFile}}));
  top->addLayout(CreateOkCancelRow(this));
  Fill();
}

// Loads the lists before selecting anything, because findData and findText can only find items
// already present. A negative id means a new font, which is offered the free ids and otherwise
// starts blank.
void CFontDlg::Fill() {
  if (m_info.id >= 0) {
    // The font keeps its id: the only item, selected, so that OK can pass.
    m_id->addItem(QString::number(m_info.id));
    m_id->setCurrentIndex(0);
    m_id->setEnabled(false);
  } else {
    for (int id : m_lib.FreeIds()) m_id->addItem(QString::number(id));
    m_id->setCurrentIndex(-1);
  }
  for (int type = 0; type <= 5; ++type) {
    CVelObjPtr<IProjCharset> cs;
    // A charset that cannot be created is left out, so a row number need not equal its type. The
    // type is therefore stored as item data, and both Fill and Check go by that.
    if (SUCCEEDED(CreateCharsetObject(type, &cs))) m_charset->addItem(cs->GetName(), type);
  }
  m_charset->setCurrentIndex(-1);
  AddNumbers(m_height, kHeights);
  AddNumbers(m_mbcWidth, kWidths);
  AddNumbers(m_sbcWidth, kWidths);
  const QStringList files = ListFontFiles(m_lib.Folder());
  for (QComboBox* combo : {m_mbcFile, m_sbcFile}) {
    combo->addItems(files);
    combo->setCurrentIndex(-1);
  }

  if (m_info.id < 0 || !m_info.IsValid()) return;
  m_name->setText(m_info.name);
  m_charset->setCurrentIndex(m_charset->findData(m_info.charset));
  m_height->setCurrentText(QString::number(m_info.height));
  if (m_info.IsMbcComplete()) {
    m_mbcWidth->setCurrentText(QString::number(m_info.mbc.width));
    // A file that is not in the list gives -1, so nothing is selected and CheckPart then counts
    // the part as not given.
    m_mbcFile->setCurrentIndex(m_mbcFile->findText(m_info.mbc.file));
  }
  if (m_info.IsSbcComplete()) {
    m_sbcWidth->setCurrentText(QString::number(m_info.sbc.width));
    m_sbcFile->setCurrentIndex(m_sbcFile->findText(m_info.sbc.file));
  }
}

// Returns false so that a check can report and leave in one statement. A null `arg` picks the
// message without text, while an empty but non-null one is still passed on. Without a reporter the
// check fails silently.
bool CFontDlg::Fail(UINT id, const QString& arg) {
  if (m_reporter) {
    if (arg.isNull()) {
      m_reporter->ReportI(kErrorStyle, id);
    } else {
      m_reporter->ReportIV(kErrorStyle, id, arg);
    }
  }
  return false;
}

// True means no error, not that the part exists; `given` tells that. A width of 12 without a file
// returns true with `given` false, and so does a bad width without a file, as the number is parsed
// only when both fields are filled.
bool CFontDlg::CheckPart(QComboBox* width, QComboBox* file, UINT badWidthId, FontPart& part, bool& given) {
  const QString widthText = width->currentText();
  part.file = file->currentText();
  given = !widthText.trimmed().isEmpty() && !part.file.isEmpty();
  if (!given) return true;
  if (!ParseFontNumber(widthText, part.width) || !FontInfo::InSizeRange(part.width)) return Fail(badWidthId, widthText);
  return true;
}

bool CFontDlg::Check() {
  const QString idText = m_id->currentText();
  if (idText.trimmed().isEmpty()) return Fail(IDS_FONT_NEED_ID);
  int id = 0;
  if (!ParseFontNumber(idText, id)) return Fail(IDS_FONT_BAD_ID);

  const QString name = m_name->text().trimmed();
  if (name.isEmpty()) return Fail(IDS_FONT_NEED_NAME);
  // Keeping the font's own name, even with different capitals, skips the lookup, so the font does
  // not clash with itself.
  if (name.compare(m_info.name, Qt::CaseInsensitive) != 0 && m_lib.NameTaken(name, id))
    return Fail(IDS_FONT_NAME_EXISTS, name);

  if (m_charset->currentIndex() < 0) return Fail(IDS_FONT_NEED_CHARSET);
  // The changes go into a copy, so a check that fails further down leaves m_info as it was.
  FontInfo edited = m_info;
  if (!edited.SetCharset(m_charset->currentData().toInt())) return Fail(IDS_FONT_BAD_CHARSET);

  const QString heightText = m_height->currentText();
  if (heightText.trimmed().isEmpty()) return Fail(IDS_FONT_NEED_HEIGHT);
  int height = 0;
  if (!ParseFontNumber(heightText, height) || !FontInfo::InSizeRange(height))
    return Fail(IDS_FONT_BAD_HEIGHT, heightText);

  FontPart mbc, sbc;
  bool hasMbc = false, hasSbc = false;
  if (!CheckPart(m_mbcWidth, m_mbcFile, IDS_FONT_BAD_MBC_WIDTH, mbc, hasMbc)) return false;
  if (!CheckPart(m_sbcWidth, m_sbcFile, IDS_FONT_BAD_SBC_WIDTH, sbc, hasSbc)) return false;
  // Either part may be missing, but not both.
  if (!hasMbc && !hasSbc) return Fail(IDS_FONT_NEED_PART);

  edited.id = id;
  edited.name = name;
  edited.SetHeight(height);
  // A part left without width or file is cleared; a chosen file is taken by name.
  if (hasMbc) {
    edited.SetMbcWidth(mbc.width);
    edited.SetMbcFile(mbc.file);
  } else {
    edited.ClearMbc();
  }
  if (hasSbc) {
    edited.SetSbcWidth(sbc.width);
    edited.SetSbcFile(sbc.file);
  } else {
    edited.ClearSbc();
  }
  // Reached only after the last check, so m_info takes the new values all together.
  m_info = edited;
  return true;
}

void CFontDlg::accept() {
  if (Check()) QDialog::accept();
}
