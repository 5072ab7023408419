/*
 * Lets the user choose the part of an image to crop by placing a tracker over the whole picture.
 * The starting rectangle is the image's crop origin plus the wanted size, and accept() replaces it
 * with the tracker's.
 */
#include "shelleditors/dlgimagecrop.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "document/drawobj.h"
#include "platform/dlgbuttons.h"
#include "shelleditors/myimagecropwnd.h"

// Takes the crop size from the widget's own rectangle; a locked widget gets a tracker of fixed
// size.
CDlgImageCrop::CDlgImageCrop(IProjImage* image, const CDrawObj& widget, QWidget* parent)
    : CDlgImageCrop(image, widget.GetRect().right - widget.GetRect().left,
                    widget.GetRect().bottom - widget.GetRect().top, !widget.IsLocked(), parent) {}

CDlgImageCrop::CDlgImageCrop(IProjImage* image, int width, int height, BOOL resizable, QWidget* parent)
    : CWuxDlgResize(parent), m_crop(new CMyImageCropWnd) {
  setWindowTitle(QStringLiteral("图像剪裁"));
  SetProfileSectionPath(QStringLiteral("ImageCrop"));
  m_image.Reset(image);
  const POINT origin = image ? image->GetCropOrigin() : POINT{};
  // Origin (3, 4) with a size of 80 by 40 gives (3, 4, 83, 44). Without an image the origin is (0,
  // 0).
  m_rect = {origin.x, origin.y, origin.x + width, origin.y + height};
  m_crop->setObjectName(QStringLiteral("5130"));
  m_crop->SetCanMove(TRUE);
  m_crop->SetCanResize(resizable);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_crop, 1);
  layout->addLayout(CreateOkCancelRow(this));
  m_ok = findChild<QPushButton*>(QStringLiteral("IDOK"));
  resize(640, 480);
  m_crop->SetPicture(image, m_rect);
  // Without a picture the tracker is empty and OK would hand back (0, 0, 0, 0).
  if (m_ok) m_ok->setEnabled(m_crop->HasPicture() && !IsRectEmpty(m_crop->GetTrackerRect()));
}

// Repeats the test made for the OK button, since accept() can also be called directly.
void CDlgImageCrop::accept() {
  if (!m_crop->HasPicture() || IsRectEmpty(m_crop->GetTrackerRect())) return;
  m_rect = m_crop->GetTrackerRect();
  CWuxDlgResize::accept();
}
