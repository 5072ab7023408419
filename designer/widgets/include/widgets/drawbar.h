// The bar graph (type 25, tag "Bar"): one band inside the widget whose two ends
// (pixel offsets from the left or top edge) and RGB565 colour come from three
// registers, so the host moves and recolours it at run time.
#pragma once

#include "document/drawobj.h"
#include "document/regowner.h"
#include "document/regref.h"

enum : UINT {
  BAR_CHANGED_HORZ = 64,
  BAR_CHANGED_BKMODE = 128,
  BAR_CHANGED_BKCOLOR = 256,
  BAR_CHANGED_FILLPOS1 = 512,
  BAR_CHANGED_FILLPOS2 = 1024,
  BAR_CHANGED_FILLCOLOR = 2048,
};

class CDrawBar : public CDrawObj {
 public:
  // Number registers of every type but text and bytes.
  static constexpr UINT kRegTypes = 0x7F;
  static constexpr int kBkTransparent = 0;
  static constexpr int kBkColor = 1;

  CDrawBar(int x, int y);

  // FillColor, FillPos1 and FillPos2, "(?)" for an unbound one.
  int GetRegisterText(QString& text) override;
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // The background (or the dashed frame when transparent), then the band; the
  // placeholder while a register is missing or unreadable.
  void Draw(CDrawCtx& ctx) override;

  void SetHorz(BOOL horz);
  // 0 or 1 only.
  void SetBkMode(int mode);
  void SetBkColor(DWORD argb);
  // Rebind by address (-1: none).
  void SetFillPos1Reg(int address);
  void SetFillPos2Reg(int address);
  void SetFillColorReg(int address);
  // Repaints and marks `mask` after a page changed a reference in place.
  void Changed(UINT mask);

  BOOL GetHorz() const { return m_bHorz; }
  int GetBkMode() const { return m_nBkMode; }
  DWORD GetBkColor() const { return m_crBk; }
  CRegRef& FillPos1() { return m_fillPos1; }
  CRegRef& FillPos2() { return m_fillPos2; }
  CRegRef& FillColor() { return m_fillColor; }

 private:
  void SetReg(CRegRef& ref, int address, UINT mask);
  // The band's rectangle inside the widget; FALSE while a register is missing.
  BOOL GetBand(RECT* band, DWORD* color);

  BOOL m_bHorz = FALSE;
  int m_nBkMode = kBkColor;
  DWORD m_crBk = 0xFFD3D3D3;
  CRegOwner m_owner{this};  // before the references, which hold it
  CRegRef m_fillPos1;
  CRegRef m_fillPos2;
  CRegRef m_fillColor;
};
