// The image widgets: a fixed picture that forge renders into the image pack, a
// user image picked by a register's value, and the same with swiping.
#pragma once

#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/imagelib.h"
#include "pages/drawobj.h"
#include "pages/regref.h"

namespace ProjBuild {

class CDrawImageStc final : public CDrawObj {
 public:
  CDrawImageStc();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  // Renders the picture at the widget's size under the image's id, then the records.
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
  void FreeLook() override;
  BOOL IsDynamic() override { return FALSE; }

  IProjImage* GetImage() const { return m_image.get(); }

 private:
  CVelObjPtr<IProjImage> m_image;
};

// Register image and swipe image: the picture shown is the user image whose id
// is the register's value plus the id base.
class CDrawImageRegBase : public CDrawObj {
 public:
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics&, int, BOOL) override {}
  void FreeLook() override {}
  BOOL IsDynamic() override { return TRUE; }

  IProjReg* GetReg() const { return m_reg.Get(); }
  LONG GetIdBase() const { return m_nIdBase; }

 protected:
  using CDrawObj::CDrawObj;
  void BindReg(LONG addr);
  // The common checks, the register (`noRegMessage`) and the id base's range.
  BOOL CheckRegAndBase(UINT noRegMessage);
  // The register-driven reference: the id base in the mode word's upper bits,
  // the register address until the link pass.
  PRJ_IMAGE_REF RegImageRef() const;

  CRegRef m_reg{kRegMaskNumeric, GetRegOwner()};
  LONG m_nIdBase = 0;
};

class CDrawImageDyn final : public CDrawImageRegBase {
 public:
  CDrawImageDyn();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
};

class CDrawImageSwipe final : public CDrawImageRegBase {
 public:
  CDrawImageSwipe();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;

  LONG GetSwipeMode() const { return m_nSwipeMode; }
  LONG GetDistance() const { return m_nDistance; }

 private:
  LONG m_nSwipeMode = 0;
  LONG m_nDistance = 50;
};

}  // namespace ProjBuild
