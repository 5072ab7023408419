#include "pages/drawpagebk.h"

#include "modelcore/graphics/dib.h"
#include "pages/pageobj.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgImageNotCompiled = 4020;  // "本版本编译器尚不能编译页面背景图像。"

}  // namespace

CDrawPageBk::CDrawPageBk(CPageObj* owner, DWORD color, IProjImage* image)
    : CDrawObj(0), m_mode(image ? eImage : eColor), m_color(color), m_image(image) {
  m_pOwner = owner;
  if (owner) m_rect = owner->GetPageRect();
}

BOOL CDrawPageBk::Check() {
  if (m_mode == eColor) return m_color != 0 ? TRUE : FALSE;
  // The picture of an image background is made by the image compiler, which
  // this build does not have yet: refuse rather than point at a missing picture.
  m_pOwner->ReportId(kMsgImageNotCompiled);
  return FALSE;
}

void CDrawPageBk::Emit(CMainPack& pack) {
  if (m_mode == eColor) {
    const PRJ_RECT detail{CProjSpecific::ToPRJ_COLOR(m_color), 1, 0};
    EmitCtrl(pack, PRJ_CTRL_RECT, EmitDetail(pack, detail));
  } else {
    const PRJ_IMAGE_REF detail{1, 0, 0, static_cast<uint16_t>(m_image->GetId())};
    EmitCtrl(pack, PRJ_CTRL_IMAGE, EmitDetail(pack, detail));
  }
}

void CDrawPageBk::Link(CMainPack& pack) { LinkDetail(pack); }

void CDrawPageBk::DrawLook(CRenderGraphics& g, int, BOOL) {
  if (m_mode == eImage) {
    m_image->Draw(g, &m_rect);
  } else if (g.graph) {
    g.graph->FillRect(m_color, &m_rect);
  }
}

void CDrawPageBk::FreeLook() {
  if (m_image) m_image->Unload();
}

}  // namespace ProjBuild
