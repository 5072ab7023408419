/*
 * Turns three kinds of image widget from the designer's XML into module records: a fixed picture,
 * a picture chosen by a register's value, and the latter with swiping. Load copies the persisted
 * properties into members, Check reports what is missing or out of range, Emit writes a detail
 * record and the control record that points at it, and Link patches references in the written
 * pack. Emit relies on a passed Check, since it uses the image or register without reporting a
 * missing one. The two register kinds share their checks, image reference and link step through a
 * common base.
 */
#include "widgets/images.h"

#include "build/builderext.h"
#include "build/imagemgr.h"
#include "modelcore/project/shapepersist.h"

namespace ProjBuild {

namespace {

// Designer type codes.
constexpr int kTypeImageStc = 8;
constexpr int kTypeImageDyn = 9;
constexpr int kTypeImageSwipe = 26;

constexpr UINT kMsgImageNoReg = 5100;     // "没有指定寄存器。"
constexpr UINT kMsgNoImageFile = 5103;    // "没有有效的图像文件。"
constexpr UINT kMsgIdBase = 5105;         // the id base outside 0 .. 32767
constexpr UINT kMsgSwipeNoReg = 5500;     // "没有指定寄存器。"
constexpr UINT kMsgSwipeDistance = 5503;  // "有效滑动距离数值错误。"

constexpr LONG kSwipeNone = 0;
constexpr LONG kMinDistance = 1;
constexpr LONG kMaxDistance = 100;

// Runs during static initialisation, before main. The &= doesn't short-circuit, so a failed
// registration doesn't keep the later kinds from being registered.
[[maybe_unused]] const bool g_imagesRegistered = [] {
  bool ok = RegisterCompileKind<CDrawImageStc>(CDrawObjPersist::TagTypeImageStc());
  ok &= RegisterCompileKind<CDrawImageDyn>(CDrawObjPersist::TagTypeImageDyn());
  ok &= RegisterCompileKind<CDrawImageSwipe>(CDrawObjPersist::TagTypeImageSwipe());
  return ok;
}();

}  // namespace

CDrawImageStc::CDrawImageStc() : CDrawObj(kTypeImageStc) {}

void CDrawImageStc::Load(const CVelXmlNode& item) {
  CDrawImageStcPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_image.Reset(persist.m_image.GetImage());
}

BOOL CDrawImageStc::Check() {
  BOOL ok = CheckCommon();
  if (!m_image) {
    ReportId(kLevelError, kMsgNoImageFile);
    ok = FALSE;
  }
  return ok;
}

void CDrawImageStc::Emit(CMainPack& pack) {
  // The pointer is used untested here, so Check must have refused a widget without an image first.
  CImageMgr::OutputImage(m_image.get(), *this);
  const PRJ_IMAGE_REF detail = CImageMgr::FixedRef(m_image->GetId());
  EmitCtrl(pack, PRJ_CTRL_IMAGE, EmitDetail(pack, detail));
}

void CDrawImageStc::Link(CMainPack& pack) { LinkDetail(pack); }

void CDrawImageStc::DrawLook(CRenderGraphics& g, int, BOOL) {
  if (m_image) m_image->Draw(g.Paint(), &m_rect);
}

void CDrawImageStc::FreeLook() {
  if (m_image) m_image->Unload();
}

void CDrawImageRegBase::BindReg(LONG addr) {
  // A negative address leaves the register unbound, which CheckRegAndBase then reports; cast
  // unsigned, -1 would become 4294967295.
  if (addr >= 0) m_reg.Bind(static_cast<UINT>(addr));
}

BOOL CDrawImageRegBase::CheckRegAndBase(UINT noRegMessage) {
  BOOL ok = CheckCommon();
  if (!m_reg.Get()) {
    ReportId(kLevelError, noRegMessage);
    ok = FALSE;
  }
  // The base lives in the 15 upper bits of the mode word: a larger one would
  // lose its top bits and show other pictures.
  if (m_nIdBase < 0 || static_cast<ULONG>(m_nIdBase) > kPrjMaxImageIdBase) {
    ReportFormat(kLevelError, kMsgIdBase, m_nIdBase);
    ok = FALSE;
  }
  return ok;
}

PRJ_IMAGE_REF CDrawImageRegBase::RegImageRef() const {
  // The shift leaves bit 0 clear: a base of 100 is stored as 200, and the largest, 32767, as
  // 65534, which still fits 16 bits.
  if (!m_reg.Get()) BuildFailInternal();
  // The base is held to 0..32767 by the check; register addresses are 0..0xFFFE.
  return PRJ_IMAGE_REF{Narrow<uint16_t>(m_nIdBase << 1), 0, 0, Narrow<uint16_t>(m_reg.Get()->GetAddr())};
}

void CDrawImageRegBase::Link(CMainPack& pack) {
  LinkDetail(pack);
  // The control record's detail field gives the place of the image reference. This serves the
  // swipe widget too, because PRJ_SWIPE begins with its PRJ_IMAGE_REF.
  pack.RelinkImageRef(pack.ReadRecord<PRJ_CTRL>(CtrlRecordOffset()).detail);
}

CDrawImageDyn::CDrawImageDyn() : CDrawImageRegBase(kTypeImageDyn) {}

void CDrawImageDyn::Load(const CVelXmlNode& item) {
  CDrawImageDynPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_nIdBase = persist.m_nIDBase;
  BindReg(persist.m_nReg);
}

BOOL CDrawImageDyn::Check() { return CheckRegAndBase(kMsgImageNoReg); }

void CDrawImageDyn::Emit(CMainPack& pack) {
  const PRJ_IMAGE_REF detail = RegImageRef();
  EmitCtrl(pack, PRJ_CTRL_IMAGE, EmitDetail(pack, detail));
}

CDrawImageSwipe::CDrawImageSwipe() : CDrawImageRegBase(kTypeImageSwipe) {}

void CDrawImageSwipe::Load(const CVelXmlNode& item) {
  CDrawImageSwipePersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_nIdBase = persist.m_nIDBase;
  m_nDistance = persist.m_nDistance;
  m_nSwipeMode = persist.m_nSwipeMode;
  BindReg(persist.m_nReg);
}

BOOL CDrawImageSwipe::Check() {
  BOOL ok = CheckRegAndBase(kMsgSwipeNoReg);
  // With swiping off the distance is not checked, because Emit then writes 0 in its place.
  if (m_nSwipeMode != kSwipeNone && (m_nDistance < kMinDistance || m_nDistance > kMaxDistance)) {
    ReportId(kLevelError, kMsgSwipeDistance);
    ok = FALSE;
  }
  return ok;
}

void CDrawImageSwipe::Emit(CMainPack& pack) {
  const bool swipes = m_nSwipeMode != kSwipeNone;
  // A mode of the persisted table; a distance of 1..100 by the check.
  const PRJ_SWIPE detail{RegImageRef(), Narrow<uint8_t>(m_nSwipeMode), Narrow<uint8_t>(swipes ? m_nDistance : 0)};
  EmitCtrl(pack, PRJ_CTRL_IMAGESWIPE, EmitDetail(pack, detail));
}

}  // namespace ProjBuild
