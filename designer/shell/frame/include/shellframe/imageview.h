// The client area's view of one user image: the image drawn at its display
// size, centred when it is smaller than the view and scrolled when larger. It
// follows the image events: opening another image shows it, removing the shown
// one or closing the project lets go of it, and a change redraws it decoded
// again at its new size.
#pragma once

#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/imagelib.h"
#include "platform/wintypes.h"
#include "uilib/myview.h"

class CImageView : public CMyView {
 public:
  explicit CImageView(QWidget* parent = nullptr);
  ~CImageView() override;

  // Shows the image (one reference is held), its property page and the view.
  void ShowImage(IProjImage* image);
  // Lets go of the shown image and leaves the client area without this view.
  void ClearImage();
  // Decodes the shown image again and takes its size anew.
  void RefreshImage();
  // Hides the window, lets go of the image and frees the back buffer.
  void HideView() override;

  IProjImage* GetImage() const { return m_pImage; }
  QSize GetImageSize() const { return {m_nWidth, m_nHeight}; }
  // Where the image's top-left corner is drawn in the drawing.
  QPoint GetImageOrigin() const;

 protected:
  void OnDraw(QPainter& painter, const QRect& clip) override;

 private:
  static long OnEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2);
  // Drops the image's decoded picture and property page and releases it.
  void LetGo();
  void TakeSize();

  bool m_bRegistered = false;
  IProjImage* m_pImage = nullptr;
  CProjDIB m_dib;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nPixelFormat = 0;
};
