// Static image (type 8, tag "Image"): one picture taken from a file, whole or
// cropped, held as a counted image of the project's image library. The crop
// switch, its origin and the display size belong to the image.
#pragma once

#include <QString>

#include "document/drawobj.h"
#include "document/imageref.h"
#include "platform/wintypes.h"

enum : UINT {
  IMAGESTC_CHANGED_IMAGE = 64,
  IMAGESTC_CHANGED_CROP = 128,
  IMAGESTC_CHANGED_CROPPOS = 256,
};

class CDrawImageStc : public CDrawObj {
 public:
  CDrawImageStc(int x, int y);
  ~CDrawImageStc() override;

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // The image (its crop part 1:1 while cropping, else the whole picture into
  // the rectangle); "<静态图像，请选择图像>" without one.
  void Draw(CDrawCtx& ctx) override;
  // The double-click chooses a file for SetImage.
  BOOL Activate(BOOL start) override;
  // Pages not shown keep no decoded pictures.
  void DetachView() override;

  // Self-recording. The held image takes the file (or a new image is made); an
  // empty path drops the image (not recorded). A file that cannot be read
  // changes nothing: FALSE.
  BOOL SetImage(const QString& path);
  // Apply-only, only while cropping and for a new origin.
  BOOL SetCropPos(int x, int y);
  // Apply-only: the held image's crop switch.
  BOOL SetCrop(BOOL on);

  IProjImage* GetImage() const { return m_image.get(); }
  // The held image's full path; empty without one.
  QString GetImagePath() const;
  BOOL IsCropped() const;

 private:
  void Changed(UINT mask);

  CImageRef m_image;
};
