// Progress bar (type 20, tag "Progress"): fills part of its rectangle in
// proportion to a numeric register's value between the register's minimum and
// maximum, in one of four directions, over a plain background, optionally with
// the value (or the percentage) as text centred or following the fill.
//
// Every setter is apply-only: it repaints, marks its bit and never records; the
// property page and the double-click record the pairs (sudo::DrawProgressRd).
#pragma once

#include <QString>

#include "document/drawobj.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "platform/wintypes.h"

// Change masks of the progress bar's properties.
enum : UINT {
  PROGRESS_CHANGED_REG = 64,
  PROGRESS_CHANGED_DIRECTION = 128,
  PROGRESS_CHANGED_FGMODE = 256,
  PROGRESS_CHANGED_FGCOLOR = 512,
  PROGRESS_CHANGED_BKMODE = 1024,
  PROGRESS_CHANGED_BKCOLOR = 2048,
  PROGRESS_CHANGED_TEXT = 4096,
  PROGRESS_CHANGED_PERCENTMODE = 8192,
  PROGRESS_CHANGED_SHOWPERCENT = 0x4000,
  PROGRESS_CHANGED_FONT = 0x8000,
  PROGRESS_CHANGED_TEXTCOLOR = 0x10000,
  PROGRESS_CHANGED_TEXTPOS = 0x20000,
  PROGRESS_CHANGED_PRECISION = 0x40000,
};

class CDrawProgress : public CDrawObj {
 public:
  // Fill directions.
  enum { kLeftToRight = 0, kRightToLeft = 1, kTopToBottom = 2, kBottomToTop = 3 };
  // Text positions.
  enum { kTextCenter = 0, kTextFollow = 1 };
  static constexpr UINT kRegTypes = 0x7F;  // S8 .. R32
  static constexpr int kMaxPrecision = 9;
  static constexpr ValueRange<int> kPrecisionRange{0, kMaxPrecision};

  CDrawProgress(int x, int y);
  ~CDrawProgress() override;

  // The fields as stored, the precision held to 0..9 (else 0).
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  void Draw(CDrawCtx& ctx) override;
  int GetRegisterText(QString& text) override;
  // Asked to act: the register manager picks the register; one history entry
  // when the binding changed. 1.
  BOOL Activate(BOOL start) override;

  void SetReg(int address);  // -1 unbinds
  void SetDirection(int direction);  // any value; unknown ones fill left to right
  void SetFgColor(DWORD argb);
  void SetBkMode(int mode);  // 0..2
  void SetBkColor(DWORD argb);
  void SetShowText(BOOL show);
  // These five only while the text is shown.
  void SetPercentMode(BOOL on);
  void SetShowPercent(BOOL on);
  void SetTextFont(int id);
  void SetTextColor(DWORD argb);
  void SetTextPos(int pos);
  void SetPrecision(int digits);  // 0..9

  CRegRef& GetRegRef() { return m_reg; }
  int GetRegAddress() const;
  int GetDirection() const { return m_nDirection; }
  int GetFgMode() const { return m_nFgMode; }
  DWORD GetFgColor() const { return m_crFg; }
  int GetBkMode() const { return m_nBkMode; }
  DWORD GetBkColor() const { return m_crBk; }
  BOOL GetShowText() const { return m_bText; }
  BOOL GetPercentMode() const { return m_bPercentMode; }
  BOOL GetShowPercent() const { return m_bShowPercent; }
  int GetTextFont() const { return m_nFont; }
  DWORD GetTextColor() const { return m_crText; }
  int GetTextPos() const { return m_nPos; }
  int GetPrecision() const { return m_nPrecision; }

  // The number as the bar writes it: `precision` decimals (clamped to 0..9),
  // and "%" after it when `percentSign`.
  static QString FormatNumber(double value, int precision, BOOL percentSign);

 private:
  void Changed(UINT mask);

  CRegOwner m_owner{this};
  CRegRef m_reg;
  int m_nDirection = kLeftToRight;
  int m_nFgMode = 1;
  DWORD m_crFg = 0xFFADD8E6;
  int m_nBkMode = 1;
  DWORD m_crBk = 0xFFD3D3D3;
  BOOL m_bText = FALSE;
  BOOL m_bPercentMode = FALSE;
  BOOL m_bShowPercent = FALSE;
  int m_nFont = -1;
  int m_nPrecision = 0;
  DWORD m_crText = 0;
  int m_nPos = kTextCenter;
};
