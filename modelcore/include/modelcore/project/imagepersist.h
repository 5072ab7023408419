// An image reference of the project XML: a counted reference to an image of the
// image plug-in, stored as the image's record under a tag of the owner.
#pragma once

#include <QString>

#include "modelcore/interfaces/imagelib.h"
#include "modelcore/core/objbase.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class CImagePersist {
 public:
  CImagePersist() = default;
  CImagePersist(const CImagePersist&) = default;
  ~CImagePersist() = default;

  // Each takes a reference on the new image before releasing the old one, so
  // assigning the image already held keeps it.
  CImagePersist& operator=(const CImagePersist& other);
  CImagePersist& operator=(IProjImage* image);
  CImagePersist& operator=(const CVelObjPtr<IProjImage>& image);

  operator CVelObjPtr<IProjImage>&() { return m_pImage; }
  IProjImage* GetImage() const { return m_pImage.get(); }

  BOOL IsOk() const { return m_pImage ? TRUE : FALSE; }

  // Nothing when no image is held; else an element `tag` holding the record.
  void Save(CVelXmlNode& parent, const QString& tag) const;
  // Without an image plug-in: FALSE and the held image stays. Else the held
  // image is dropped and the plug-in's image of `record` is held; FALSE (and no
  // image) when the plug-in refuses the record.
  BOOL Load(const CVelXmlNode& record);
  // As above on the child `tag`; FALSE and no change when there is no such child.
  BOOL Load(const CVelXmlNode& parent, const QString& tag);

 private:
  CVelObjPtr<IProjImage> m_pImage;
};
