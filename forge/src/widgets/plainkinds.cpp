/*
 * Compiles the timer, canvas and QR code widgets, none of which renders a picture here. Each one
 * loads its persisted properties, checks them, and emits a detail record followed by the control
 * record that refers to it. The timer and the QR code are completed in two steps: Emit leaves the
 * register field at kPrjNone16, and Link fills in the register's index later. The timer also needs
 * Check to run before Emit, because Check parses the value text into the type and bits that Emit
 * writes.
 */
#include "widgets/plainkinds.h"

#include <bit>
#include <cmath>
#include <cstdlib>

#include "build/builderext.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/project/timerpersist.h"
#include "modelcore/project/valueparser.h"

namespace ProjBuild {

namespace {

// Designer type codes.
constexpr int kTypeCanvas = 27;
constexpr int kTypeTimer1 = 28;
constexpr int kTypeQRCode = 31;

constexpr UINT kMsgCanvasAddr = 5504;  // "变量地址无效，有效范围是【%u - %u】。"
constexpr UINT kMsgTimerNoReg = 5510;  // "没有指定寄存器。"
constexpr UINT kMsgTimerValue = 5512;  // "输入的内容错误。"
constexpr UINT kMsgQRNoReg = 5545;     // "没有寄存器。"
constexpr UINT kMsgQRScale = 5547;     // "放大倍数错误。"
constexpr UINT kMsgQRVersion = 5548;   // "版本错误。"
constexpr UINT kMsgQRLevel = 5549;     // "容错能力设置错误。"

constexpr LONG kMaxScale = 10;
constexpr LONG kMaxVersion = 40;
constexpr LONG kMaxLevel = 3;

// Each registration is evaluated even if an earlier one returned false, since &= on bools does not
// short-circuit.
[[maybe_unused]] const bool g_plainKindsRegistered = [] {
  bool ok = RegisterCompileKind<CDrawTimer1>(CDrawObjPersist::TagTypeTimer1());
  ok &= RegisterCompileKind<CDrawCanvas>(CDrawObjPersist::TagTypeCanvas());
  ok &= RegisterCompileKind<CDrawQRCode>(CDrawObjPersist::TagTypeQRCode());
  return ok;
}();

}  // namespace

// ---- Timer ---------------------------------------------------------------------

CDrawTimer1::CDrawTimer1() : CDrawObj(kTypeTimer1) {}

void CDrawTimer1::Load(const CVelXmlNode& item) {
  CDrawTimer1Persist persist;
  persist.Load(item);
  LoadCommon(persist);
  // A negative address means no register: nothing is bound, and Check reports the missing
  // register.
  if (persist.m_nReg >= 0) m_reg.Bind(static_cast<UINT>(persist.m_nReg));
  m_nInterval = persist.m_nInterval;
  // Folds all negative loop counts into -1, so a stored -5 reaches the record as -1, while 0 and
  // above pass unchanged.
  m_nLoop = persist.m_nLoop < 0 ? -1 : persist.m_nLoop;
  m_bWrap = persist.m_bWrap;
  m_bDisabled = persist.m_bDisabled;
  m_strValue = persist.m_strValue;
}

// Tries unsigned, then signed, then float, and the first parser that accepts the text decides the
// record's type. The value is kept as 32 raw bits whatever the type: -5 taken as signed becomes
// 0xFFFFFFFB, and 1.5 taken as float becomes 0x3FC00000. On failure the type and bits keep their
// former contents, so the result must be checked before they are used.
BOOL CDrawTimer1::ParseValue() {
  CValueParser parser;
  uint32_t u = 0;
  int32_t i = 0;
  QString number;
  if (parser.ParseUInt32(m_strValue, u)) {
    m_valueType = PRJ_TIMER_U32;
    m_valueBits = u;
  } else if (parser.ParseInt32(m_strValue, i)) {
    m_valueType = PRJ_TIMER_S32;
    m_valueBits = static_cast<uint32_t>(i);
  } else if (parser.ExtractFloat(m_strValue, number)) {
    // A number beyond the float range would step the register by infinity.
    const float f = std::strtof(number.toLatin1().constData(), nullptr);
    // strtof returns infinity on overflow, for example for 1e39, and that is refused here as a
    // value error.
    if (!std::isfinite(f)) return FALSE;
    m_valueType = PRJ_TIMER_FLOAT;
    m_valueBits = std::bit_cast<uint32_t>(f);
  } else {
    return FALSE;
  }
  return TRUE;
}

BOOL CDrawTimer1::Check() {
  BOOL ok = CheckCommon();
  if (!m_reg.Get()) {
    ReportId(kLevelError, kMsgTimerNoReg);
    ok = FALSE;
  }
  // Called even when the register is missing, so that both errors are reported in one pass.
  if (!ParseValue()) {
    ReportId(kLevelError, kMsgTimerValue);
    ok = FALSE;
  }
  return ok;
}

void CDrawTimer1::Emit(CMainPack& pack) {
  PRJ_TIMER detail{};
  detail.interval = m_nInterval;
  detail.loop = m_nLoop;
  detail.value = m_valueBits;
  detail.reg = kPrjNone16;
  detail.type = m_valueType;
  // The designer stores a disabled flag but the record an enabled one, hence the swapped operands
  // in the second test.
  detail.flags = static_cast<uint8_t>((m_bWrap ? kPrjTimerWrap : 0) | (m_bDisabled ? 0 : kPrjTimerEnabled));
  EmitCtrl(pack, PRJ_CTRL_TIMER, EmitDetail(pack, detail));
}

void CDrawTimer1::Link(CMainPack& pack) {
  LinkDetail(pack);
  // The control record's detail field is the offset of the PRJ_TIMER written by Emit. The record
  // is read back, changed in its register field alone and written to the same place, so the other
  // fields survive.
  const UINT at = pack.ReadRecord<PRJ_CTRL>(CtrlRecordOffset()).detail;
  PRJ_TIMER detail = pack.ReadRecord<PRJ_TIMER>(at);
  detail.reg = RegIndexOf(pack, m_reg);
  pack.WriteRecord(at, detail);
}

// ---- Canvas --------------------------------------------------------------------

CDrawCanvas::CDrawCanvas() : CDrawObj(kTypeCanvas) {}

void CDrawCanvas::Load(const CVelXmlNode& item) {
  CDrawCanvasPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_nAddr = persist.m_nAddr;
}

BOOL CDrawCanvas::Check() {
  BOOL ok = CheckCommon();
  // The limit itself is accepted; the message shows the range from 0 up to it.
  if (m_nAddr > kPrjCanvasMaxAddr) {
    ReportFormat(kLevelError, kMsgCanvasAddr, 0u, kPrjCanvasMaxAddr);
    ok = FALSE;
  }
  return ok;
}

void CDrawCanvas::Emit(CMainPack& pack) {
  // The address is stored as it is, with no register binding or index to resolve at link time.
  const PRJ_CANVAS detail{m_nAddr};
  EmitCtrl(pack, PRJ_CTRL_CANVAS, EmitDetail(pack, detail));
}

// ---- QR code -------------------------------------------------------------------

CDrawQRCode::CDrawQRCode() : CDrawObj(kTypeQRCode) {}

void CDrawQRCode::Load(const CVelXmlNode& item) {
  CDrawQRCodePersist persist;
  persist.Load(item);
  LoadCommon(persist);
  if (persist.m_nReg >= 0) m_reg.Bind(static_cast<UINT>(persist.m_nReg));
  m_nScale = persist.m_nScaleFactor;
  m_nVersion = persist.m_nVersion;
  m_nLevel = persist.m_nErrCorrectLevel;
  m_nMargin = persist.m_nMargin;
  m_crColor = persist.m_color;
}

BOOL CDrawQRCode::Check() {
  BOOL ok = CheckCommon();
  // Captures ok by reference, so each failed test clears it and the tests after it still run and
  // report.
  const auto fail = [&ok, this](UINT id) {
    ReportId(kLevelError, id);
    ok = FALSE;
  };
  if (!m_reg.Get()) fail(kMsgQRNoReg);
  if (m_nScale < 1 || m_nScale > kMaxScale) fail(kMsgQRScale);
  // QR symbols have versions 1 to 40; 0 is let through as well and written to the record
  // unchanged.
  if (m_nVersion < 0 || m_nVersion > kMaxVersion) fail(kMsgQRVersion);
  if (m_nLevel < 0 || m_nLevel > kMaxLevel) fail(kMsgQRLevel);
  if (!CheckRange(QStringLiteral("Margin"), m_nMargin, 0, kPrjMaxQRMargin)) ok = FALSE;
  return ok;
}

void CDrawQRCode::Emit(CMainPack& pack) {
  PRJ_QRCODE detail{};
  detail.reg = kPrjNone16;
  // Each held to its range by Check.
  detail.scale = Narrow<uint8_t>(m_nScale);
  detail.version = Narrow<uint8_t>(m_nVersion);
  detail.level = Narrow<uint8_t>(m_nLevel);
  detail.margin = Narrow<uint16_t>(m_nMargin);
  detail.color = CProjSpecific::ToPRJ_COLOR(m_crColor);
  EmitCtrl(pack, PRJ_CTRL_QRCODE, EmitDetail(pack, detail));
}

void CDrawQRCode::Link(CMainPack& pack) {
  LinkDetail(pack);
  const UINT at = pack.ReadRecord<PRJ_CTRL>(CtrlRecordOffset()).detail;
  PRJ_QRCODE detail = pack.ReadRecord<PRJ_QRCODE>(at);
  // The index is looked up here and not in Emit, which could only write the kPrjNone16
  // placeholder.
  detail.reg = RegIndexOf(pack, m_reg);
  pack.WriteRecord(at, detail);
}

}  // namespace ProjBuild
