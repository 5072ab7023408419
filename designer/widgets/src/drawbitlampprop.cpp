/*
 * Shows a lamp's register, images and crops as link rows and turns clicks on them into edits. The
 * on and off images share their handlers, and kLinks supplies the ids and change flags for the
 * chosen side. Handlers open a SudoScope, change the lamp and mostly end in Refresh, which leads
 * back through UpdateFromObject to ShowImage and ShowCrop.
 */
#include "widgets/drawbitlampprop.h"

#include "document/drawobjkinds.h"
#include "document/shellservices.h"
#include "widgets/drawbitlamp.h"

namespace {

// The ids and masks of the On (0) and Off (1) image links.
struct ImageLinks {
  int image, crop;
  UINT imageMask, cropMask, cropPosMask;
};
// The two ids in each row must match those passed to AddLinkRow in the constructor, since Link
// finds a row by its id.
constexpr ImageLinks kLinks[2] = {
    {2531, 2532, LAMP_CHANGED_ON, LAMP_CHANGED_ON_CROP, LAMP_CHANGED_ON_CROPPOS},
    {2533, 2534, LAMP_CHANGED_OFF, LAMP_CHANGED_OFF_CROP, LAMP_CHANGED_OFF_CROPPOS},
};

}  // namespace

// A look id of 0 makes the base class leave out the look row, so OnLook, which casts to
// CDrawButtonBase, is not connected for a lamp.
CDrawBitLampProp::CDrawBitLampProp() : CDrawButtonBaseProp(DRAWOBJ_BIT_LAMP, 0) {
  CPropCtrlLink* reg = AddLinkRow(2530, QStringLiteral("寄存器："));
  CPropCtrlLink* onImage = AddLinkRow(2531, QStringLiteral("亮灯图像："));
  CPropCtrlLink* onCrop = AddLinkRow(2532, QStringLiteral("剪裁图像："));
  CPropCtrlLink* offImage = AddLinkRow(2533, QStringLiteral("熄灯图像："));
  CPropCtrlLink* offCrop = AddLinkRow(2534, QStringLiteral("剪裁图像："));
  CPropCtrlLink* bits = AddLinkRow(2535, QStringLiteral("更多设置："));
  // Removes what AddLinkRow put into the crop links, so these rows start blank until ShowCrop
  // fills them.
  onCrop->clear();
  offCrop->clear();
  // The activated link is dropped and a fixed "Link" is passed on, so each click on this row asks
  // for the same action.
  connect(reg, &QLabel::linkActivated, this, [this] {
    if (CDrawBitLamp* lamp = Lamp())
      RegLinkAction<sudo::DrawBitLampRd>(lamp, lamp->GetReg(), LAMP_CHANGED_REG, QStringLiteral("Link"), false);
  });
  connect(onImage, &QLabel::linkActivated, this, [this](const QString& link) { OnImage(true, link); });
  connect(offImage, &QLabel::linkActivated, this, [this](const QString& link) { OnImage(false, link); });
  connect(onCrop, &QLabel::linkActivated, this, [this](const QString& link) { OnCrop(true, link); });
  connect(offCrop, &QLabel::linkActivated, this, [this](const QString& link) { OnCrop(false, link); });
  connect(bits, &QLabel::linkActivated, this, [this] {
    CDrawBitLamp* lamp = Lamp();
    if (!lamp) return;
    sudo::SudoScope scope;
    // UpdateFromObject has no branch for this row, so no Refresh is needed after the edit.
    lamp->EditBits();
  });
}

CDrawBitLamp* CDrawBitLampProp::Lamp() const { return static_cast<CDrawBitLamp*>(GetObject()); }

void CDrawBitLampProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* lamp = static_cast<CDrawBitLamp*>(object);
  if (!lamp) return;
  if (mask & LAMP_CHANGED_REG) Link(2530)->SetRegister(&lamp->GetReg(), FALSE);
  for (int set = 0; set < 2; ++set) {
    if (mask & kLinks[set].imageMask) ShowImage(set == 0);
    // Either crop flag redraws the row, because its text depends on both the enabled state and the
    // origin.
    if (mask & (kLinks[set].cropMask | kLinks[set].cropPosMask)) ShowCrop(set == 0);
  }
}

void CDrawBitLampProp::ShowImage(bool on) {
  // Lamp() is used without a null check, so the page must already have its object when this runs.
  IProjImage* image = on ? Lamp()->GetOnImage() : Lamp()->GetOffImage();
  Link(kLinks[on ? 0 : 1].image)->SetClearableText(image ? image->GetFileName() : QString());
}

void CDrawBitLampProp::ShowCrop(bool on) {
  IProjImage* image = on ? Lamp()->GetOnImage() : Lamp()->GetOffImage();
  CPropCtrlLink* link = Link(kLinks[on ? 0 : 1].crop);
  if (image && image->GetCropEnabled()) {
    const POINT origin = image->GetCropOrigin();
    link->SetPoint(origin.x, origin.y, TRUE);
  } else {
    link->SetLinkText(QString());
  }
}

void CDrawBitLampProp::OnImage(bool on, const QString& link) {
  CDrawBitLamp* lamp = Lamp();
  if (!lamp) return;
  sudo::SudoScope scope;
  QString path;
  // For a clear action the path stays empty, which SetImage takes as a request to drop the image.
  // Otherwise the dialog starts from the current file and writes the choice back into path.
  if (CPropCtrlLink::GetAction(link) != CPropCtrlLink::kActionClear) {
    IProjImage* image = on ? lamp->GetOnImage() : lamp->GetOffImage();
    path = image ? image->GetFilePath() : QString();
    if (ShellServicesOrDefault().ChooseImageFile(path) != IDOK) return;
  }
  on ? lamp->SetOnImage(path) : lamp->SetOffImage(path);
  // The crop row is refreshed as well, because ShowCrop reads its state from the image that was
  // just replaced.
  Refresh(kLinks[on ? 0 : 1].imageMask | kLinks[on ? 0 : 1].cropMask);
}

void CDrawBitLampProp::OnCrop(bool on, const QString& link) {
  CDrawBitLamp* lamp = Lamp();
  IProjImage* image = !lamp ? nullptr : on ? lamp->GetOnImage() : lamp->GetOffImage();
  if (!image) return;
  const ImageLinks& ids = kLinks[on ? 0 : 1];
  sudo::SudoScope scope;
  if (CPropCtrlLink::GetAction(link) == CPropCtrlLink::kActionClear) {
    // Switching the crop off is not recorded.
    on ? lamp->SetOnImageCrop(FALSE) : lamp->SetOffImageCrop(FALSE);
  } else {
    RECT crop{0, 0, 0, 0};
    // An empty rectangle counts as a cancel, for example left = right = 10.
    if (ShellServicesOrDefault().RunImageCropDialog(image, lamp, crop) != IDOK || crop.left >= crop.right ||
        crop.top >= crop.bottom)
      return;
    // The crop setters don't record, so the pair is made here. With the crop flag, a record holds
    // enabled state, origin and size together, and this one must be read before the first setter
    // runs.
    auto before = std::make_unique<sudo::DrawBitLampRd>(lamp, ids.cropMask);
    if (on) {
      lamp->SetOnImageCrop(TRUE);
      lamp->SetOnImageCropPos(crop.left, crop.top);
    } else {
      lamp->SetOffImageCrop(TRUE);
      lamp->SetOffImageCropPos(crop.left, crop.top);
    }
    // The widget takes the size of the cropped area: (10, 20, 110, 70) gives origin (10, 20) and
    // size 100 x 50. This precedes the second record so that the record contains the new size.
    lamp->SetSize(crop.right - crop.left, crop.bottom - crop.top);
    sudo::PushPair(before.release(), new sudo::DrawBitLampRd(lamp, ids.cropMask));
  }
  Refresh(ids.cropMask | DRAWOBJ_CHANGED_SIZE);
}
