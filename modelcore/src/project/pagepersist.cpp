/*
 * Saves and loads the properties of a page, all kept in one child element: its IDs, name, locale,
 * background and the show and hide actions.
 */
#include "modelcore/project/pagepersist.h"

#include "modelcore/text/locales.h"

CPagePersist::CPagePersist() : m_lcid(kProjDefaultLcid) {}

CPagePersist::EError CPagePersist::Save(CVelXmlNode& page) const {
  CheckNode(page);
  CVelXmlNode prop = page.AppendElement(TagProp());
  CheckNode(prop);
  prop.WriteInt(TagID(), m_nID);
  prop.WriteInt(TagDefItemID(), m_nDefItem);
  prop.WriteStr(TagName(), m_strName);
  prop.WriteULongH(TagLCID(), m_lcid);

  // An image wins over a colour; a page with neither has no "Bk".
  if (m_bkImage.IsOk() || m_crBk.IsOk()) {
    CVelXmlNode bk = prop.AppendElement(TagBk());
    CheckNode(bk);
    if (m_bkImage.IsOk()) {
      m_bkImage.Save(bk, TagBkImage());
    } else {
      m_crBk.Save(bk, TagBkColor());
    }
  }
  m_onShow.Save(prop, TagOnShow());
  m_onHide.Save(prop, TagOnHide());
  return eOK;
}

CPagePersist::EError CPagePersist::Load(const CVelXmlNode& page) {
  CheckNode(page);
  const CVelXmlNode prop = page.FindChild(TagProp());
  // Only this element and the page ID are required, each with its own error code; the results of
  // the other reads are ignored. Nothing has been changed yet when eNoProp is returned.
  if (prop.IsNull()) return eNoProp;
  if (!prop.ReadInt(TagID(), m_nID)) return eNoID;
  prop.ReadInt(TagDefItemID(), m_nDefItem);
  m_strName.clear();
  prop.ReadStr(TagName(), m_strName);
  prop.ReadULongH(TagLCID(), m_lcid);

  const CVelXmlNode bk = prop.FindChild(TagBk());
  if (!bk.IsNull()) {
    const CVelXmlNode image = bk.FindChild(TagBkImage());
    // Mirrors the preference in Save: once an image record exists the colour is not looked at,
    // even if the image fails to load.
    if (!image.IsNull()) {
      m_bkImage.Load(image);
    } else {
      const CVelXmlNode color = bk.FindChild(TagBkColor());
      if (!color.IsNull()) m_crBk.Load(color);
    }
  }
  m_onShow.Load(prop, TagOnShow());
  m_onHide.Load(prop, TagOnHide());
  return eOK;
}
