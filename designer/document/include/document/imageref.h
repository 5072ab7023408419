// A counted reference to one image of the project's image library: what
// widgets and pages keep their pictures in, and what the user-image property
// page works on. None of the operations records history; callers do.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/imagelib.h"
#include "platform/wintypes.h"

struct QMetaObject;

class CImageRef : public CVelObjPtr<IProjImage> {
 public:
  using CVelObjPtr<IProjImage>::CVelObjPtr;
  using CVelObjPtr<IProjImage>::operator=;

  // Widgets and page backgrounds: the held image takes the new file; an empty
  // reference receives a new file image.
  BOOL SetFile(const QString& file);
  // The held image's crop switch and origin; the project becomes modified.
  // FALSE for an empty reference or a refused value.
  BOOL SetCrop(BOOL on);
  BOOL SetCropPos(int x, int y);

  // User images: each announces EVT_IMAGE_CHANGED (2 file, 1 id, 4 output size)
  // and marks the project modified. ChangeId keeps both ids in 0..8191.
  BOOL ChangeFile(const QString& file);
  BOOL ChangeId(int id);
  BOOL ChangeOutputSize(int width, int height);
  // Shows (EVT_PROP_SHOW) or drops (EVT_PROP_HIDE) the user-image property page.
  void ShowProperties(BOOL show);
  // The class of the user-image property page, which that page registers.
  static void SetPropPageClass(const QMetaObject* pageClass);
};
