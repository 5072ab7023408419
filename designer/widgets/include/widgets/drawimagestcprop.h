// The static image's page: the image link 2051 (a chosen file goes to
// SetImage, which records itself) and the crop link 2052 (the crop editor
// switches cropping on, takes the chosen part's origin and resizes the widget
// to it; Clear switches cropping off). Crop changes are not recorded; the size
// change is, as a common property.
#pragma once

#include "document/drawobjprop.h"
#include "platform/wintypes.h"

class CDrawImageStc;
class CPropCtrlLink;

class CDrawImageStcProp : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawImageStcProp();

  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CDrawImageStc* ImageObj() const;
  void OnImage();
  void OnCrop(const QString& linkId);

  CPropCtrlLink* m_image;
  CPropCtrlLink* m_crop;
};
