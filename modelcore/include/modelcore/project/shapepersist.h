// Project-file fields of the drawn shapes (line, rectangle, rounded rectangle,
// ellipse) and of the image widgets (static, register-selected, swipe).
#pragma once

#include <QString>

#include "modelcore/project/colorpersist.h"
#include "modelcore/project/drawobjpersist.h"
#include "modelcore/project/imagepersist.h"
#include "platform/velenum.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

// A line has no name or rectangle in the file, only "ID", "Locked" and its two
// end points; the other common fields stay in memory as they are.
class CDrawLinePersist : public CDrawObjPersist {
 public:
  // Attribute "Type", "ID", "Locked", "X1", "Y1", "X2", "Y2", "Color".
  void Save(CVelXmlNode& item) override;
  // An end point is taken only when both its coordinates are present.
  void Load(const CVelXmlNode& item) override;

  static QString TagX1() { return QStringLiteral("X1"); }
  static QString TagY1() { return QStringLiteral("Y1"); }
  static QString TagX2() { return QStringLiteral("X2"); }
  static QString TagY2() { return QStringLiteral("Y2"); }

  CColorPersist m_color;  // ARGB
  POINT m_pt1;
  POINT m_pt2;
};

// Rectangle, ellipse and rounded rectangle: filled or outlined, in one colour.
class CDrawFillShapePersist : public CDrawObjPersist {
 public:
  BOOL m_bFilled = FALSE;
  CColorPersist m_color;  // ARGB

 protected:
  // The common part, "Filled", "Color".
  void SaveShape(CVelXmlNode& item, const QString& type) const;
  void LoadShape(const CVelXmlNode& item);
};

class CDrawRectPersist : public CDrawFillShapePersist {
 public:
  void Save(CVelXmlNode& item) override { SaveShape(item, TagTypeRect()); }
  void Load(const CVelXmlNode& item) override { LoadShape(item); }
};

class CDrawEllipsePersist : public CDrawFillShapePersist {
 public:
  void Save(CVelXmlNode& item) override { SaveShape(item, TagTypeEllipse()); }
  void Load(const CVelXmlNode& item) override { LoadShape(item); }
};

class CDrawRoundRectPersist : public CDrawFillShapePersist {
 public:
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagRadius() { return QStringLiteral("Radius"); }

  LONG m_nRadius = 0;  // corner radius in pixels
};

class CDrawImageStcPersist : public CDrawObjPersist {
 public:
  // "File" only when an image is held.
  void Save(CVelXmlNode& item) override;
  // A record that the image plug-in refuses (or no plug-in) loads without image.
  void Load(const CVelXmlNode& item) override;

  static QString TagSrc() { return QStringLiteral("File"); }

  CImagePersist m_image;
};

// Shows the user image whose id is the register's value plus the base.
class CDrawImageDynPersist : public CDrawObjPersist {
 public:
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagSrc() { return QStringLiteral("Reg"); }
  static QString TagIDBase() { return QStringLiteral("IDBase"); }

  LONG m_nReg = -1;  // register address; -1 for none (not written)
  LONG m_nIDBase = 0;
};

// Changes its image by swiping.
class CDrawImageSwipePersist : public CDrawObjPersist {
 public:
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagSrc() { return QStringLiteral("Reg"); }
  static QString TagIDBase() { return QStringLiteral("IDBase"); }
  static QString TagSwipeDistance() { return QStringLiteral("Distance"); }
  static QString TagSwipeMode() { return QStringLiteral("SwipeMode"); }

  // 0 "NotSupported", 1 "Horz", 2 "Vert".
  static const VEL_INT_STR_PAIR m_swipemodes[3];

  LONG m_nReg = -1;  // register address; -1 for none (not written)
  LONG m_nIDBase = 0;
  LONG m_nDistance = 50;  // percent of the widget
  LONG m_nSwipeMode = 0;
};
