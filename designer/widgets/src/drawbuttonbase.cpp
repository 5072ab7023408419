#include "widgets/drawbuttonbase.h"

#include "document/drawctx.h"
#include "document/pageobj.h"
#include "document/shellservices.h"
#include "document/sudopagerd.h"
#include "widgets/widgetkinds.h"

CDrawButtonBase::CDrawButtonBase() = default;

CDrawButtonBase::~CDrawButtonBase() = default;

void CDrawButtonBase::Draw(CDrawCtx& ctx) {
  const RECT& rect = GetRect();
  if (!m_look.GetNormal().Draw(ctx.Graphics(), rect)) DrawPlaceholder(ctx, rect, m_nPlaceholder);
}

BOOL CDrawButtonBase::Activate(BOOL start) {
  if (start) EditLook();
  return 1;
}

void CDrawButtonBase::DetachView() {
  CDrawObj::DetachView();
  m_look.FreeResource();
}

void CDrawButtonBase::EditLook() {
  std::unique_ptr<CProjButton> edited;
  SIZE size{0, 0};
  if (ShellServicesOrDefault().RunButtonLookDialog(m_look, this, edited, size) != IDOK || !edited) return;
  SetLookAndFeel(*edited);
  SetSize(size.cx, size.cy);
}

void CDrawButtonBase::SetLookAndFeel(const CProjButton& look) {
  if (&look == &m_look) return;
  if (IsRecording()) sudo::PushPair(new sudo::DrawButtonBaseRd(this, m_look), new sudo::DrawButtonBaseRd(this, look));
  look.Clone(m_look);
  Invalidate();
  MarkChanged(BUTTON_CHANGED_LOOK);
}

void CDrawButtonBase::RebindReg(CRegRef& ref, int address, UINT mask) {
  if (RegAddressOf(ref) == address) return;
  BindRegAddress(ref, address);
  Invalidate();
  MarkChanged(mask);
}

void CDrawButtonBase::FollowContainerId(int& field, int what, int newId, int oldId) {
  if (what == PAGE_CHANGED_ID && field == oldId) field = newId;
}

int CDrawButtonBase::RegisterTextOf(const CRegRef& ref, QString& text) {
  const int address = RegAddressOf(ref);
  return FormatRegAddrs(text, &address, 1);
}

namespace sudo {

DrawButtonBaseRd::DrawButtonBaseRd(CDrawButtonBase* obj, const CProjButton& look) : m_obj(obj) { look.Clone(m_look); }

void DrawButtonBaseRd::apply() { m_obj->SetLookAndFeel(m_look); }

}  // namespace sudo
