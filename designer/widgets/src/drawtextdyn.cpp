/*
 * A text widget that shows the formatted value of one project register and keeps how that value is
 * entered. Draw takes its text from ShownText, which reads the register through m_reg; without a
 * register only a hint appears. The setters for precision, keyboard, password and append mode
 * first drop values that change nothing, then assign inside AssignRecorded and finish with
 * Changed, which repaints and marks the widget. The register takes another path: ChooseReg and
 * ClearReg note the old address, change the binding and leave the recording to RecordReg.
 */
#include "widgets/drawtextdyn.h"

#include "document/drawobjkinds.h"
#include "document/pageobj.h"
#include "document/sudoscope.h"
#include "modelcore/project/textpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtextdynprop.h"
#include "widgets/sudotextdynrd.h"
#include "widgets/widgetkinds.h"

namespace {

// The buffer the value is formatted into.
constexpr UINT kValueChars = 1024;

// Accepts the two fixed methods and the keyboard ids, both ends of the range included.
// OnProjectChange and SetKeyboard use it to keep ids of other pages out.
bool IsInputMethod(int value) {
  return value == CDrawTextDyn::kInputHost || value == CDrawTextDyn::kInputHostAndKeys ||
         (value >= CDrawTextDyn::kFirstKeyboardId && value <= CDrawTextDyn::kLastKeyboardId);
}

}  // namespace

CDrawTextDyn::CDrawTextDyn(int x, int y) {
  m_nType = DRAWOBJ_TEXT_DYN;
  m_pPageClass = &CDrawTextDynProp::staticMetaObject;
  m_bActiveKind = TRUE;
  m_reg.Set(CRegRef::kAllTypes, nullptr, &m_owner);
  m_nBkMode = kBkColor;
  m_crText = 0xFF000000;
  m_crTextActive = 0xFFFFFFFF;
  m_crBk = 0xFFFFFFFF;
  m_crBkActive = 0xFF0000FF;
  InitRectAt(x, y);
}

int CDrawTextDyn::GetRegAddress() const { return RegAddressOf(m_reg); }

void CDrawTextDyn::Load(const CVelXmlNode& item) {
  CDrawTextDynPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  LoadTextBase(persist);
  BindRegAddress(m_reg, persist.m_nReg);
  m_nKeyboard = persist.m_nKeyboard;
  // The present precision is passed along as the fallback for a number from the file that lies
  // outside the range.
  m_nPrecision = kPrecisionRange.Or(persist.m_nPrecision, m_nPrecision);
  m_bPassword = persist.m_bShowAsPassword;
  m_bKbAppendMode = persist.m_bKeyboardAppendMode;
}

void CDrawTextDyn::Save(CVelXmlNode& item) {
  CDrawTextDynPersist persist;
  SaveCommon(persist);
  SaveTextBase(persist);
  persist.m_nReg = GetRegAddress();
  persist.m_nKeyboard = m_nKeyboard;
  persist.m_nPrecision = m_nPrecision;
  persist.m_bShowAsPassword = m_bPassword;
  persist.m_bKeyboardAppendMode = m_bKbAppendMode;
  persist.Save(item);
}

QString CDrawTextDyn::ShownText() const {
  IProjReg* reg = m_reg.GetReg();
  if (!reg) return QString();
  QString value;
  // The limit passed is 1024 - 1 = 1023 characters.
  reg->FormatValue(value, kValueChars - 1, m_nPrecision);
  // Only string registers are masked, so a number stays readable even with the flag set. `fill`
  // keeps the length: "abc" becomes "***".
  if (m_bPassword && reg->GetType() == PROJ_REG_STR) value.fill(QLatin1Char('*'));
  return value;
}

void CDrawTextDyn::Draw(CDrawCtx& ctx) {
  const RECT& rect = GetRect();
  if (!m_reg.GetReg()) {
    DrawPlaceholder(ctx, rect, kStrTextDynHint);
    return;
  }
  DrawBackground(ctx, &rect, TRUE);
  const QString text = ShownText();
  DrawText(ctx, &rect, m_crText, text, static_cast<int>(text.size()), TRUE);
}

BOOL CDrawTextDyn::Activate(BOOL start) {
  if (start) {
    // The scope must be open before ChooseReg, because RecordReg pushes its records only while
    // IsRecording() holds.
    sudo::SudoScope scope;
    ChooseReg();
  }
  return 1;
}

int CDrawTextDyn::GetRegisterText(QString& text) {
  const int address = GetRegAddress();
  return FormatRegAddrs(text, &address, 1);
}

void CDrawTextDyn::OnProjectChange(int kind, int newValue, int oldValue) {
  // Page, keyboard and menu ids never overlap, so an old id equal to the
  // stored keyboard names that keyboard.
  if (kind == PAGE_CHANGED_ID && oldValue != newValue && m_nKeyboard == oldValue && IsInputMethod(newValue)) {
    m_nKeyboard = newValue;
    Changed(TEXTDYN_CHANGED_KEYBOARD);
  }
}

void CDrawTextDyn::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

// Binds without recording; ChooseReg and ClearReg are the recorded ways to change the register.
void CDrawTextDyn::SetReg(int address) {
  if (GetRegAddress() == address) return;
  BindRegAddress(m_reg, address);
  Changed(TEXTDYN_CHANGED_REG);
}

BOOL CDrawTextDyn::SetPrecision(int digits) {
  if (!kPrecisionRange.Holds(digits)) return FALSE;
  // An unchanged value is a success without a record. FALSE is kept for numbers out of range,
  // which the property page then refuses.
  if (digits == m_nPrecision) return TRUE;
  AssignRecorded<sudo::TextDynRd>(this, TEXTDYN_CHANGED_PRECISION, [&] { m_nPrecision = digits; });
  Changed(TEXTDYN_CHANGED_PRECISION);
  return TRUE;
}

void CDrawTextDyn::SetKeyboard(int value) {
  if (!IsInputMethod(value) || value == m_nKeyboard) return;
  AssignRecorded<sudo::TextDynRd>(this, TEXTDYN_CHANGED_KEYBOARD, [&] { m_nKeyboard = value; });
  Changed(TEXTDYN_CHANGED_KEYBOARD);
}

void CDrawTextDyn::SetPassword(BOOL on) {
  // Brought to TRUE or FALSE first, so that 2 on a widget already set to TRUE is seen as no
  // change.
  on = on ? TRUE : FALSE;
  if (on == m_bPassword) return;
  AssignRecorded<sudo::TextDynRd>(this, TEXTDYN_CHANGED_PASSWORD, [&] { m_bPassword = on; });
  Changed(TEXTDYN_CHANGED_PASSWORD);
}

void CDrawTextDyn::SetKbAppendMode(BOOL on) {
  on = on ? TRUE : FALSE;
  if (on == m_bKbAppendMode) return;
  AssignRecorded<sudo::TextDynRd>(this, TEXTDYN_CHANGED_KBAPPEND, [&] { m_bKbAppendMode = on; });
  Changed(TEXTDYN_CHANGED_KBAPPEND);
}

// Must run after the binding has changed, since it reads the new address itself. Equal addresses
// push no pair, yet the widget is still repainted and marked.
void CDrawTextDyn::RecordReg(int before) {
  if (before != GetRegAddress() && IsRecording()) {
    sudo::PushPair(new sudo::TextDynRd(this, TEXTDYN_CHANGED_REG, before),
                   new sudo::TextDynRd(this, TEXTDYN_CHANGED_REG, GetRegAddress()));
  }
  Changed(TEXTDYN_CHANGED_REG);
}

void CDrawTextDyn::ChooseReg() {
  // Read before Choose, which replaces the binding; afterwards the old address could no longer be
  // recorded. A FALSE from Choose ends here without a trace.
  const int before = GetRegAddress();
  if (!m_reg.Choose()) return;
  RecordReg(before);
}

void CDrawTextDyn::ClearReg() {
  if (!m_reg.GetReg()) return;
  const int before = GetRegAddress();
  m_reg.Clear();
  RecordReg(before);
}
