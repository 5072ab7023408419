// The picture view of the crop dialog: a tracker canvas that shows a picture at
// its natural size and, in the header, the tracker's position and size (string
// 1600).
#pragma once

#include "modelcore/graphics/dib.h"
#include "shelleditors/mytrackerwnd.h"

struct IProjImage;

class CMyImageCropWnd : public CMyTrackerWnd {
 public:
  explicit CMyImageCropWnd(QWidget* parent = nullptr);

  // Drops the old picture. Without an image, or for a natural size outside
  // 1..2048, nothing more (the window stays blank); else draws the image into a
  // picture of its natural size and shows it with the tracker.
  void SetPicture(IProjImage* image, const RECT& tracker);
  bool HasPicture() const { return m_picture.GetWidth() > 0; }
  const CProjDIB& GetPicture() const { return m_picture; }

 protected:
  void OnDraw(QPainter& painter, const QRect& clip) override;

 private:
  CProjDIB m_picture;
};
