// The image page of the look manager (Normal or Pressed): the state's
// background image file (5140, chosen with 5141), its cropping (check box 5142,
// whose caption carries the crop origin), the free crop (5144), detecting the
// origin from what lies under the button (5148), copying the crop origin (5145)
// or the whole page (5143) to the other state, and clearing the page (5146).
#pragma once

#include "shelleditors/dlgbtnmgrpage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgBtnMgrImage : public CDlgBtnMgrPage {
 public:
  CDlgBtnMgrImage(CDlgBtnMgr& owner, CProjBtnEffect& state, BOOL isNormal);

  void Refresh() override;
  // The check box's caption and the crop buttons follow the image's cropping.
  void UpdateCropInfo();

  // The handlers of the buttons.
  void OnChooseImage();
  void OnCropToggled();
  void OnClear();
  void OnCopyPage();
  void OnCopyCropOrigin();
  void OnDetectOrigin();
  void OnFreeCrop();

 private:
  // The image when it crops, else null.
  struct IProjImage* CroppingImage() const;
  CDlgBtnMgrImage* OtherImagePage() const;

  QLineEdit* m_path;
  QCheckBox* m_crop;
  QPushButton* m_free;
  QPushButton* m_detect;
  QPushButton* m_copyCrop;
  QPushButton* m_clear;
  QPushButton* m_copyPage;
};
