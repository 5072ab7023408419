/*
 * Holds a reference to a project image and moves it to and from XML, with the image writing its
 * own record and the shared image library reading it.
 */
#include "modelcore/project/imagepersist.h"

#include "modelcore/project/persistbase.h"

CImagePersist& CImagePersist::operator=(const CImagePersist& other) {
  m_pImage.Reset(other.m_pImage.get());
  return *this;
}

CImagePersist& CImagePersist::operator=(IProjImage* image) {
  m_pImage.Reset(image);
  return *this;
}

CImagePersist& CImagePersist::operator=(const CVelObjPtr<IProjImage>& image) {
  m_pImage.Reset(image.get());
  return *this;
}

void CImagePersist::Save(CVelXmlNode& parent, const QString& tag) const {
  CPersistBase::CheckNode(parent);
  if (!m_pImage) return;
  CVelXmlNode record;
  if (FAILED(parent.CreateElement(tag, record))) return;
  // The record is filled while still detached and joins the parent afterwards.
  m_pImage->Save(record);
  parent.AppendChild(record);
}

BOOL CImagePersist::Load(const CVelXmlNode& record) {
  CPersistBase::CheckNode(record);
  IProjImageLib* lib = CPersistBase::GetImageLib();
  if (!lib) return FALSE;
  // &m_pImage drops the held image and hands out the slot for the new one.
  if (FAILED(lib->LoadImage(record, &m_pImage))) {
    // The earlier image is already gone at this point, so a failed load ends with none.
    m_pImage.Reset();
    return FALSE;
  }
  return IsOk();
}

BOOL CImagePersist::Load(const CVelXmlNode& parent, const QString& tag) {
  CPersistBase::CheckNode(parent);
  const CVelXmlNode record = parent.FindChild(tag);
  // Returns before the held image is touched, so a missing record keeps it.
  if (record.IsNull() || !CPersistBase::GetImageLib()) return FALSE;
  return Load(record);
}
