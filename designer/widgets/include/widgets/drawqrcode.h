// The QR code (type 31, tag "QRCode"): the text of a string register drawn as a
// QR symbol centred in the widget, dark modules in the widget's colour on a
// white square that includes the quiet zone.
#pragma once

#include "document/drawobj.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "modelcore/format/prjbin.h"
#include "modelcore/graphics/qrcode.h"

enum : UINT {
  QRCODE_CHANGED_REG = 64,
  QRCODE_CHANGED_SCALE = 128,
  QRCODE_CHANGED_VERSION = 256,
  QRCODE_CHANGED_LEVEL = 512,
  QRCODE_CHANGED_COLOR = 1024,
  QRCODE_CHANGED_MARGIN = 2048,
};

class CDrawQRCode : public CDrawObj {
 public:
  static constexpr UINT kRegTypes = 0x80;  // text registers
  static constexpr int kMaxScale = 10;
  static constexpr int kMaxVersion = 40;
  static constexpr ValueRange<int> kScaleRange{1, kMaxScale};
  static constexpr ValueRange<int> kVersionRange{0, kMaxVersion};
  static constexpr ValueRange<int> kMarginRange{0, static_cast<int>(kPrjMaxQRMargin)};

  CDrawQRCode(int x, int y);

  int GetRegisterText(QString& text) override;
  // The fields as stored; scale, version and margin held to their setters'
  // ranges (else the defaults).
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // "<二维码>" without a register; nothing for a text that gives no symbol.
  void Draw(CDrawCtx& ctx) override;

  // Each returns FALSE only when it refuses the value.
  BOOL SetReg(int address);        // -1: none
  BOOL SetScaleFactor(int scale);  // 1..10
  BOOL SetVersion(int version);    // 0..40
  BOOL SetErrLevel(int level);     // any value; 1 M, 2 Q, 3 H, else L
  BOOL SetColor(DWORD argb);
  BOOL SetMargin(int pixels);  // kMarginRange
  // Repaints and marks `mask` after a page changed the reference in place.
  void Changed(UINT mask);

  // The level letter the symbol is encoded with.
  static int LevelLetter(int level);

  CRegRef& Reg() { return m_reg; }
  int GetScaleFactor() const { return m_nScaleFactor; }
  int GetVersion() const { return m_nVersion; }
  int GetErrLevel() const { return m_nErrLevel; }
  int GetMargin() const { return m_nMargin; }
  DWORD GetColor() const { return m_crColor; }

 private:
  CRegOwner m_owner{this};  // before the reference, which holds it
  CRegRef m_reg;
  int m_nScaleFactor = 1;
  int m_nVersion = 0;
  int m_nErrLevel = 0;
  int m_nMargin = 10;
  DWORD m_crColor = 0xFF000000;
  CProjQRCode m_symbol;  // the last encoding
};
