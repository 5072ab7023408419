#include "pages/drawobj.h"

#include <QHash>
#include <algorithm>

#include "build/builderext.h"
#include "modelcore/core/projexception.h"
#include "modelcore/project/drawobjpersist.h"
#include "pages/pageobj.h"
#include "pages/prefixreport.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgIdTaken = 5000;     // "控件ID被重复使用。"
constexpr UINT kMsgBadId = 5001;       // "控件ID数值错误。"
constexpr UINT kMsgEmpty = 5002;       // "该对象面积为零，可能导致不可见。"
constexpr UINT kMsgOutside = 5003;     // "对象位于页面之外，不可见。"
constexpr UINT kMsgTooLarge = 5004;    // "对象的尺寸超出限制。"
constexpr UINT kMsgOutOfRange = 5008;  // a property outside its range, with the page

QHash<QString, CDrawObj::Creator>& Kinds() {
  static QHash<QString, CDrawObj::Creator> kinds;
  return kinds;
}

// Whether `a`, widened by `wx` to the right and `wy` downward, meets `b`; taken in
// 64 bits so that widening a side at the end of the range cannot overflow.
bool Intersects(const RECT& a, const RECT& b, LONGLONG wx = 0, LONGLONG wy = 0) {
  return std::max<LONGLONG>(a.left, b.left) < std::min<LONGLONG>(a.right + wx, b.right) &&
         std::max<LONGLONG>(a.top, b.top) < std::min<LONGLONG>(a.bottom + wy, b.bottom);
}

}  // namespace

RECT NormalizeRect(const RECT& r) {
  return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
}

VRK_RECT ToPrjRect(const RECT& r) {
  return VRK_RECT{Narrow<SHORT>(r.left), Narrow<SHORT>(r.top), Narrow<SHORT>(r.right), Narrow<SHORT>(r.bottom)};
}

CDrawObj::CDrawObj(int typeCode) : m_nType(typeCode) {}

CDrawObj::~CDrawObj() {
  if (m_pOwner) m_pOwner->GetIdTable().Remove(this, m_nCtrlId);
}

std::unique_ptr<CDrawObj> CDrawObj::CreateKind(const QString& type) {
  const Creator create = Kinds().value(type, nullptr);
  return create ? create() : nullptr;
}

bool CDrawObj::RegisterKind(const QString& type, Creator create) {
  if (type.isEmpty() || !create || Kinds().contains(type)) return false;
  Kinds().insert(type, create);
  return true;
}

QString CDrawObj::Prefix() const { return FormatV(QStringLiteral("(IID=%d)"), m_nCtrlId); }

void CDrawObj::ReportId(UINT level, UINT id) const { ReportPrefixedId(level, Prefix(), id); }

void CDrawObj::ReportText(const QString& text) const { ReportPrefixedText(kLevelError, Prefix(), text); }

void CDrawObj::ReportFormatA(UINT level, UINT id, std::span<const CFmtArg> args) const {
  ReportPrefixedFormat(level, Prefix(), id, args);
}

void CDrawObj::FailWithPackerText() const {
  ReportText(g_build.format ? g_build.format->GetString() : QString());
  CProjException::ThrowUser();
}

int CDrawObj::GetPageId() const { return m_pOwner ? m_pOwner->GetPageId() : -1; }

void CDrawObj::LoadCommon(const CDrawObjPersist& persist) {
  m_nCtrlId = persist.m_nID;
  m_strName = persist.m_strName;
  m_rect = NormalizeRect(persist.m_rect);
}

BOOL CDrawObj::CheckCommon() {
  if (!m_pOwner) BuildFailInternal();
  const RECT page = m_pOwner->GetPageRect();
  BOOL ok = TRUE;
  if (IsRectEmpty(m_rect) && !MayBeEmpty()) {
    ReportId(kLevelWarning, kMsgEmpty);
    ok = FALSE;
  }
  bool placed = true;
  if (!Intersects(m_rect, page) && !MayLieOutside()) {
    ReportId(kLevelError, kMsgOutside);
    placed = false;
  }
  // A rectangle from the file may span the whole 32-bit range.
  const LONGLONG width = LONGLONG{m_rect.right} - m_rect.left;
  const LONGLONG height = LONGLONG{m_rect.bottom} - m_rect.top;
  if ((width > page.right || height > page.bottom) && !MayExceedSize()) {
    ReportId(kLevelError, kMsgTooLarge);
    placed = false;
  }
  // The control record keeps each edge in 16 bits. A rectangle that meets the
  // page and is no larger than it always fits (pages are at most 1024 pixels
  // either way); a kind exempt from those rules is held to the record here.
  if (!placed || !CheckRectFits()) ok = FALSE;
  if (!CCtrlIdTable::IsValidId(m_nCtrlId)) {
    ReportId(kLevelError, kMsgBadId);
    ok = FALSE;
  } else if (m_pOwner->GetIdTable().Get(m_nCtrlId) != this) {
    ReportId(kLevelError, kMsgIdTaken);
    ok = FALSE;
  }
  return ok;
}

BOOL CDrawObj::CheckRange(const QString& name, LONGLONG value, LONGLONG lo, LONGLONG hi) const {
  if (value >= lo && value <= hi) return TRUE;
  ReportFormat(kLevelError, kMsgOutOfRange, GetPageId(), name, value, lo, hi);
  return FALSE;
}

BOOL CDrawObj::CheckRectFits() const {
  // Normalised: each far edge lies at or beyond its near one.
  const BOOL x = CheckRange(QStringLiteral("X"), m_rect.left, kPrjMinCoord, kPrjMaxCoord);
  const BOOL y = CheckRange(QStringLiteral("Y"), m_rect.top, kPrjMinCoord, kPrjMaxCoord);
  if (!x || !y) return FALSE;
  const BOOL w = CheckRange(QStringLiteral("Width"), LONGLONG{m_rect.right} - m_rect.left, 0,
                            LONGLONG{kPrjMaxCoord} - m_rect.left);
  const BOOL h = CheckRange(QStringLiteral("Height"), LONGLONG{m_rect.bottom} - m_rect.top, 0,
                            LONGLONG{kPrjMaxCoord} - m_rect.top);
  return w && h;
}

template <class Visit>
void CDrawObj::WalkBelow(Visit visit) {
  if (!m_pOwner) BuildFailInternal();
  const auto& objects = m_pOwner->GetObjects();
  for (auto it = objects.rbegin(); it != objects.rend() && it->get() != this; ++it) {
    CDrawObj* other = it->get();
    const RECT& r = other->m_rect;
    if (Intersects(r, m_rect, r.right == r.left ? 1 : 0, r.bottom == r.top ? 1 : 0) && !visit(other)) return;
  }
}

BOOL CDrawObj::IsStaticBelow() {
  BOOL isStatic = TRUE;
  WalkBelow([&isStatic](CDrawObj* other) {
    if (other->IsDynamic()) isStatic = FALSE;
    return isStatic;
  });
  return isStatic;
}

void CDrawObj::DrawBelow(CRenderGraphics& g) {
  WalkBelow([&g](CDrawObj* other) {
    other->DrawLook(g, 0, FALSE);
    return true;
  });
}

void CDrawObj::DrawWithBelow(CRenderGraphics& g) {
  DrawBelow(g);
  DrawLook(g, 0, TRUE);
}

void CDrawObj::EmitCtrl(CMainPack& pack, uint8_t type, const VRK_RECT& rect, UINT detail) {
  PRJ_PAGE& page = pack.PageRecord();
  // The page's check holds it to 255 controls.
  m_nCtrlIndex = page.ctrlCount++;
  // Ids are 0..0xFFFE (the common check, or the highest free one for a page
  // background); only a line may have none, -1, which the record keeps as 0xFFFF.
  const uint16_t id = m_nCtrlId == -1 ? kPrjNone16 : Narrow<uint16_t>(m_nCtrlId);
  const PRJ_CTRL ctrl{type, kPrjCtrlFlags, id, rect, detail};
  pack.Plain(CMainPack::kCtrlArea).Add(&ctrl, sizeof ctrl);
}

void CDrawObj::EmitCtrl(CMainPack& pack, uint8_t type, UINT detail) { EmitCtrl(pack, type, ToPrjRect(m_rect), detail); }

UINT CDrawObj::CtrlRecordOffset() const {
  if (!m_pOwner) BuildFailInternal();
  return m_pOwner->CtrlRecordOffset(m_nCtrlIndex);
}

void CDrawObj::LinkDetail(CMainPack& pack) {
  const UINT at = CtrlRecordOffset();
  PRJ_CTRL ctrl = pack.ReadRecord<PRJ_CTRL>(at);
  ctrl.detail = pack.Relink(CMainPack::kDetailArea, ctrl.detail);
  pack.WriteRecord(at, ctrl);
}

}  // namespace ProjBuild
