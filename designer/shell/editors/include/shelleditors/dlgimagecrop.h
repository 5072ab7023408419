// The crop dialog ("图像剪裁"): a picture at its natural size with a tracker of
// the widget's size that marks the part the widget shows. After OK the caller
// reads the rectangle: its top-left is the new crop origin, its size the chosen
// size. OK is disabled while no picture is shown (no image, a natural size
// outside 1..2048 or an empty start rectangle). Nothing is written into the
// image or the widget here. The position is kept under "Dialogs\ImageCrop".
#pragma once

#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/imagelib.h"
#include "uilib/wuxdlgbase.h"

class CDrawObj;
class CMyImageCropWnd;
class QPushButton;

class CDlgImageCrop : public CWuxDlgResize {
 public:
  // The widget's size; resizable while the widget is not locked.
  CDlgImageCrop(IProjImage* image, const CDrawObj& widget, QWidget* parent = nullptr);
  CDlgImageCrop(IProjImage* image, int width, int height, BOOL resizable, QWidget* parent = nullptr);

  // The start rectangle (the image's crop origin, or (0, 0), with the size), or
  // the tracker after OK.
  const RECT& GetRect() const { return m_rect; }
  CMyImageCropWnd* GetCropWnd() const { return m_crop; }

  void accept() override;

 private:
  CVelObjPtr<IProjImage> m_image;
  RECT m_rect;
  CMyImageCropWnd* m_crop;
  QPushButton* m_ok = nullptr;
};
