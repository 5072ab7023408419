// Project-file fields of the widgets that draw text with a bitmap font: static
// text, register text with input ("Input"), the input box and range hint of an
// on-screen keyboard, the clock and the scrolling text.
#pragma once

#include <QString>

#include "modelcore/project/colorpersist.h"
#include "modelcore/project/drawobjpersist.h"
#include "modelcore/project/imagepersist.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

// Font, alignment, margins, gaps, colours and background. The active-state
// fields (the look with the input focus) are written and read only when
// m_bActive is set, which only the "Input" kind does.
class CDrawTextBasePersist : public CDrawObjPersist {
 public:
  // "Font", "MarginH", "MarginV", "LineGap", "CharGap", "Align", "BkMode",
  // "Color", "ColorActive", then "BkColor", "BkColorActive" for a colour
  // background or "BkImage", "BkImageActive" for an image background.
  void SaveBase(CVelXmlNode& item) const;
  // The same order; only the background nodes of the mode read are read.
  void LoadBase(const CVelXmlNode& item);

  static QString TagFont() { return QStringLiteral("Font"); }
  static QString TagAlign() { return QStringLiteral("Align"); }
  static QString TagBkMode() { return QStringLiteral("BkMode"); }
  static QString TagMarginH() { return QStringLiteral("MarginH"); }
  static QString TagMarginV() { return QStringLiteral("MarginV"); }
  static QString TagLineGap() { return QStringLiteral("LineGap"); }
  static QString TagCharGap() { return QStringLiteral("CharGap"); }
  static QString TagColor() { return QStringLiteral("Color"); }
  static QString TagColorActive() { return QStringLiteral("ColorActive"); }
  static QString TagBkColor() { return QStringLiteral("BkColor"); }
  static QString TagBkColorActive() { return QStringLiteral("BkColorActive"); }
  static QString TagBkImage() { return QStringLiteral("BkImage"); }
  static QString TagBkImageActive() { return QStringLiteral("BkImageActive"); }
  static QString TagText() { return QStringLiteral("Text"); }

  // Background modes, as in m_fillmodes.
  enum { kBkTrans = 0, kBkColor = 1, kBkImage = 2 };

  BOOL m_bActive = FALSE;  // not persisted
  LONG m_nFont = -1;       // font id; -1 for none
  LONG m_nAlign = 9;       // m_textaligns
  LONG m_nBkMode = kBkTrans;
  LONG m_nMarginH = 0;  // pixels
  LONG m_nMarginV = 0;
  LONG m_nLineGap = 0;
  LONG m_nCharGap = 0;
  CColorPersist m_crText;  // ARGB
  CColorPersist m_crTextActive;
  CColorPersist m_crBk;
  CColorPersist m_crBkActive;
  CImagePersist m_bkImage;
  CImagePersist m_bkImageActive;
};

// The kinds that are the base plus one text.
class CDrawTextLabelPersist : public CDrawTextBasePersist {
 public:
  QString m_strText;

 protected:
  // The common part, the base, "Text".
  void SaveLabel(CVelXmlNode& item, const QString& type) const;
  void LoadLabel(const CVelXmlNode& item);
};

class CDrawTextStcPersist : public CDrawTextLabelPersist {
 public:
  void Save(CVelXmlNode& item) override { SaveLabel(item, TagTypeTextStc()); }
  void Load(const CVelXmlNode& item) override { LoadLabel(item); }
};

class CDrawKeyboardInputPersist : public CDrawTextLabelPersist {
 public:
  void Save(CVelXmlNode& item) override { SaveLabel(item, TagTypeKeyboardInput()); }
  void Load(const CVelXmlNode& item) override { LoadLabel(item); }
};

class CDrawKeyboardLimitsPersist : public CDrawTextLabelPersist {
 public:
  void Save(CVelXmlNode& item) override { SaveLabel(item, TagTypeKeyboardLimits()); }
  void Load(const CVelXmlNode& item) override { LoadLabel(item); }
};

// The text is the time-format picture that the compiler expands.
class CDrawClockPersist : public CDrawTextLabelPersist {
 public:
  void Save(CVelXmlNode& item) override { SaveLabel(item, TagTypeClock()); }
  void Load(const CVelXmlNode& item) override { LoadLabel(item); }
};

// Register text with input ("Input"); it has the active look.
class CDrawTextDynPersist : public CDrawTextBasePersist {
 public:
  // The base, then "Reg", "Keyboard", "Precision", "Password", "KbAppendMode",
  // -1 included.
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagReg() { return QStringLiteral("Reg"); }
  static QString TagKeyboard() { return QStringLiteral("Keyboard"); }
  static QString TagPrecision() { return QStringLiteral("Precision"); }
  static QString TagShowAsPassword() { return QStringLiteral("Password"); }
  static QString TagKeyboardAppendMode() { return QStringLiteral("KbAppendMode"); }

  LONG m_nReg = -1;
  LONG m_nPrecision = -1;
  LONG m_nKeyboard = -1;  // id of the on-screen keyboard
  BOOL m_bShowAsPassword = FALSE;
  BOOL m_bKeyboardAppendMode = FALSE;
};

class CDrawTextScrollingPersist : public CDrawTextBasePersist {
 public:
  // The base, then "RegText", "RegDistance", "Interval", "Direction".
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagRegText() { return QStringLiteral("RegText"); }
  static QString TagRegDistance() { return QStringLiteral("RegDistance"); }
  static QString TagInterval() { return QStringLiteral("Interval"); }
  static QString TagDirection() { return QStringLiteral("Direction"); }

  LONG m_nRegText = -1;
  LONG m_nRegDistance = -1;
  LONG m_nInterval = 160;
  LONG m_nDirection = 0;  // m_directions
};
