// Project-file fields of three small kinds of plain nodes: the register timer,
// the canvas and the QR code.
#pragma once

#include <QString>

#include "modelcore/project/colorpersist.h"
#include "modelcore/project/drawobjpersist.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class CDrawTimer1Persist : public CDrawObjPersist {
 public:
  // "Reg" (-1 included), "Interval", "Loop", "Wrap", "Value", "Disabled".
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagReg() { return QStringLiteral("Reg"); }
  static QString TagInterval() { return QStringLiteral("Interval"); }
  static QString TagLoop() { return QStringLiteral("Loop"); }
  static QString TagWrap() { return QStringLiteral("Wrap"); }
  static QString TagValue() { return QStringLiteral("Value"); }
  static QString TagDisabled() { return QStringLiteral("Disabled"); }

  LONG m_nReg = -1;
  UINT m_nInterval = 50;  // milliseconds
  LONG m_nLoop = -1;
  BOOL m_bWrap = TRUE;
  BOOL m_bDisabled = FALSE;
  QString m_strValue;
};

class CDrawCanvasPersist : public CDrawObjPersist {
 public:
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagAddr() { return QStringLiteral("Addr"); }

  UINT m_nAddr = 0;  // canvas address
};

// Shows the text of a register as a QR symbol.
class CDrawQRCodePersist : public CDrawObjPersist {
 public:
  // "Reg" (not -1), "ScaleFactor", "Version", "ErrLevel", "Margin", "Color" (not 0).
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagReg() { return QStringLiteral("Reg"); }
  static QString TagScaleFactor() { return QStringLiteral("ScaleFactor"); }
  static QString TagVersion() { return QStringLiteral("Version"); }
  static QString TagErrCorrectLevel() { return QStringLiteral("ErrLevel"); }
  static QString TagMargin() { return QStringLiteral("Margin"); }
  static QString TagColor() { return QStringLiteral("Color"); }

  LONG m_nReg = -1;
  LONG m_nScaleFactor = 1;
  LONG m_nVersion = 0;          // handed to the encoder; 0 the smallest that fits
  LONG m_nErrCorrectLevel = 0;  // 1 M, 2 Q, 3 H, any other L
  LONG m_nMargin = 10;
  CColorPersist m_color;  // ARGB
};
