/*
 * Draws a button in its released or pressed state and turns both states into picture references
 * for the detail record. m_nState is the selector between them: GetButtonImages sets it, and
 * DrawLook reads it when the image manager has the widget drawn.
 */
#include "widgets/buttonbase.h"

#include "build/builderext.h"
#include "build/imagemgr.h"

namespace ProjBuild {

namespace {

constexpr PRJ_IMAGE_REF kNoPicture{1, 0, 0, kPrjNone16};

}  // namespace

void CDrawButtonBase::DrawLook(CRenderGraphics& g, int, BOOL) {
  const CProjBtnEffect& state = m_nState == 1 ? m_button.GetPressed() : m_button.GetNormal();
  state.Draw(g.Paint(), m_rect);
}

BOOL CDrawButtonBase::IsDynamic() { return m_button.GetPressed().GetBkImage() ? TRUE : FALSE; }

void CDrawButtonBase::GetButtonImages(PRJ_IMAGE_REF& released, PRJ_IMAGE_REF& pressed) {
  released = kNoPicture;
  pressed = kNoPicture;
  if (IProjImage* image = m_button.GetNormal().GetBkImage().get()) {
    released = CImageMgr::FixedRef(image->GetId());
    // The state must be set before the call, since the rendering comes back through DrawLook.
    m_nState = 0;
    CImageMgr::OutputButtonLook(image, *this);
  }
  if (IProjImage* image = m_button.GetPressed().GetBkImage().get()) {
    pressed = CImageMgr::FixedRef(image->GetId());
    m_nState = 1;
    CImageMgr::OutputButtonLook(image, *this);
    m_nState = 0;
  } else {
    // With neither background image set, both references stay kNoPicture.
    pressed = released;
  }
}

BOOL CDrawButtonBase::CheckButton() {
  BOOL ok = CheckCommon();
  if (!CheckLook()) ok = FALSE;
  return ok;
}

PRJ_BTN_HEAD CDrawButtonBase::MakeHead(uint16_t kind, uint8_t trigger, uint16_t hold) {
  PRJ_BTN_HEAD head{};
  head.kind = kind;
  head.trigger = trigger;
  head.hold = hold;
  GetButtonImages(head.released, head.pressed);
  return head;
}

// LinkDetail comes first because the detail offset read afterwards must already be the moved one.
UINT CDrawButtonBase::LinkButton(CMainPack& pack) {
  LinkDetail(pack);
  const UINT detail = pack.ReadRecord<PRJ_CTRL>(CtrlRecordOffset()).detail;
  pack.RelinkButtonRefs(detail);
  return detail;
}

}  // namespace ProjBuild
