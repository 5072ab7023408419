/*
 * Turns the designer's button widgets into control and detail records of the main data. Load reads
 * the settings and binds registers, Check reports what is wrong, Emit writes the records with
 * placeholders, and Link fills in what is known only in the merged data, such as register and page
 * indexes. The order matters: Check also computes values Emit writes, among them the parsed
 * constant, the spin step and the key's character bytes. Assign buttons and menu items share one
 * implementation and differ in their message ids and in the sources they accept.
 */
#include "widgets/buttons.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "build/builderext.h"
#include "modelcore/project/buttonpersist.h"
#include "pages/pagemgr.h"
#include "pages/pageobj.h"
#include "platform/codepage.h"

namespace ProjBuild {

namespace {

// Designer type codes.
constexpr int kTypeKeyButton = 12;
constexpr int kTypeLinkButton = 13;
constexpr int kTypeCheckButton = 14;
constexpr int kTypeSpinButton = 15;
constexpr int kTypeAssignButton = 16;
constexpr int kTypeInchingButton = 17;
constexpr int kTypeMenuButton = 23;
constexpr int kTypeMenuItem = 24;
constexpr int kTypeBitButton = 32;

constexpr UINT kMsgKeyCode = 5350;     // "无效的键码。"
constexpr UINT kMsgCheckNoReg = 5361;  // "没有关联寄存器。"
constexpr UINT kMsgSpinNoReg = 5371;   // "没有关联寄存器。"
constexpr UINT kMsgSpinDelta = 5373;   // "错误的增量数值：%s。"
constexpr UINT kMsgLinkCtrl = 5380;    // "无效的执行条件设置。"
constexpr UINT kMsgLinkNothing = 5381;  // "既没有跳转目标也没有自定义数据，看起来没有什么意义。"
constexpr UINT kMsgAssignKeyboard = 5395;  // "键盘不正确。"
constexpr UINT kMsgNoMenu = 5480;          // "没有指定菜单。"
constexpr UINT kMsgNotMenu = 5481;         // "所指定的菜单对象不是有效的菜单。"
constexpr UINT kMsgBitNoReg = 5555;        // "没有寄存器。"

// Both kinds run the same checks in CDrawAssignBase; the table passed to its constructor decides
// which message ids are reported.
const CDrawAssignBase::Messages kAssignMessages{5390, 5392, 5394, 5396, 5397, 5398};
const CDrawAssignBase::Messages kMenuItemMessages{5399, 5406, 5408, 5410, 5411, 5412};

// Key codes that are no characters; the last two make a toggling key.
constexpr LONG kKeyBackspace = 8;
constexpr LONG kKeyClear = 12;
constexpr LONG kKeyEnter = 13;
constexpr LONG kKeyEscape = 27;
constexpr LONG kKeyCapsLock = 20;
// Lies just past the range that CDrawKeyButton::Check takes as characters, so it cannot be
// confused with one.
constexpr LONG kKeyShift = 0xFFFF;

// The hold times a link button may wait, in milliseconds.
constexpr LONG kHoldTimes[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3500};

// The initializer runs during static initialization, which registers the kinds without an explicit
// call. `&=` does not short-circuit, so a registration that fails does not keep the later ones
// from being tried.
[[maybe_unused]] const bool g_buttonsRegistered = [] {
  bool ok = RegisterCompileKind<CDrawAssignButton>(CDrawObjPersist::TagTypeAssignButton());
  ok &= RegisterCompileKind<CDrawMenuItem>(CDrawObjPersist::TagTypeMenuItem());
  ok &= RegisterCompileKind<CDrawCheckButton>(CDrawObjPersist::TagTypeCheckButton());
  ok &= RegisterCompileKind<CDrawSpinButton>(CDrawObjPersist::TagTypeSpinButton());
  ok &= RegisterCompileKind<CDrawInchingButton>(CDrawObjPersist::TagTypeInchingButton());
  ok &= RegisterCompileKind<CDrawKeyButton>(CDrawObjPersist::TagTypeKeyButton());
  ok &= RegisterCompileKind<CDrawLinkButton>(CDrawObjPersist::TagTypeLinkButton());
  ok &= RegisterCompileKind<CDrawMenuButton>(CDrawObjPersist::TagTypeMenuButton());
  ok &= RegisterCompileKind<CDrawBitButton>(CDrawObjPersist::TagTypeBitButton());
  return ok;
}();

// ---- The number at the start of a text, as the C library's "%d", "%u" and
// "%f" read it in the C locale: blanks skipped, what follows the number
// ignored; a number that does not fit its type, a minus sign for an unsigned
// one and a float that overflows are refused instead of wrapped.

std::string_view AfterBlanks(const QByteArray& bytes) {
  // The view borrows the caller's bytes, so the byte array must outlive it.
  std::string_view s(bytes.constData(), static_cast<size_t>(bytes.size()));
  while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r'))) s.remove_prefix(1);
  return s;
}

// " +12abc" gives 12, while "-5" is refused for an unsigned type, as is "4294967296" for 32 bits.
// `v` changes only on success.
template <class T>
bool ScanInteger(const QString& text, T& v) {
  const QByteArray bytes = text.toUtf8();
  std::string_view s = AfterBlanks(bytes);
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || (s.front() == '-' && std::is_unsigned_v<T>)) return false;
  T out{};
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out, 10);
  if (r.ec != std::errc()) return false;
  v = out;
  return true;
}

bool ScanFloat(const QString& text, float& v) {
  const QByteArray bytes = text.toUtf8();
  std::string_view s = AfterBlanks(bytes);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float out = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  // from_chars also reads "inf" and "nan" as valid floats; the finite test refuses them.
  if (r.ec != std::errc() || !std::isfinite(out)) return false;
  v = out;
  return true;
}

bool IsNumeric(IProjReg* reg) { return (reg->GetType() & kRegMaskNumeric) != 0; }

// One character in a code page: one byte and 0, or a double-byte character.
bool CharBytes(UINT codePage, QChar c, uint8_t (&out)[2]) {
  QByteArray bytes;
  if (!CodePage::FromUnicode(codePage, QString(c), bytes) || bytes.isEmpty() || bytes.size() > 2) return false;
  out[0] = static_cast<uint8_t>(bytes[0]);
  out[1] = bytes.size() == 2 ? static_cast<uint8_t>(bytes[1]) : 0;
  return true;
}

}  // namespace

// ---- Assign button and menu item ---------------------------------------------------

BOOL CDrawAssignBase::ParseStatic() {
  // The target must be bound, because its register type decides how the text is read. Integers are
  // held as 32-bit values whatever the register's width: "-5" for an S16 register becomes
  // PRJ_VALUE_S32 with the bits 0xFFFFFFFB. The results stay in m_valueType and m_value for
  // EmitValue.
  bool parsed = true;
  UINT message = 0;
  switch (m_target.Get()->GetType()) {
    case PROJ_REG_S8:
    case PROJ_REG_S16:
    case PROJ_REG_S32: {
      int32_t v = 0;
      parsed = ScanInteger(m_strSrcStatic, v);
      m_valueType = PRJ_VALUE_S32;
      m_value = static_cast<uint32_t>(v);
      message = m_msg.notSigned;
      break;
    }
    case PROJ_REG_U8:
    case PROJ_REG_U16:
    case PROJ_REG_U32: {
      uint32_t v = 0;
      parsed = ScanInteger(m_strSrcStatic, v);
      m_valueType = PRJ_VALUE_U32;
      m_value = v;
      message = m_msg.notUnsigned;
      break;
    }
    case PROJ_REG_R32: {
      float v = 0;
      parsed = ScanFloat(m_strSrcStatic, v);
      m_valueType = PRJ_VALUE_FLOAT;
      // Copies the bit pattern instead of converting the number: 1.0 is stored as 0x3F800000.
      std::memcpy(&m_value, &v, sizeof v);
      message = m_msg.notFloat;
      break;
    }
    // Text needs no parsing; EmitValue adds the string itself to the pack.
    case PROJ_REG_STR: m_valueType = PRJ_VALUE_TEXT; break;
    default: break;
  }
  if (parsed) return TRUE;
  ReportId(kLevelError, message);
  return FALSE;
}

// Numeric registers may be mixed, so an R32 source fits a U8 target, but a string target needs a
// string source.
BOOL CDrawAssignBase::CheckSource() {
  if (!m_source.Get()) {
    ReportId(kLevelError, m_msg.noSource);
    return FALSE;
  }
  IProjReg* target = m_target.Get();
  // A missing target has already been reported by Check, so it is not reported again as a
  // mismatch.
  if (!target) return TRUE;
  const bool match = IsNumeric(target) ? IsNumeric(m_source.Get()) : target->GetType() == m_source.Get()->GetType();
  if (match) return TRUE;
  ReportId(kLevelError, m_msg.mismatch);
  return FALSE;
}

// Goes on after a failure, so one run reports every problem it finds instead of only the first.
BOOL CDrawAssignBase::Check() {
  BOOL ok = CheckButton();
  if (!m_target.Get()) {
    ReportId(kLevelError, m_msg.noTarget);
    ok = FALSE;
  }
  switch (m_nSrcType) {
    case PRJ_ASSIGN_REG:
      if (!CheckSource()) ok = FALSE;
      break;
    case PRJ_ASSIGN_KEYBOARD:
      if (CPageMgr::PageKindOf(m_nSrcInput) != PRJ_PAGE_KEYBOARD) {
        ReportId(kLevelError, kMsgAssignKeyboard);
        ok = FALSE;
      }
      break;
    default:
      // A fixed value can be read only against the target's type, so it is skipped without a
      // target; that case has failed above.
      if (m_target.Get() && !ParseStatic()) ok = FALSE;
      break;
  }
  return ok;
}

// Numbers go into the record directly. Text is converted with the target register's code page, and
// the record keeps the position AddString returned, which Link later moves.
void CDrawAssignBase::EmitValue(CMainPack& pack, PRJ_ASSIGN_BTN& detail) {
  detail.valueType = m_valueType;
  if (m_valueType != PRJ_VALUE_TEXT) {
    detail.value = m_value;
    return;
  }
  if (!m_target.Get()) BuildFailInternal();
  const int text = pack.AddString(m_target.Get()->GetCodePage(), m_strSrcStatic);
  if (text < 0) FailWithPackerText();
  detail.value = static_cast<uint32_t>(text);
}

void CDrawAssignBase::Emit(CMainPack& pack) {
  PRJ_ASSIGN_BTN detail{};
  detail.head = MakeHead(PRJ_BTN_MOMENTARY, 1, 0);
  // Only a placeholder: register indexes refer to the merged main data, so Link fills them in.
  detail.target = kPrjNone16;
  detail.source = Narrow<uint8_t>(m_nSrcType);  // 0..2, as Load takes it
  // For a register or a keyboard source the value is an index that Link looks up, so a placeholder
  // stands here until then.
  if (m_nSrcType == PRJ_ASSIGN_FIXED)
    EmitValue(pack, detail);
  else
    detail.value = kPrjNone16;
  EmitCtrl(pack, PRJ_CTRL_ASSIGNBTN, EmitDetail(pack, detail));
}

void CDrawAssignBase::Link(CMainPack& pack) {
  const UINT at = LinkButton(pack);
  // Read after LinkButton, which updates the picture references inside the stored record. A copy
  // read earlier would put the old references back when it is written.
  PRJ_ASSIGN_BTN detail = pack.ReadRecord<PRJ_ASSIGN_BTN>(at);
  detail.target = RegIndexOf(pack, m_target);
  if (m_nSrcType == PRJ_ASSIGN_FIXED) {
    // Only text is a position in the string area. A numeric constant must stay as it is, since
    // relinking would change its value.
    if (detail.valueType == PRJ_VALUE_TEXT) detail.value = pack.Relink(CMainPack::kStringArea, detail.value);
  } else if (m_nSrcType == PRJ_ASSIGN_REG) {
    detail.value = RegIndexOf(pack, m_source);
  } else {
    detail.value = pack.FindPageIndex(m_nSrcInput);
    // Check has already required a keyboard page here, so a page that cannot be found is an
    // internal error and not a mistake of the user.
    if (detail.value == kPrjNone16) BuildFailInternal();
  }
  pack.WriteRecord(at, detail);
}

CDrawAssignButton::CDrawAssignButton() : CDrawAssignBase(kTypeAssignButton, kAssignMessages) {}

void CDrawAssignButton::Load(const CVelXmlNode& item) {
  // The persistence object works on m_button itself, so loading also fills the button's look.
  CDrawAssignButtonPersist persist(m_button);
  persist.Load(item);
  LoadCommon(persist);
  // A negative address means no register. Bind also leaves the reference empty when the register
  // does not exist or has a type outside its mask, and Check reports the missing target.
  if (persist.m_nReg >= 0) m_target.Bind(static_cast<UINT>(persist.m_nReg));
  // An unknown source type falls back to a fixed value, so later code meets only three cases and
  // the narrowing in Emit cannot overflow.
  m_nSrcType = persist.m_nSrcType == PRJ_ASSIGN_REG || persist.m_nSrcType == PRJ_ASSIGN_KEYBOARD ? persist.m_nSrcType
                                                                                                 : PRJ_ASSIGN_FIXED;
  m_strSrcStatic = persist.m_strSrcStatic;
  if (persist.m_nSrcReg >= 0) m_source.Bind(static_cast<UINT>(persist.m_nSrcReg));
  m_nSrcInput = persist.m_nSrcInput;
}

CDrawMenuItem::CDrawMenuItem() : CDrawAssignBase(kTypeMenuItem, kMenuItemMessages) {}

void CDrawMenuItem::Load(const CVelXmlNode& item) {
  CDrawMenuItemPersist persist(m_button);
  persist.Load(item);
  LoadCommon(persist);
  if (persist.m_nReg >= 0) m_target.Bind(static_cast<UINT>(persist.m_nReg));
  // A menu item has no keyboard source: such a setting is treated as a fixed value, and no input
  // page is loaded.
  m_nSrcType = persist.m_nSrcType == PRJ_ASSIGN_REG ? PRJ_ASSIGN_REG : PRJ_ASSIGN_FIXED;
  m_strSrcStatic = persist.m_strSrcStatic;
  if (persist.m_nSrcReg >= 0) m_source.Bind(static_cast<UINT>(persist.m_nSrcReg));
}

// ---- Check button -----------------------------------------------------------------------

CDrawCheckButton::CDrawCheckButton() : CDrawButtonBase(kTypeCheckButton) {}

void CDrawCheckButton::Load(const CVelXmlNode& item) {
  CDrawCheckButtonPersist persist(m_button);
  persist.Load(item);
  LoadCommon(persist);
  if (persist.m_nReg >= 0) m_reg.Bind(static_cast<UINT>(persist.m_nReg));
  m_nValue = persist.m_nValue;
}

// An unbound register must stop here, because RegIndexOf in Link would end the build with an
// internal error instead of a readable message.
BOOL CDrawCheckButton::Check() {
  BOOL ok = CheckButton();
  if (!m_reg.Get()) {
    ReportId(kLevelError, kMsgCheckNoReg);
    ok = FALSE;
  }
  return ok;
}

void CDrawCheckButton::Emit(CMainPack& pack) {
  PRJ_CHECK_BTN detail{};
  // The head asks for a toggling button, unlike the momentary spin and inching buttons.
  detail.head = MakeHead(PRJ_BTN_TOGGLE, 1, 0);
  detail.reg = kPrjNone16;
  detail.value = m_nValue;
  EmitCtrl(pack, PRJ_CTRL_CHECKBTN, EmitDetail(pack, detail));
}

void CDrawCheckButton::Link(CMainPack& pack) {
  const UINT at = LinkButton(pack);
  // The record is read, changed in one field and written back, so the value and the head that Emit
  // stored are kept.
  PRJ_CHECK_BTN detail = pack.ReadRecord<PRJ_CHECK_BTN>(at);
  detail.reg = RegIndexOf(pack, m_reg);
  pack.WriteRecord(at, detail);
}

// ---- Spin button ------------------------------------------------------------------------

CDrawSpinButton::CDrawSpinButton() : CDrawButtonBase(kTypeSpinButton) {}

void CDrawSpinButton::Load(const CVelXmlNode& item) {
  CDrawSpinButtonPersist persist(m_button);
  persist.Load(item);
  LoadCommon(persist);
  if (persist.m_nReg >= 0) m_reg.Bind(static_cast<UINT>(persist.m_nReg));
  m_bWrap = persist.m_bWrap;
  // Kept as text so that Check can quote it as entered when it is not a number.
  m_strDelta = persist.m_strDelta;
}

BOOL CDrawSpinButton::Check() {
  BOOL ok = CheckButton();
  if (!m_reg.Get()) {
    ReportId(kLevelError, kMsgSpinNoReg);
    ok = FALSE;
  }
  // Also sets m_step, which Emit writes, so the spin button depends on Check having run. The text
  // "0.5 mm" gives a step of 0.5, as whatever follows the number is ignored.
  if (!ScanFloat(m_strDelta, m_step)) {
    ReportFormat(kLevelError, kMsgSpinDelta, m_strDelta);
    ok = FALSE;
  }
  return ok;
}

void CDrawSpinButton::Emit(CMainPack& pack) {
  PRJ_SPIN_BTN detail{};
  detail.head = MakeHead(PRJ_BTN_MOMENTARY, 1, 0);
  detail.reg = kPrjNone16;
  detail.wrap = m_bWrap ? 1 : 0;
  detail.step = m_step;
  EmitCtrl(pack, PRJ_CTRL_SPINBTN, EmitDetail(pack, detail));
}

void CDrawSpinButton::Link(CMainPack& pack) {
  const UINT at = LinkButton(pack);
  PRJ_SPIN_BTN detail = pack.ReadRecord<PRJ_SPIN_BTN>(at);
  // Check has made sure that the register is bound, so an index is expected here.
  detail.reg = RegIndexOf(pack, m_reg);
  pack.WriteRecord(at, detail);
}

// ---- Inching button -----------------------------------------------------------------

CDrawInchingButton::CDrawInchingButton() : CDrawButtonBase(kTypeInchingButton) {}

void CDrawInchingButton::Load(const CVelXmlNode& item) {
  CDrawInchingButtonPersist persist(m_button);
  persist.Load(item);
  LoadCommon(persist);
  // The three payloads are copied out because the persistence object ends with this method, while
  // Emit needs them later.
  m_down = persist.m_dataDown;
  m_up = persist.m_dataUp;
  m_pulse = persist.m_dataPulse;
  m_nInterval = persist.m_nInterval;
}

void CDrawInchingButton::Emit(CMainPack& pack) {
  PRJ_INCHING_BTN detail{};
  detail.head = MakeHead(PRJ_BTN_MOMENTARY, 1, 0);
  // Each call adds one payload to the send-data area and returns its position there. These
  // positions hold only for this pack until Link moves them.
  detail.press = pack.AddSendData(m_down.GetData(), m_down.GetLength());
  detail.release = pack.AddSendData(m_up.GetData(), m_up.GetLength());
  detail.repeat = pack.AddSendData(m_pulse.GetData(), m_pulse.GetLength());
  detail.interval = Narrow<uint16_t>(m_nInterval);  // 50..5000, as the persistence class reads it
  EmitCtrl(pack, PRJ_CTRL_INCHINGBTN, EmitDetail(pack, detail));
}

void CDrawInchingButton::Link(CMainPack& pack) {
  const UINT at = LinkButton(pack);
  PRJ_INCHING_BTN detail = pack.ReadRecord<PRJ_INCHING_BTN>(at);
  // All three fields are positions in the same area and must be moved together. One left out would
  // point at other data after merging.
  detail.press = pack.Relink(CMainPack::kSendDataArea, detail.press);
  detail.release = pack.Relink(CMainPack::kSendDataArea, detail.release);
  detail.repeat = pack.Relink(CMainPack::kSendDataArea, detail.repeat);
  pack.WriteRecord(at, detail);
}

// ---- Key button ----------------------------------------------------------------------------

CDrawKeyButton::CDrawKeyButton() : CDrawButtonBase(kTypeKeyButton) {}

void CDrawKeyButton::Load(const CVelXmlNode& item) {
  CDrawKeyButtonPersist persist(m_button);
  persist.Load(item);
  LoadCommon(persist);
  m_nCode = persist.m_nCode;
}

namespace {

// These codes stand for actions and have no character bytes. Check accepts them without a
// conversion, and Emit stores the code itself.
bool IsControlKey(LONG code) {
  return code == kKeyBackspace || code == kKeyClear || code == kKeyEnter || code == kKeyEscape ||
         code == kKeyCapsLock || code == kKeyShift;
}

}  // namespace

BOOL CDrawKeyButton::Check() {
  BOOL ok = CheckButton();
  // Cleared first so that a control key, which returns early, emits zero bytes and nothing remains
  // from an earlier check.
  m_lower[0] = m_lower[1] = m_upper[0] = m_upper[1] = 0;
  if (IsControlKey(m_nCode)) return ok;
  // A character: one UTF-16 unit that is no half of a surrogate pair and that
  // the page's code page can show in both cases.
  const bool isChar = m_nCode > 0 && m_nCode < 0xFFFF && !QChar::isSurrogate(static_cast<char32_t>(m_nCode));
  const UINT codePage = m_pOwner ? m_pOwner->GetCodePage() : 0;
  // The cast keeps only 16 bits, but isChar is tested first below, so a code out of range is
  // refused before `c` is converted.
  const QChar c(static_cast<char16_t>(m_nCode));
  // For code 97 in a code page that extends ASCII, lower becomes 0x61, 0 and upper 0x41, 0. Both
  // cases must convert, since the record carries both.
  if (!isChar || !CharBytes(codePage, c.toLower(), m_lower) || !CharBytes(codePage, c.toUpper(), m_upper)) {
    ReportId(kLevelError, kMsgKeyCode);
    ok = FALSE;
  }
  return ok;
}

void CDrawKeyButton::Emit(CMainPack& pack) {
  PRJ_KEY_BTN detail{};
  const bool control = IsControlKey(m_nCode);
  const bool toggles = m_nCode == kKeyCapsLock || m_nCode == kKeyShift;
  // The hold field carries the code of a control key, as 13 for Enter, and is 0 for a character
  // key, whose bytes follow in lower and upper. Only caps lock and shift stay down after a press.
  detail.head = MakeHead(toggles ? PRJ_BTN_TOGGLE : PRJ_BTN_MOMENTARY, 0, control ? Narrow<uint16_t>(m_nCode) : 0);
  std::memcpy(detail.lower, m_lower, sizeof m_lower);
  std::memcpy(detail.upper, m_upper, sizeof m_upper);
  EmitCtrl(pack, PRJ_CTRL_KEYBTN, EmitDetail(pack, detail));
}

// ---- Link button ---------------------------------------------------------------------------

CDrawLinkButton::CDrawLinkButton() : CDrawButtonBase(kTypeLinkButton) {}

void CDrawLinkButton::Load(const CVelXmlNode& item) {
  CDrawLinkButtonPersist persist(m_button);
  persist.Load(item);
  LoadCommon(persist);
  m_nTarget = persist.m_nTarget;
  // Packs two settings: the trigger in the upper 16 bits and the hold time in the lower 16.
  m_nCtrl = persist.m_nCtrl;
  m_data = persist.m_data;
}

BOOL CDrawLinkButton::Check() {
  BOOL ok = CheckButton();
  // Having neither data nor a target is only a warning, so `ok` is left alone and the button is
  // still built. Both -1 and kPrjNone16 stand for no target.
  if (m_data.IsEmpty() && (m_nTarget == -1 || m_nTarget == kPrjNone16)) ReportId(kLevelWarning, kMsgLinkNothing);
  const ULONG word = static_cast<ULONG>(m_nCtrl);
  const ULONG hold = word & 0xFFFF;
  // 0x000103E8 splits into trigger 1 and a hold of 1000 ms and passes; 0x000003E9 is refused
  // because 1001 is not a listed time. A negative setting turns into a large unsigned word, so its
  // upper half exceeds 1 and fails as well.
  if ((word >> 16) > 1 || std::find(std::begin(kHoldTimes), std::end(kHoldTimes), hold) == std::end(kHoldTimes)) {
    ReportId(kLevelError, kMsgLinkCtrl);
    ok = FALSE;
  }
  return ok;
}

void CDrawLinkButton::Emit(CMainPack& pack) {
  PRJ_LINK_BTN detail{};
  const ULONG word = static_cast<ULONG>(m_nCtrl);
  // Check holds the trigger to 0 or 1 and the hold time to the listed ones.
  detail.head = MakeHead(PRJ_BTN_MOMENTARY, Narrow<uint8_t>(word >> 16), Narrow<uint16_t>(word & 0x7FFF));
  detail.data = pack.AddSendData(m_data.GetData(), m_data.GetLength());
  detail.reserved = kPrjNone32;
  detail.target = kPrjNone16;
  EmitCtrl(pack, PRJ_CTRL_LINKBTN, EmitDetail(pack, detail));
}

void CDrawLinkButton::Link(CMainPack& pack) {
  const UINT at = LinkButton(pack);
  PRJ_LINK_BTN detail = pack.ReadRecord<PRJ_LINK_BTN>(at);
  // Unlike the menu button, a result of kPrjNone16 is accepted here, because Check lets a button
  // through that has no target page.
  detail.target = Narrow<uint16_t>(pack.FindPageIndex(m_nTarget));
  detail.data = pack.Relink(CMainPack::kSendDataArea, detail.data);
  detail.reserved = pack.Relink(CMainPack::kSendDataArea, detail.reserved);
  pack.WriteRecord(at, detail);
}

// ---- Menu button -----------------------------------------------------------------------------

CDrawMenuButton::CDrawMenuButton() : CDrawButtonBase(kTypeMenuButton) {}

void CDrawMenuButton::Load(const CVelXmlNode& item) {
  CDrawMenuButtonPersist persist(m_button);
  persist.Load(item);
  LoadCommon(persist);
  m_nMenu = persist.m_nMenu;
}

BOOL CDrawMenuButton::Check() {
  BOOL ok = CheckButton();
  // A negative kind means that no page could be found for the setting. It gets its own message,
  // apart from a page that exists but is not a menu.
  const int kind = CPageMgr::PageKindOf(m_nMenu);
  if (kind < 0) {
    ReportId(kLevelError, kMsgNoMenu);
    ok = FALSE;
  } else if (kind != PRJ_PAGE_MENU) {
    ReportId(kLevelError, kMsgNotMenu);
    ok = FALSE;
  }
  return ok;
}

void CDrawMenuButton::Emit(CMainPack& pack) {
  // A menu button is emitted as a link button whose target is the menu page and which sends
  // nothing, so it needs no record type of its own.
  PRJ_LINK_BTN detail{};
  detail.head = MakeHead(PRJ_BTN_MOMENTARY, 1, 0);
  detail.data = kPrjNone32;
  detail.reserved = kPrjNone32;
  detail.target = kPrjNone16;
  EmitCtrl(pack, PRJ_CTRL_LINKBTN, EmitDetail(pack, detail));
}

void CDrawMenuButton::Link(CMainPack& pack) {
  const UINT at = LinkButton(pack);
  PRJ_LINK_BTN detail = pack.ReadRecord<PRJ_LINK_BTN>(at);
  detail.target = Narrow<uint16_t>(pack.FindPageIndex(m_nMenu));
  // Check has confirmed the menu page, so failing to find it now is an internal error.
  if (detail.target == kPrjNone16) BuildFailInternal();
  pack.WriteRecord(at, detail);
}

// ---- Bit button ------------------------------------------------------------------------------

CDrawBitButton::CDrawBitButton() : CDrawButtonBase(kTypeBitButton) {}

void CDrawBitButton::Load(const CVelXmlNode& item) {
  CDrawBitButtonPersist persist(m_button);
  persist.Load(item);
  LoadCommon(persist);
  // An unset or unsuitable register leaves the reference empty; Check turns that into an error
  // before Link needs the index.
  if (persist.m_nReg >= 0) m_reg.Bind(static_cast<UINT>(persist.m_nReg));
  m_nType = persist.m_nType;
  m_nMask = persist.m_nMask;
}

BOOL CDrawBitButton::Check() {
  BOOL ok = CheckButton();
  if (!m_reg.Get()) {
    ReportId(kLevelError, kMsgBitNoReg);
    ok = FALSE;
  }
  return ok;
}

void CDrawBitButton::Emit(CMainPack& pack) {
  // Called directly, as this detail record does not begin with a PRJ_BTN_HEAD for MakeHead to
  // fill. The references wait in members until Link writes them.
  GetButtonImages(m_released, m_pressed);
  PRJ_BIT_BTN detail{};
  detail.mask = m_nMask;
  detail.reg = kPrjNone16;
  // Type 0 and unknown values both become PRJ_BIT_SET.
  switch (m_nType) {
    case 1: detail.operation = PRJ_BIT_CLEAR; break;
    case 2: detail.operation = PRJ_BIT_TOGGLE; break;
    case 3: detail.operation = PRJ_BIT_MOMENTARY; break;
    default: detail.operation = PRJ_BIT_SET; break;
  }
  EmitCtrl(pack, PRJ_CTRL_BITBTN, EmitDetail(pack, detail));
}

void CDrawBitButton::Link(CMainPack& pack) {
  // LinkButton is not used, because it relinks the references of a PRJ_BTN_HEAD and this record
  // has none. The detail offset is still read only after LinkDetail has moved it.
  LinkDetail(pack);
  const UINT at = pack.ReadRecord<PRJ_CTRL>(CtrlRecordOffset()).detail;
  PRJ_BIT_BTN detail = pack.ReadRecord<PRJ_BIT_BTN>(at);
  // Looks are fixed pictures: nothing in them names a register.
  detail.released = m_released;
  detail.pressed = m_pressed;
  // Replaces the placeholder from Emit; the mask and the operation in the record are left
  // unchanged.
  detail.reg = RegIndexOf(pack, m_reg);
  pack.WriteRecord(at, detail);
}

}  // namespace ProjBuild
