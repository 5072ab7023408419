#include "pages/drawpagebk.h"

#include "build/imagemgr.h"
#include "modelcore/graphics/dib.h"
#include "pages/pageobj.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgNoImage = 4008;  // "加载页面背景图像失败。"

}  // namespace

CDrawPageBk::CDrawPageBk(CPageObj* owner, DWORD color, IProjImage* image)
    : CDrawObj(0), m_mode(image ? eImage : eColor), m_color(color), m_image(image) {
  m_pOwner = owner;
  if (owner) m_rect = owner->GetPageRect();
}

BOOL CDrawPageBk::Check() {
  if (m_mode == eColor) return m_color != 0 ? TRUE : FALSE;
  if (m_image) return TRUE;
  m_pOwner->ReportId(kMsgNoImage);
  return FALSE;
}

void CDrawPageBk::Emit(CMainPack& pack) {
  if (m_mode == eColor) {
    const PRJ_RECT detail{CProjSpecific::ToPRJ_COLOR(m_color), 1, 0};
    EmitCtrl(pack, PRJ_CTRL_RECT, EmitDetail(pack, detail));
  } else {
    CImageMgr::OutputImage(m_image.get(), *this);
    const PRJ_IMAGE_REF detail = CImageMgr::FixedRef(m_image->GetId());
    EmitCtrl(pack, PRJ_CTRL_IMAGE, EmitDetail(pack, detail));
  }
}

void CDrawPageBk::Link(CMainPack& pack) { LinkDetail(pack); }

void CDrawPageBk::DrawLook(CRenderGraphics& g, int, BOOL) {
  if (m_mode == eImage) {
    m_image->Draw(g.Paint(), &m_rect);
  } else if (IProjGraph* graph = g.Graph()) {
    graph->FillRect(m_color, &m_rect);
  }
}

void CDrawPageBk::FreeLook() {
  if (m_image) m_image->Unload();
}

}  // namespace ProjBuild
