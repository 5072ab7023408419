/*
 * Writes the project header, settings and grid to an XML document and reads them back. Both
 * directions drop the old m_root first and set it again once the project element is there. Save
 * throws if the document cannot take that element, while later problems come back as an error
 * code. Load corrects a rotation or JPEG quality that is not allowed instead of failing.
 */
#include "modelcore/project/projpersist.h"

#include <algorithm>

#include "modelcore/project/colorpersist.h"
#include "platform/exceptions.h"

// Load falls back to the last entry, so the list must not be empty and its end is the default
// quality.
CProjPersist::CProjPersist() : m_jpegQualities{60, 65, 70, 75, 80, 85, 90, 95, 100} {}

CProjPersist::EError CProjPersist::Save(CVelXmlDoc& doc) {
  m_root = CVelXmlNode();
  // A document has one element at its top: one that already has it cannot take
  // the project.
  CVelXmlNode docNode = doc.AsNode();
  CVelXmlNode root;
  // The test for an existing root comes first, so a document that has one is left unchanged.
  if (!doc.Root().IsNull() || FAILED(docNode.CreateElement(TagProject(), root)) || FAILED(docNode.AppendChild(root))) {
    throw CInvalidArgException();
  }
  m_root = root;

  m_root.WriteAttrStr(TagDevice(), m_strTarget);
  m_root.WriteAttrUInt(TagVerMajor(), m_nVerMajor);
  m_root.WriteAttrUInt(TagVerMinor(), m_nVerMinor);

  CVelXmlNode settings;
  if (FAILED(m_root.CreateElement(TagSettings(), settings)) || FAILED(m_root.AppendChild(settings))) {
    return eCreateSettings;
  }
  settings.WriteInt(TagRotation(), m_nRotation);
  settings.WriteStr(TagName(), m_strName);
  settings.WriteInt(TagStartupPage(), m_nStartupPage);
  settings.WriteInt(TagJpegQuality(), m_nJpegQuality);
  settings.WriteInt(TagJpegMinLength(), m_nJpegMinLength);

  CVelXmlNode grid;
  // The grid is optional: if its element cannot be made, Save still returns eOK.
  if (SUCCEEDED(settings.CreateElement(TagGrid(), grid)) && SUCCEEDED(settings.AppendChild(grid))) {
    CColorPersist(m_crGrid).Save(grid, TagGridColor());
    grid.WriteLong(TagGridWidth(), m_nGridWidth);
    grid.WriteLong(TagGridHeight(), m_nGridHeight);
  }
  return eOK;
}

CProjPersist::EError CProjPersist::Load(const CVelXmlDoc& doc) {
  m_root = CVelXmlNode();
  CVelXmlNode root = doc.AsNode().FindChild(TagProject());
  if (root.IsNull()) return eNotProject;
  m_root = root;

  // Cleared so that nothing of an earlier project remains when the attribute is absent.
  m_strTarget.clear();
  m_root.ReadAttrStr(TagDevice(), m_strTarget);
  m_root.ReadAttrUInt(TagVerMajor(), m_nVerMajor);
  m_root.ReadAttrUInt(TagVerMinor(), m_nVerMinor);

  const CVelXmlNode settings = m_root.FindChild(TagSettings());
  if (settings.IsNull()) return eNotProject;

  settings.ReadInt(TagRotation(), m_nRotation);
  // Only quarter turns are kept; 45 becomes 0.
  if (m_nRotation != 0 && m_nRotation != 90 && m_nRotation != 180 && m_nRotation != 270) m_nRotation = 0;
  m_strName.clear();
  settings.ReadStr(TagName(), m_strName);
  settings.ReadInt(TagStartupPage(), m_nStartupPage);

  m_nJpegMinLength = kDefaultJpegMinLength;
  settings.ReadInt(TagJpegQuality(), m_nJpegQuality);
  settings.ReadInt(TagJpegMinLength(), m_nJpegMinLength);
  // A quality outside the list, such as 72, becomes 100.
  if (std::find(m_jpegQualities.begin(), m_jpegQualities.end(), m_nJpegQuality) == m_jpegQualities.end()) {
    m_nJpegQuality = m_jpegQualities.back();
  }

  const CVelXmlNode grid = settings.FindChild(TagGrid());
  // Without a grid element the present grid values stay.
  if (!grid.IsNull()) {
    grid.ReadULongH(TagGridColor(), m_crGrid);
    grid.ReadLong(TagGridWidth(), m_nGridWidth);
    grid.ReadLong(TagGridHeight(), m_nGridHeight);
  }
  return eOK;
}
