// The fields every widget element of the project XML starts with, the widget
// kinds' type tags, and the creation of a kind's persistence class by its tag.
#pragma once

#include <QString>
#include <memory>

#include "modelcore/project/persistbase.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class CDrawObjPersist : public CPersistBase {
 public:
  CDrawObjPersist() = default;
  CDrawObjPersist(const CDrawObjPersist&) = default;
  CDrawObjPersist& operator=(const CDrawObjPersist&) = default;
  virtual ~CDrawObjPersist() = default;

  // Attribute "Type", then "Locked", "Name", "ID", "X", "Y", "Width", "Height".
  void SaveObj(CVelXmlNode& item, const QString& type) const;
  // The common fields; "Type" is not read (the reader chose the kind by it). A
  // missing coordinate counts as 0, a missing name as empty.
  void LoadObj(const CVelXmlNode& item);

  // The kind's whole "Item" element: the common part and the kind's fields.
  virtual void Save(CVelXmlNode& item) = 0;
  virtual void Load(const CVelXmlNode& item) = 0;

  // The persistence class of the kind tagged `type` (exact match); null for a tag
  // that has no kind.
  static std::unique_ptr<CDrawObjPersist> CreateByTag(const QString& type);
  using Creator = std::unique_ptr<CDrawObjPersist> (*)();
  // Makes `create` the creator of the kind tagged `type`; each kind registers
  // itself once, from a static initializer of its own file. False for an empty
  // tag, a null creator or a tag that already has one.
  static bool RegisterKind(const QString& type, Creator create);

  static QString TagType() { return QStringLiteral("Type"); }
  static QString TagID() { return QStringLiteral("ID"); }
  static QString TagName() { return QStringLiteral("Name"); }
  static QString TagLocked() { return QStringLiteral("Locked"); }
  static QString TagX() { return QStringLiteral("X"); }
  static QString TagY() { return QStringLiteral("Y"); }
  static QString TagWidth() { return QStringLiteral("Width"); }
  static QString TagHeight() { return QStringLiteral("Height"); }
  static QString TagFilled() { return QStringLiteral("Filled"); }
  static QString TagColor() { return QStringLiteral("Color"); }

  static QString TagTypeKeyboardInput() { return QStringLiteral("KbInput"); }
  static QString TagTypeKeyboardLimits() { return QStringLiteral("KbLimits"); }
  static QString TagTypeLine() { return QStringLiteral("Line"); }
  static QString TagTypeRect() { return QStringLiteral("Rect"); }
  static QString TagTypeRoundRect() { return QStringLiteral("RoundRect"); }
  static QString TagTypeEllipse() { return QStringLiteral("Ellipse"); }
  static QString TagTypeImageStc() { return QStringLiteral("Image"); }
  static QString TagTypeImageDyn() { return QStringLiteral("ImageDyn"); }
  static QString TagTypeImageSwipe() { return QStringLiteral("ImageSwipe"); }
  static QString TagTypeTextStc() { return QStringLiteral("Text"); }
  static QString TagTypeTextDyn() { return QStringLiteral("Input"); }
  static QString TagTypeClock() { return QStringLiteral("Clock"); }
  static QString TagTypeTextScrolling() { return QStringLiteral("TextScrolling"); }
  static QString TagTypeKeyButton() { return QStringLiteral("KeyBtn"); }
  static QString TagTypeLinkButton() { return QStringLiteral("LinkBtn"); }
  static QString TagTypeCheckButton() { return QStringLiteral("CheckBtn"); }
  static QString TagTypeSpinButton() { return QStringLiteral("SpinBtn"); }
  static QString TagTypeAssignButton() { return QStringLiteral("AssignBtn"); }
  static QString TagTypeInchingButton() { return QStringLiteral("InchingBtn"); }
  static QString TagTypeBitButton() { return QStringLiteral("BitButton"); }
  static QString TagTypeMenuButton() { return QStringLiteral("MenuBtn"); }
  static QString TagTypeMenuItem() { return QStringLiteral("MenuItem"); }
  static QString TagTypePointer() { return QStringLiteral("Pointer"); }
  static QString TagTypeProgress() { return QStringLiteral("Progress"); }
  static QString TagTypeBar() { return QStringLiteral("Bar"); }
  static QString TagTypeSlider() { return QStringLiteral("Slider"); }
  static QString TagTypeBitLamp() { return QStringLiteral("BitLamp"); }
  static QString TagTypeTrendChart() { return QStringLiteral("TrendChart"); }
  static QString TagTypeTimer1() { return QStringLiteral("Timer1"); }
  static QString TagTypeCanvas() { return QStringLiteral("Canvas"); }
  static QString TagTypeQRCode() { return QStringLiteral("QRCode"); }
  // Type names without a widget kind.
  static QString TagTypeTouchSense() { return QStringLiteral("Touch"); }
  static QString TagTypeAnimation() { return QStringLiteral("Animation"); }

  LONG m_nID = -1;
  RECT m_rect;  // page pixels
  BOOL m_bLocked = FALSE;
  QString m_strName;
};
