// Project-file fields of the kinds that show or set a register's value
// graphically: gauge pointer, progress bar, bar graph, slider and bit lamp.
#pragma once

#include <QString>

#include "modelcore/project/colorpersist.h"
#include "modelcore/project/drawobjpersist.h"
#include "modelcore/project/imagepersist.h"
#include "platform/velenum.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class CDrawPointerPersist : public CDrawObjPersist {
 public:
  // "Reg", the geometry, "Step", "MinAngle", "MaxAngle", then "PointerImage"
  // when an image is held.
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagReg() { return QStringLiteral("Reg"); }
  static QString TagPointerImage() { return QStringLiteral("PointerImage"); }
  static QString TagPointerWidth() { return QStringLiteral("PointerWidth"); }
  static QString TagPointerHeight() { return QStringLiteral("PointerHeight"); }
  static QString TagPointerLocationX() { return QStringLiteral("PointerLocationX"); }
  static QString TagPointerLocationY() { return QStringLiteral("PointerLocationY"); }
  static QString TagPointerRotationX() { return QStringLiteral("PointerRotationX"); }
  static QString TagPointerRotationY() { return QStringLiteral("PointerRotationY"); }
  static QString TagStep() { return QStringLiteral("Step"); }
  static QString TagMinAngle() { return QStringLiteral("MinAngle"); }
  static QString TagMaxAngle() { return QStringLiteral("MaxAngle"); }

  LONG m_nReg = -1;
  CImagePersist m_pointerImage;
  LONG m_nPointerWidth = 0;
  LONG m_nPointerHeight = 0;
  LONG m_nPointerLocationX = -1;
  LONG m_nPointerLocationY = -1;
  LONG m_nPointerRotationX = -1;  // rotation point
  LONG m_nPointerRotationY = -1;
  float m_fStep = 10.0f;
  float m_fMinAngle = 0.0f;
  float m_fMaxAngle = 180.0f;
};

class CDrawProgressPersist : public CDrawObjPersist {
 public:
  // "Reg", "Direction", "FgMode", "FgColor", "BkMode", "BkColor", then the
  // element "Text" when the value is shown as text.
  void Save(CVelXmlNode& item) override;
  // A mode other than 1 reads as 0 and its colour is not read; the text is
  // shown exactly when the element "Text" exists.
  void Load(const CVelXmlNode& item) override;

  static QString TagReg() { return QStringLiteral("Reg"); }
  static QString TagDirection() { return QStringLiteral("Direction"); }
  static QString TagFgMode() { return QStringLiteral("FgMode"); }
  static QString TagFgColor() { return QStringLiteral("FgColor"); }
  static QString TagBkMode() { return QStringLiteral("BkMode"); }
  static QString TagBkColor() { return QStringLiteral("BkColor"); }
  static QString TagText() { return QStringLiteral("Text"); }
  static QString TagTextPercentMode() { return QStringLiteral("PercentMode"); }
  static QString TagTextShowPercent() { return QStringLiteral("ShowPercent"); }
  static QString TagTextFont() { return QStringLiteral("Font"); }
  static QString TagTextPrecision() { return QStringLiteral("Precision"); }
  static QString TagTextColor() { return QStringLiteral("Color"); }
  static QString TagTextPos() { return QStringLiteral("Pos"); }

  // 0 "Center", 1 "Follow".
  static const VEL_INT_STR_PAIR m_textpositions[2];

  LONG m_nReg = -1;
  LONG m_nDirection = 0;  // m_directions
  LONG m_nFgMode = 1;     // 1 colour, 0 none
  CColorPersist m_crFg;
  LONG m_nBkMode = 1;  // 1 colour, 0 none
  CColorPersist m_crBk;
  BOOL m_bShowText = FALSE;
  BOOL m_bTextPercentMode = FALSE;
  BOOL m_bTextShowPercent = FALSE;
  LONG m_nTextFont = -1;
  LONG m_nTextPrecision = 0;  // decimal places
  CColorPersist m_crText;
  LONG m_nTextPos = 0;  // m_textpositions
};

// A bar whose start, end and colour come from three registers.
class CDrawBarPersist : public CDrawObjPersist {
 public:
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagHorz() { return QStringLiteral("Horz"); }
  static QString TagBkMode() { return QStringLiteral("BkMode"); }
  static QString TagBkColor() { return QStringLiteral("BkColor"); }
  static QString TagRegFillPos1() { return QStringLiteral("FillPos1"); }
  static QString TagRegFillPos2() { return QStringLiteral("FillPos2"); }
  static QString TagRegFillColor() { return QStringLiteral("FillColor"); }

  BOOL m_bHorz = TRUE;
  LONG m_nBkMode = 1;  // 1 colour, 0 none
  CColorPersist m_crBk;
  LONG m_nRegFillPos1 = -1;
  LONG m_nRegFillPos2 = -1;
  LONG m_nRegFillColor = -1;
};

class CDrawSliderPersist : public CDrawObjPersist {
 public:
  // "Horz", "Touch", "Notification", "RegPos" (not -1), "Steps", the elements
  // "Bk" and "Ticks", and "Thumb" when a thumb image is held.
  void Save(CVelXmlNode& item) override;
  // Without "Bk" the background mode is 0; without "Ticks" the ticks are off
  // (their fields reset); without "Thumb" the thumb fields stay. A tick
  // distance of 0 or less becomes 1.
  void Load(const CVelXmlNode& item) override;

  static QString TagHorz() { return QStringLiteral("Horz"); }
  static QString TagTouchCtrl() { return QStringLiteral("Touch"); }
  static QString TagNotification() { return QStringLiteral("Notification"); }
  static QString TagRegPos() { return QStringLiteral("RegPos"); }
  static QString TagSteps() { return QStringLiteral("Steps"); }
  static QString TagBk() { return QStringLiteral("Bk"); }
  static QString TagBkMode() { return QStringLiteral("Mode"); }
  static QString TagBkColor() { return QStringLiteral("Color"); }
  static QString TagBkImage() { return QStringLiteral("Image"); }
  static QString TagTicks() { return QStringLiteral("Ticks"); }
  static QString TagTickType() { return QStringLiteral("Type"); }
  static QString TagTickDistance() { return QStringLiteral("Distance"); }
  static QString TagTickColor() { return QStringLiteral("Color"); }
  static QString TagTickNum() { return QStringLiteral("ShowNum"); }
  static QString TagTickFont() { return QStringLiteral("Font"); }
  static QString TagThumb() { return QStringLiteral("Thumb"); }
  static QString TagThumbImage() { return QStringLiteral("Image"); }
  static QString TagThumbPosX() { return QStringLiteral("x"); }
  static QString TagThumbPosY() { return QStringLiteral("y"); }
  static QString TagThumbWidth() { return QStringLiteral("Width"); }
  static QString TagThumbHeight() { return QStringLiteral("Height"); }

  // 0 "disabled", 1 "lt", 2 "rb", 3 "both".
  static const VEL_INT_STR_PAIR m_ticktypes[4];
  // 0 "dragmove", 1 "dragover".
  static const VEL_INT_STR_PAIR m_notification[2];
  // 0 "thumb", -1 "disabled".
  static const VEL_INT_STR_PAIR m_touchctrl[2];

  // Background modes.
  enum { kBkNone = 0, kBkColor = 1, kBkImage = 2 };

  BOOL m_bHorz = TRUE;
  LONG m_nTouchCtrl = 0;
  LONG m_nNotification = 0;
  LONG m_nRegPos = -1;
  LONG m_nSteps = 0;
  LONG m_nBkMode = kBkColor;
  CColorPersist m_crBk{0xFF0000FF};
  CImagePersist m_bkImage;
  LONG m_nTickType = 0;
  LONG m_nTickDistance = 1;
  CColorPersist m_crTick;
  BOOL m_bTickShowNum = FALSE;
  LONG m_nTickFont = -1;
  CImagePersist m_thumbImage;
  LONG m_nThumbX = 0;
  LONG m_nThumbY = 0;
  LONG m_nThumbWidth = 24;
  LONG m_nThumbHeight = 24;
};

// Lit when the register's masked bits are set.
class CDrawBitLampPersist : public CDrawObjPersist {
 public:
  // "Reg", "On", "Off" (each when an image is held), "BitMask", "AllBits".
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagReg() { return QStringLiteral("Reg"); }
  static QString TagImageOn() { return QStringLiteral("On"); }
  static QString TagImageOff() { return QStringLiteral("Off"); }
  static QString TagBitMask() { return QStringLiteral("BitMask"); }
  static QString TagAllBits() { return QStringLiteral("AllBits"); }

  LONG m_nReg = -1;
  CImagePersist m_imageOn;
  CImagePersist m_imageOff;
  UINT m_nBitMask = 0;
  BOOL m_bAllBits = FALSE;  // lit only when all mask bits are set, else when any is
};
