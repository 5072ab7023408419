/*
 * Two panes edit the type and limits of a register, one for numbers and one for text, and are
 * built to sit inside another dialog. SetType stores the chosen type and fills in its defaults,
 * ShowReg replaces these with the values of an existing register, and ApplyTo parses the fields
 * and passes them to the register. The numeric ApplyTo goes by the type last given to SetType, not
 * by the register's current one, so SetType has to come first. Bad input is reported and answered
 * with FALSE, which leaves the fields as typed.
 */
#include "shellmanagers/dlgregpane.h"

#include <QFormLayout>
#include <cfloat>
#include <cstdint>

#include "document/propctrllocale.h"
#include "managerutil.h"
#include "modelcore/text/locales.h"
#include "shellbase/designerstrings.h"
#include "uilib/wuxedit.h"

namespace {

constexpr int kMaxNumberText = 127;
constexpr UINT kPaneFormatSize = 64;
constexpr int kFloatDigits = 24;

// The variable's type picks the parser method: ApplyNumbers<int8_t> ends in ParseInt8,
// ApplyNumbers<float> in ParseFloat. The non-const references bind to an exact type, so a T
// without its own overload does not compile.
bool ParseAs(CValueParser& p, const QString& t, int8_t& v) { return p.ParseInt8(t, v); }
bool ParseAs(CValueParser& p, const QString& t, uint8_t& v) { return p.ParseUInt8(t, v); }
bool ParseAs(CValueParser& p, const QString& t, int16_t& v) { return p.ParseInt16(t, v); }
bool ParseAs(CValueParser& p, const QString& t, uint16_t& v) { return p.ParseUInt16(t, v); }
bool ParseAs(CValueParser& p, const QString& t, int32_t& v) { return p.ParseInt32(t, v); }
bool ParseAs(CValueParser& p, const QString& t, uint32_t& v) { return p.ParseUInt32(t, v); }
bool ParseAs(CValueParser& p, const QString& t, float& v) { return p.ParseFloat(t, v); }

// Initial value, maximum, minimum in that order, each refused with its own
// message; then the library's range check.
template <class T, class Setter>
BOOL ApplyNumbers(CValueParser& parser, const QString& initialText, const QString& maxText, const QString& minText,
                  Setter set) {
  T initial{}, max{}, min{};
  // Text beyond 127 characters is cut off before parsing. Empty text is caught here for the
  // initial value; an empty maximum or minimum is left to the parser to judge.
  if (initialText.isEmpty() || !ParseAs(parser, initialText.left(kMaxNumberText), initial)) {
    Report(MB_ICONERROR, kStrBadRegInitial);
    return FALSE;
  }
  if (!ParseAs(parser, maxText.left(kMaxNumberText), max)) {
    Report(MB_ICONERROR, kStrBadRegMax);
    return FALSE;
  }
  if (!ParseAs(parser, minText.left(kMaxNumberText), min)) {
    Report(MB_ICONERROR, kStrBadRegMin);
    return FALSE;
  }
  // The setter takes initial, minimum, maximum, while parsing went initial, maximum, minimum;
  // swapping the last two would still compile.
  if (FAILED(set(initial, min, max))) {
    Report(MB_ICONERROR, kStrRegInitialOutOfRange);
    return FALSE;
  }
  return TRUE;
}

// Defaults of the integer types: minimum and maximum (initial 0).
struct IntRange {
  UINT type;
  long long min;
  long long max;
};
constexpr IntRange kIntRanges[] = {
    {PROJ_REG_S8, INT8_MIN, INT8_MAX}, {PROJ_REG_U8, 0, UINT8_MAX},          {PROJ_REG_S16, INT16_MIN, INT16_MAX},
    {PROJ_REG_U16, 0, UINT16_MAX},     {PROJ_REG_S32, INT32_MIN, INT32_MAX}, {PROJ_REG_U32, 0, UINT32_MAX},
};

CWuxEdit* NewEdit(int id) { return Named(new CWuxEdit, id); }

}  // namespace

CDlgRegPane::CDlgRegPane(QWidget* parent) : CWuxDlgResize(parent) {
  // A dialog is a window of its own by default; the plain widget flag lets it be laid out inside
  // its parent.
  setWindowFlags(Qt::Widget);
  setSizeGripEnabled(false);
}

// The edits start without a parent. Adding them to the layout installed on this pane makes the
// pane their parent, which then deletes them.
CDlgRegNum::CDlgRegNum(QWidget* parent)
    : CDlgRegPane(parent), m_min(NewEdit(5100)), m_max(NewEdit(5101)), m_initial(NewEdit(5102)) {
  setObjectName(QStringLiteral("308"));
  auto* form = new QFormLayout(this);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(QStringLiteral("最小值："), m_min);
  form->addRow(QStringLiteral("最大值："), m_max);
  form->addRow(QStringLiteral("初始值："), m_initial);
}

void CDlgRegNum::SetType(UINT type) {
  m_nType = type;
  if (type == PROJ_REG_R32) {
    // FLT_MIN is the smallest positive normal float, so the lowest value has to be written as
    // -FLT_MAX.
    m_min->SetFLOAT(-FLT_MAX, kFloatDigits);
    m_max->SetFLOAT(FLT_MAX, kFloatDigits);
    m_initial->SetFLOAT(0, kFloatDigits);
    return;
  }
  for (const IntRange& r : kIntRanges) {
    if (r.type != type) continue;
    m_min->SetINT(r.min);
    m_max->SetINT(r.max);
    m_initial->SetINT(0);
    return;
  }
  // Reached for a type that is neither R32 nor in the table, such as PROJ_REG_STR. The fields go
  // blank and ApplyTo then returns FALSE through its default case.
  for (CWuxEdit* e : {m_min, m_max, m_initial}) e->clear();
}

void CDlgRegNum::ShowReg(CRegRef& ref) {
  IProjReg* reg = ref.GetReg();
  // Without a register, or when the low seven bits of its type are zero, the fields keep what they
  // held.
  if (!reg || (reg->GetType() & 0x7F) == 0) return;
  const bool editable = reg->GetEditMask() & PROJ_REG_EDIT_VALUE;
  for (CWuxEdit* e : {m_min, m_max, m_initial}) e->setEnabled(editable);
  // R32 is formatted with the same digit setting as its defaults in SetType; integers pass -1.
  const int digits = reg->GetType() == PROJ_REG_R32 ? kFloatDigits : -1;
  QString text;
  reg->FormatMin(text, kPaneFormatSize, digits);
  m_min->setText(text);
  reg->FormatMax(text, kPaneFormatSize, digits);
  m_max->setText(text);
  reg->FormatValue(text, kPaneFormatSize, digits);
  m_initial->setText(text);
}

BOOL CDlgRegNum::ApplyTo(CValueParser& parser, CRegRef& ref) {
  IProjReg* reg = ref.GetReg();
  if (!reg) return FALSE;
  // The short names stand for initial, maximum and minimum, in the order ApplyNumbers expects its
  // texts.
  const QString i = m_initial->text(), x = m_max->text(), n = m_min->text();
  switch (m_nType) {
    case PROJ_REG_S8:
      return ApplyNumbers<int8_t>(parser, i, x, n, [reg](int a, int b, int c) { return reg->SetTypeS8(a, b, c); });
    case PROJ_REG_U8:
      return ApplyNumbers<uint8_t>(parser, i, x, n, [reg](UINT a, UINT b, UINT c) { return reg->SetTypeU8(a, b, c); });
    case PROJ_REG_S16:
      return ApplyNumbers<int16_t>(parser, i, x, n, [reg](int a, int b, int c) { return reg->SetTypeS16(a, b, c); });
    case PROJ_REG_U16:
      return ApplyNumbers<uint16_t>(parser, i, x, n,
                                    [reg](UINT a, UINT b, UINT c) { return reg->SetTypeU16(a, b, c); });
    case PROJ_REG_S32:
      return ApplyNumbers<int32_t>(parser, i, x, n,
                                   [reg](int32_t a, int32_t b, int32_t c) { return reg->SetTypeS32(a, b, c); });
    case PROJ_REG_U32:
      return ApplyNumbers<uint32_t>(parser, i, x, n,
                                    [reg](UINT a, UINT b, UINT c) { return reg->SetTypeU32(a, b, c); });
    case PROJ_REG_R32:
      return ApplyNumbers<float>(parser, i, x, n,
                                 [reg](float a, float b, float c) { return reg->SetTypeR32(a, b, c); });
    default: return FALSE;
  }
}

CDlgRegStr::CDlgRegStr(QWidget* parent)
    : CDlgRegPane(parent), m_locale(Named(new CPropCtrlLocale, 5111)), m_length(NewEdit(5110)), m_text(NewEdit(5112)) {
  setObjectName(QStringLiteral("309"));
  auto* form = new QFormLayout(this);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(QStringLiteral("文本编码："), m_locale);
  form->addRow(QStringLiteral("最大长度："), m_length);
  form->addRow(QStringLiteral("初始内容："), m_text);
  m_locale->FillLocales();
  // The selection comes after FillLocales, since there is no entry to select before the list is
  // filled.
  m_locale->SelectByData(static_cast<LONG_PTR>(kProjDefaultLcid));
}

// Resets the length to 16 and empties the text, but leaves the chosen encoding as it is.
void CDlgRegStr::SetType(UINT type) {
  m_nType = type;
  m_length->SetINT(16);
  m_text->clear();
}

void CDlgRegStr::ShowReg(CRegRef& ref) {
  IProjReg* reg = ref.GetReg();
  if (!reg || reg->GetType() != PROJ_REG_STR) return;
  const bool editable = reg->GetEditMask() & PROJ_REG_EDIT_VALUE;
  m_locale->setEnabled(editable);
  m_length->setEnabled(editable);
  m_text->setEnabled(editable);
  m_locale->SelectByData(static_cast<LONG_PTR>(reg->GetLcid()));
  QString text;
  // For a text register the maximum is its length, so FormatMax fills the length field.
  reg->FormatMax(text, kPaneFormatSize, -1);
  m_length->setText(text);
  m_text->setText(reg->GetValueStr());
}

// Checks the encoding, then the length, and changes the register last, so a refused entry leaves
// it untouched. A length of 0 counts as bad input, and one above kMaxLength is refused outright.
BOOL CDlgRegStr::ApplyTo(CValueParser& parser, CRegRef& ref) {
  IProjReg* reg = ref.GetReg();
  if (!reg) return FALSE;
  LONG_PTR lcid = 0;
  if (!m_locale->GetCurSelData(&lcid)) {
    Report(MB_ICONERROR, kStrChooseRegEncoding);
    return FALSE;
  }
  uint32_t length = 0;
  if (!parser.ParseUInt32(m_length->text().left(kMaxNumberText), length) || length == 0) {
    Report(MB_ICONERROR, kStrBadRegTextLength);
    return FALSE;
  }
  if (length > kMaxLength) {
    Report(MB_ICONERROR, kStrRegTextTooLong, kMaxLength);
    return FALSE;
  }
  // Yes shortens the length to kSuggestedLength. With No, or with no reporter, where Report
  // returns 0, the typed length stands.
  if (length > kSuggestedLength && Report(MB_YESNO | MB_ICONWARNING, kStrQueryRegTextLength) == IDYES)
    length = kSuggestedLength;
  if (FAILED(reg->SetTypeStr(m_text->text(), length, static_cast<LCID>(lcid)))) {
    Report(MB_ICONERROR, kStrSetRegTextFailed);
    return FALSE;
  }
  return TRUE;
}
