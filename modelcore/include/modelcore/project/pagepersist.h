// The "Prop" element of a page, keyboard or menu element of the project file:
// the page's id, default widget, name, locale, background and the bytes sent on
// showing and hiding it. The "Items" element after it belongs to the caller.
#pragma once

#include <QString>

#include "modelcore/project/bindata.h"
#include "modelcore/project/colorpersist.h"
#include "modelcore/project/imagepersist.h"
#include "modelcore/project/persistbase.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class CPagePersist : public CPersistBase {
 public:
  enum EError {
    eOK = 0,
    eNoProp = 1,  // no "Prop" element
    eNoID = 2,    // "Prop" has no readable "ID"
  };

  CPagePersist();
  CPagePersist(const CPagePersist&) = default;
  CPagePersist& operator=(const CPagePersist&) = default;
  ~CPagePersist() = default;

  // Appends "Prop" to the page element.
  EError Save(CVelXmlNode& page) const;
  // Reads "Prop" of the page element.
  EError Load(const CVelXmlNode& page);

  static QString TagProp() { return QStringLiteral("Prop"); }
  static QString TagID() { return QStringLiteral("ID"); }
  static QString TagDefItemID() { return QStringLiteral("DefaultItem"); }
  static QString TagName() { return QStringLiteral("Name"); }
  static QString TagLCID() { return QStringLiteral("LCID"); }
  static QString TagBk() { return QStringLiteral("Bk"); }
  static QString TagBkColor() { return QStringLiteral("Color"); }
  static QString TagBkImage() { return QStringLiteral("Image"); }
  static QString TagOnShow() { return QStringLiteral("OnShow"); }
  static QString TagOnHide() { return QStringLiteral("OnHide"); }
  static QString TagItems() { return QStringLiteral("Items"); }
  static QString TagItem() { return QStringLiteral("Item"); }

  LONG m_nID = -1;
  LONG m_nDefItem = -1;  // id of a widget of the page; -1 for none
  LCID m_lcid;           // the code page of the page's texts on the module
  QString m_strName;
  CColorPersist m_crBk;  // 0: no background colour
  CImagePersist m_bkImage;
  CBinData m_onShow;
  CBinData m_onHide;
};
