/*
 * Edits the background image of one button state: its file, whether it is cropped and where the
 * crop starts, with commands to copy the image or the origin to the other state. The handlers
 * change the state or its image directly, bring the controls in line through Refresh or
 * UpdateCropInfo, and then report the change. The crop origin commands go through CroppingImage
 * and do nothing without an image that has cropping on. A handler that changes the other state
 * also updates that state's page, if it has been created.
 */
#include "shelleditors/dlgbtnmgrimage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "document/drawobj.h"
#include "document/pageobj.h"
#include "document/userimagelist.h"
#include "modelcore/project/projbutton.h"
#include "platform/strformat.h"
#include "platform/strtable.h"
#include "reporting.h"
#include "shellbase/designerstrings.h"
#include "shelleditors/dlgbtnmgr.h"
#include "shelleditors/dlgimagecrop.h"
#include "shelleditors/mybtnpreviewwnd.h"

namespace {

constexpr int kStaticImageType = 8;

QPushButton* Button(int id, const QString& text = QString()) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::number(id));
  return button;
}

// Edges may coincide, so a rectangle contains itself.
bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace

CDlgBtnMgrImage::CDlgBtnMgrImage(CDlgBtnMgr& owner, CProjBtnEffect& state, BOOL isNormal)
    : CDlgBtnMgrPage(owner, state, isNormal, 311, isNormal ? kStrBtnTabNormalImage : kStrBtnTabPressedImage),
      m_path(new QLineEdit),
      m_crop(new QCheckBox),
      m_free(Button(5144, QStringLiteral("自由设置(&U)..."))),
      m_detect(Button(5148, QStringLiteral("自动检测原点(&A)"))),
      m_copyCrop(Button(5145, LoadStr(isNormal ? kStrBtnCopyCropToPressed : kStrBtnCopyCropToNormal))),
      m_clear(Button(5146, QStringLiteral("清除本页内容"))),
      m_copyPage(Button(5143, LoadStr(isNormal ? kStrBtnCopyImageToPressed : kStrBtnCopyImageToNormal))) {
  m_path->setObjectName(QStringLiteral("5140"));
  m_path->setReadOnly(true);
  m_crop->setObjectName(QStringLiteral("5142"));
  QPushButton* choose = Button(5141, QStringLiteral("选择图像(&B)..."));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("图像文件：")), 0, 0);
  grid->addWidget(m_path, 0, 1, 1, 3);
  grid->addWidget(choose, 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("剪裁图像：")), 1, 0);
  grid->addWidget(m_crop, 1, 1, 1, 2);
  grid->addWidget(m_free, 1, 3);
  grid->addWidget(m_detect, 1, 4);
  grid->addWidget(m_copyCrop, 2, 1, 1, 2);
  grid->addWidget(m_copyPage, 2, 3);
  grid->addWidget(m_clear, 2, 4);
  grid->setColumnStretch(2, 1);
  connect(choose, &QPushButton::clicked, this, &CDlgBtnMgrImage::OnChooseImage);
  connect(m_crop, &QCheckBox::clicked, this, &CDlgBtnMgrImage::OnCropToggled);
  connect(m_clear, &QPushButton::clicked, this, &CDlgBtnMgrImage::OnClear);
  connect(m_copyPage, &QPushButton::clicked, this, &CDlgBtnMgrImage::OnCopyPage);
  connect(m_copyCrop, &QPushButton::clicked, this, &CDlgBtnMgrImage::OnCopyCropOrigin);
  connect(m_detect, &QPushButton::clicked, this, &CDlgBtnMgrImage::OnDetectOrigin);
  connect(m_free, &QPushButton::clicked, this, &CDlgBtnMgrImage::OnFreeCrop);
  Refresh();
}

void CDlgBtnMgrImage::Refresh() {
  IProjImage* image = m_state.GetBkImage().get();
  m_path->setText(image ? image->GetFilePath() : QString());
  m_crop->setEnabled(image != nullptr);
  // setChecked does not emit clicked, the signal OnCropToggled is connected to, so filling the box
  // from the state does not write back or mark the dialog modified.
  m_crop->setChecked(image && image->GetCropEnabled());
  m_clear->setEnabled(image != nullptr);
  m_copyPage->setEnabled(image != nullptr);
  UpdateCropInfo();
}

// The check box's caption doubles as the display of the crop origin. It is empty when there is no
// image or cropping is off, and the three origin buttons are then disabled.
void CDlgBtnMgrImage::UpdateCropInfo() {
  IProjImage* image = CroppingImage();
  if (image) {
    const POINT origin = image->GetCropOrigin();
    m_crop->setText(FormatV(LoadStr(kStrBtnCropOrigin), int(origin.x), int(origin.y)));
  } else {
    m_crop->setText(QString());
  }
  for (QPushButton* button : {m_free, m_detect, m_copyCrop}) button->setEnabled(image != nullptr);
}

IProjImage* CDlgBtnMgrImage::CroppingImage() const {
  IProjImage* image = m_state.GetBkImage().get();
  return image && image->GetCropEnabled() ? image : nullptr;
}

// Null until the other image tab has been opened. The cast holds because CreatePage builds a
// CDlgBtnMgrImage for both of these indexes.
CDlgBtnMgrImage* CDlgBtnMgrImage::OtherImagePage() const {
  return static_cast<CDlgBtnMgrImage*>(OtherPage(CDlgBtnMgr::kNormalImage, CDlgBtnMgr::kPressedImage));
}

void CDlgBtnMgrImage::OnChooseImage() {
  CAppData* data = theApp.m_pAppData;
  QString path;
  if (!data || !data->m_fileMgr.ChooseFile(path, QString(), QString(), this)) return;
  // An existing image object takes the new file, so only the path field needs an update. A first
  // image goes through Refresh, because the controls that were disabled without one must be
  // enabled too. If either way fails, the handler leaves without reporting a change.
  if (IProjImage* image = m_state.GetBkImage().get()) {
    if (!image->SetFile(path)) return;
    m_path->setText(image->GetFilePath());
  } else {
    CVelObjPtr<IProjImage> created;
    if (!CreateFileImage(m_owner.GetProject(), path, &created)) return;
    m_state.SetBkImage(created.get());
    Refresh();
  }
  Changed();
}

void CDlgBtnMgrImage::OnCropToggled() {
  IProjImage* image = m_state.GetBkImage().get();
  if (image) {
    image->SetCropEnabled(m_crop->isChecked() ? TRUE : FALSE);
    Changed();
  }
  UpdateCropInfo();
}

void CDlgBtnMgrImage::OnClear() {
  if (!m_state.GetBkImage()) return;
  // Any answer but OK leaves the image in place.
  if (ReportMessage(MB_OKCANCEL | MB_ICONQUESTION, kStrBtnQueryClearImage) != IDOK) return;
  m_state.SetBkImage(nullptr);
  Refresh();
  Changed();
}

void CDlgBtnMgrImage::OnCopyPage() {
  if (!m_state.GetBkImage()) return;
  // The copy goes from this state to the other one, whose page then has to reread its controls. A
  // page not yet created needs nothing, since its constructor reads the state.
  m_state.CloneBkImage(OtherState());
  if (CDlgBtnMgrImage* other = OtherImagePage()) other->Refresh();
  Changed();
}

void CDlgBtnMgrImage::OnCopyCropOrigin() {
  IProjImage* image = CroppingImage();
  IProjImage* other = OtherState().GetBkImage().get();
  // Both images must have cropping on: the origin is not copied to an image that is missing or
  // shown uncropped.
  if (!image || !other || !other->GetCropEnabled()) return;
  const POINT origin = image->GetCropOrigin();
  if (other->GetCropOrigin() == origin) return;
  other->SetCropOrigin(origin.x, origin.y);
  if (CDlgBtnMgrImage* page = OtherImagePage()) page->UpdateCropInfo();
  // The preview shows this state, which did not change.
  m_owner.SetModified();
}

// Sets the crop origin to the button's offset within what lies behind it, so that the cropped
// picture lines up with that background. The page's background image is the fallback when no
// static image holds the button, and without either the origin is (0, 0).
void CDlgBtnMgrImage::OnDetectOrigin() {
  IProjImage* image = CroppingImage();
  const CDrawObj& widget = m_owner.GetWidget();
  const CPageObj* page = widget.GetOwner();
  if (!image || !page) return;
  const RECT& button = widget.GetRect();
  // Widgets after the button in the list lie below it; the first static image
  // that holds the whole button gives the origin.
  POINT origin = page->GetBackgroundImage() ? POINT{button.left, button.top} : POINT{};
  const std::vector<CDrawObj*>& objs = page->GetObjs();
  const auto self = std::find(objs.begin(), objs.end(), &widget);
  // A widget missing from the list gives an empty loop; stepping one past end() would be invalid.
  for (auto it = self == objs.end() ? objs.end() : self + 1; it != objs.end(); ++it) {
    if ((*it)->GetType() == kStaticImageType && Contains((*it)->GetRect(), button)) {
      // A button at (120, 80) on a static image at (100, 50) gets the origin (20, 30); on the page
      // background alone it would be (120, 80).
      origin = {button.left - (*it)->GetRect().left, button.top - (*it)->GetRect().top};
      break;
    }
  }
  // An origin that is already right leaves the dialog unmodified.
  if (image->GetCropOrigin() == origin) return;
  image->SetCropOrigin(origin.x, origin.y);
  UpdateCropInfo();
  Changed();
}

// Lets the user place the crop rectangle on the picture. The dialog starts with the tracker's size
// and may change it only if the preview allows resizing, so a locked widget keeps its size.
void CDlgBtnMgrImage::OnFreeCrop() {
  IProjImage* image = CroppingImage();
  if (!image) return;
  CMyBtnPreviewWnd* preview = m_owner.GetPreview();
  const SIZE size = m_owner.GetTrackerSize();
  CDlgImageCrop dialog(image, size.cx, size.cy, preview->CanResize(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const RECT& r = dialog.GetRect();
  bool changed = false;
  // The result is split: its position belongs to the image, its size to the preview's tracker.
  // From a 100 by 30 tracker, the result {20, 10, 140, 40} sets the origin to (20, 10) and asks
  // for a tracker of 120 by 30.
  if (image->GetCropOrigin() != POINT{r.left, r.top}) {
    image->SetCropOrigin(r.left, r.top);
    changed = true;
  }
  if (r.right - r.left != size.cx || r.bottom - r.top != size.cy) {
    preview->ResizeTracker(r.right - r.left, r.bottom - r.top);
    changed = true;
  }
  if (!changed) return;
  UpdateCropInfo();
  Changed();
}
