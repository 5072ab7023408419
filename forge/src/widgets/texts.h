// The text widgets: static text, register text with input, the input box and
// limits text of an on-screen keyboard, and scrolling text. They share font,
// alignment, margins, gaps, colours and background, compiled into the 28-byte
// PRJ_TEXT_HEAD that begins each of their detail records.
#pragma once

#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/font.h"
#include "modelcore/interfaces/imagelib.h"
#include "pages/drawobj.h"
#include "pages/regref.h"

class CDrawTextBasePersist;

namespace ProjBuild {

class CDrawTextBase : public CDrawObj {
 public:
  void FreeLook() override;
  BOOL IsDynamic() override { return TRUE; }

  IProjFont* GetFont() const { return m_font.get(); }
  LONG GetAlign() const { return m_nAlign; }

 protected:
  using CDrawObj::CDrawObj;

  // Id, name, rectangle and the text fields; looks the font up among the
  // build's checked fonts.
  void LoadBase(const CDrawTextBasePersist& persist);
  // The common checks and those of the text fields, in order; `ended` is set
  // when a background fault ended the check.
  BOOL CheckBase(bool& ended);
  // Bytes 0 to 27 of the detail record; an image background renders its
  // pictures.
  void FillTextHead(PRJ_TEXT_HEAD& head);
  // The text inside the margins with the gaps; a font whose glyphs cannot be
  // loaded ends the build (5144).
  void DrawText(CRenderGraphics& g, const RECT& rect, DWORD color, const QString& text, int length);
  // The background (colour or image) into the rectangle.
  void DrawBackground(CRenderGraphics& g);
  // The background image of the state, when there is one.
  void DrawBkImage(CRenderGraphics& g);
  // Links the detail record and the register-driven pictures; its main-data offset.
  UINT LinkText(CMainPack& pack);

  BOOL m_bActive = FALSE;  // the active colours and background are compiled
  int m_nState = 0;        // 1 while the active background picture is rendered
  LONG m_nFont = -1;
  LONG m_nAlign = 9;
  LONG m_nBkMode = 0;
  LONG m_nMarginH = 0;
  LONG m_nMarginV = 0;
  LONG m_nLineGap = 0;
  LONG m_nCharGap = 0;
  DWORD m_crText = 0;
  DWORD m_crTextActive = 0;
  DWORD m_crBk = 0;
  DWORD m_crBkActive = 0;
  CVelObjPtr<IProjImage> m_bkImage;
  CVelObjPtr<IProjImage> m_bkImageActive;
  CVelObjPtr<IProjFont> m_font;
};

class CDrawTextStc final : public CDrawTextBase {
 public:
  CDrawTextStc();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  // The background, and the text when drawn beneath another widget.
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
  // Its look never changes: widgets above it may show it in their pictures.
  BOOL IsDynamic() override { return FALSE; }

 private:
  QString m_strText;
};

class CDrawTextDyn final : public CDrawTextBase {
 public:
  CDrawTextDyn();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;

  LONG GetPrecision() const { return m_nPrecision; }

 private:
  // By the register's type: the default precision of numbers, 5201 for a type
  // that shows no text, 5202 for a precision outside 0..24.
  BOOL CheckPrecision();

  CRegRef m_reg{kRegMaskAny, GetRegOwner()};
  LONG m_nPrecision = -1;
  LONG m_nKeyboard = -1;
  BOOL m_bPassword = FALSE;
  BOOL m_bAppend = FALSE;
};

// The input box (role 1) and the limits text (role 2) of a keyboard.
class CDrawKeyboardText : public CDrawTextBase {
 public:
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override { LinkText(pack); }
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;

 protected:
  CDrawKeyboardText(int typeCode, uint16_t role) : CDrawTextBase(typeCode), m_role(role) {}

 private:
  uint16_t m_role;
};

class CDrawKeyboardInput final : public CDrawKeyboardText {
 public:
  CDrawKeyboardInput();
  void Load(const CVelXmlNode& item) override;
};

class CDrawKeyboardLimits final : public CDrawKeyboardText {
 public:
  CDrawKeyboardLimits();
  void Load(const CVelXmlNode& item) override;
};

class CDrawTextScrolling final : public CDrawTextBase {
 public:
  CDrawTextScrolling();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
  void FreeLook() override {}

 private:
  CRegRef m_text{kRegMaskStr, GetRegOwner()};
  CRegRef m_distance{kRegMaskNumeric, GetRegOwner()};
  LONG m_nInterval = 160;
  LONG m_nDirection = 0;
};

}  // namespace ProjBuild
