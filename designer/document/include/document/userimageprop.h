// The property page of a user image ("属性-用户图像"): id 1021, file 1022, the
// natural size 1023/1024 and the output size 1025/1026. The bound object is the
// image's IProjImage. Edits go through CImageRef and are not recorded. The page
// lets go of its image when the image is being removed or the project closes,
// and then shows nothing.
#pragma once

#include "document/proppage.h"
#include "platform/wintypes.h"

class CPropCtrlEdit;
class CPropCtrlLink;
class QGridLayout;
struct IProjImage;

class CUserImageProp : public CPropPage {
  Q_OBJECT

 public:
  CUserImageProp();
  ~CUserImageProp() override;

  // Mask 1 the id, 2 the file name, 8 the natural size, 4 the output size;
  // nothing for null.
  void UpdateFromObject(void* object, UINT mask) override;

  // The designer-event callback (image removing, project closed).
  static long OnProjEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR p2);

 private:
  IProjImage* Image() const { return static_cast<IProjImage*>(GetObject()); }
  void AddRow(const QString& label, QWidget* control);
  void OnId();
  void OnFile();
  void OnOutputSize(bool width);
  // Unbinds the image and empties the controls.
  void Release();

  QGridLayout* m_grid;
  CPropCtrlEdit* m_id;
  CPropCtrlLink* m_file;
  CPropCtrlEdit* m_width;
  CPropCtrlEdit* m_height;
  CPropCtrlEdit* m_outWidth;
  CPropCtrlEdit* m_outHeight;
  bool m_registered = false;
};
