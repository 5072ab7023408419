// Three widgets without a look of their own: the register timer, the canvas the
// module draws into, and the QR code of a text register.
#pragma once

#include <QString>

#include "pages/drawobj.h"
#include "pages/regref.h"

namespace ProjBuild {

// Changes a register by a fixed value every interval; invisible on the screen.
class CDrawTimer1 final : public CDrawObj {
 public:
  CDrawTimer1();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics&, int, BOOL) override {}
  void FreeLook() override {}
  BOOL IsDynamic() override { return FALSE; }
  // It has no place on the screen.
  BOOL MayLieOutside() override { return TRUE; }
  BOOL MayBeEmpty() override { return TRUE; }
  BOOL MayExceedSize() override { return TRUE; }

  uint8_t GetValueType() const { return m_valueType; }
  uint32_t GetValueBits() const { return m_valueBits; }

 private:
  // The value text as a typed number; FALSE when it is none.
  BOOL ParseValue();

  CRegRef m_reg{kRegMaskNumeric, GetRegOwner()};
  UINT m_nInterval = 50;
  LONG m_nLoop = -1;
  BOOL m_bWrap = TRUE;
  BOOL m_bDisabled = FALSE;
  QString m_strValue;
  uint8_t m_valueType = 0;
  uint32_t m_valueBits = 0;
};

class CDrawCanvas final : public CDrawObj {
 public:
  CDrawCanvas();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override { LinkDetail(pack); }
  void DrawLook(CRenderGraphics&, int, BOOL) override {}
  void FreeLook() override {}
  BOOL IsDynamic() override { return FALSE; }

 private:
  UINT m_nAddr = 0;
};

class CDrawQRCode final : public CDrawObj {
 public:
  CDrawQRCode();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics&, int, BOOL) override {}
  void FreeLook() override {}
  BOOL IsDynamic() override { return TRUE; }

 private:
  CRegRef m_reg{kRegMaskStr, GetRegOwner()};
  LONG m_nScale = 1;
  LONG m_nVersion = 0;
  LONG m_nLevel = 0;
  LONG m_nMargin = 10;
  DWORD m_crColor = 0;
};

}  // namespace ProjBuild
