// A page's background as the page's bottom-most control: a colour, emitted like
// a filled rectangle, or an image, emitted like a static image.
#pragma once

#include "modelcore/interfaces/imagelib.h"
#include "modelcore/core/objbase.h"
#include "pages/drawobj.h"

namespace ProjBuild {

class CDrawPageBk final : public CDrawObj {
 public:
  enum EMode { eColor, eImage };

  // The background of `owner`, covering the whole page. An image (one reference
  // taken) wins over the colour.
  CDrawPageBk(CPageObj* owner, DWORD color, IProjImage* image);

  // Built from its page, not from an element.
  void Load(const CVelXmlNode&) override {}
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
  void FreeLook() override;
  BOOL IsDynamic() override { return FALSE; }

  // The control id the page check gives it.
  void SetCtrlId(int id) { m_nCtrlId = id; }

  EMode GetMode() const { return m_mode; }
  DWORD GetColor() const { return m_color; }
  IProjImage* GetImage() const { return m_image.get(); }

 private:
  EMode m_mode;
  DWORD m_color;
  CVelObjPtr<IProjImage> m_image;
};

}  // namespace ProjBuild
