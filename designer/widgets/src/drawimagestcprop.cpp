/*
 * Runs the property page of the static image object, with one link for the picture and one for its
 * crop. Each handler asks a shell dialog for a value, passes it to the object and then refreshes
 * its rows through UpdateFromObject. Applying a crop also resizes the object to the cropped area,
 * so it touches crop state, origin and size in turn.
 */
#include "widgets/drawimagestcprop.h"

#include <memory>

#include "document/drawobjkinds.h"
#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "document/sudodrawobjrd.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "widgets/drawimagestc.h"

CDrawImageStcProp::CDrawImageStcProp() : m_image(new CPropCtrlLink), m_crop(new CPropCtrlLink) {
  if (const DrawObjKind* kind = FindDrawObjKind(DRAWOBJ_IMAGE_STC)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
  m_image->setObjectName(QStringLiteral("2051"));
  m_crop->setObjectName(QStringLiteral("2052"));
  m_image->SetLinkText(QString());
  m_crop->clear();
  AddRow(QStringLiteral("图像："), m_image);
  AddRow(QStringLiteral("剪裁："), m_crop);
  connect(m_image, &QLabel::linkActivated, this, [this] { OnImage(); });
  connect(m_crop, &QLabel::linkActivated, this, [this](const QString& link) { OnCrop(link); });
}

CDrawImageStc* CDrawImageStcProp::ImageObj() const { return static_cast<CDrawImageStc*>(GetObject()); }

void CDrawImageStcProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawImageStc*>(object);
  if (!obj) return;
  IProjImage* image = obj->GetImage();
  if (mask & IMAGESTC_CHANGED_IMAGE) m_image->SetLinkText(image ? image->GetFileName() : QString());
  // The crop belongs to the image, so a new image refreshes this row too.
  if (mask & (IMAGESTC_CHANGED_IMAGE | IMAGESTC_CHANGED_CROP | IMAGESTC_CHANGED_CROPPOS)) {
    if (obj->IsCropped()) {
      // IsCropped is true only when there is an image, so the pointer needs no check of its own
      // here.
      const POINT origin = image->GetCropOrigin();
      m_crop->SetPoint(origin.x, origin.y, TRUE);
    } else {
      m_crop->SetLinkText(QString());
    }
  }
}

void CDrawImageStcProp::OnImage() {
  CDrawImageStc* obj = ImageObj();
  if (!obj) return;
  QString path = obj->GetImagePath();
  if (ShellServicesOrDefault().ChooseImageFile(path) != IDOK) return;
  {
    sudo::SudoScope scope;
    obj->SetImage(path);
  }
  UpdateFromObject(obj, IMAGESTC_CHANGED_IMAGE);
}

void CDrawImageStcProp::OnCrop(const QString& linkId) {
  CDrawImageStc* obj = ImageObj();
  if (!obj || !obj->GetImage()) return;
  if (CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear) {
    obj->SetCrop(FALSE);
  } else {
    RECT crop{0, 0, 0, 0};
    // An empty rectangle (the editor showed no picture) changes nothing.
    if (ShellServicesOrDefault().RunImageCropDialog(obj->GetImage(), obj, crop) != IDOK || crop.left >= crop.right ||
        crop.top >= crop.bottom)
      return;
    // The crop must be on first, since SetCropPos refuses an uncropped image. A rectangle of {10,
    // 20, 110, 70} gives the origin 10, 20 and below it the size 100 by 50.
    obj->SetCrop(TRUE);
    obj->SetCropPos(crop.left, crop.top);
    // The size is a common property: one recorded step when it changed.
    sudo::SudoScope scope;
    const RECT old = obj->GetRect();
    // Built before SetSize so that it stands for the old size. If the size stays the same the
    // unique_ptr frees it; otherwise release passes it on to PushPair.
    auto before = std::make_unique<sudo::DrawObjRd>(obj, DRAWOBJ_CHANGED_SIZE);
    obj->SetSize(crop.right - crop.left, crop.bottom - crop.top);
    if (!(obj->GetRect() == old)) sudo::PushPair(before.release(), new sudo::DrawObjRd(obj, DRAWOBJ_CHANGED_SIZE));
  }
  // The crop bit alone redraws the origin as well; the size bit is for the common part of the
  // page.
  UpdateFromObject(obj, IMAGESTC_CHANGED_CROP | UINT{DRAWOBJ_CHANGED_SIZE});
}
