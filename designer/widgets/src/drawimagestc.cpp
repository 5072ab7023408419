/*
 * Implements an object that shows one fixed image, optionally cropped, and draws a hint when it
 * has none. The image comes from the file through Load, or from a chosen path through Activate and
 * SetImage. SetImage, SetCrop and SetCropPos return FALSE without notifying when they apply
 * nothing, and otherwise announce the change through Changed.
 */
#include "widgets/drawimagestc.h"

#include <memory>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "document/shellservices.h"
#include "document/sudopagerd.h"
#include "modelcore/project/shapepersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawimagestcprop.h"
#include "widgets/sudodrawimagestcrd.h"
#include "widgets/widgetkinds.h"

CDrawImageStc::CDrawImageStc(int x, int y) {
  m_nType = DRAWOBJ_IMAGE_STC;
  m_pPageClass = &CDrawImageStcProp::staticMetaObject;
  InitRectAt(x, y);
}

CDrawImageStc::~CDrawImageStc() = default;

void CDrawImageStc::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

QString CDrawImageStc::GetImagePath() const { return m_image ? m_image.get()->GetFilePath() : QString(); }

BOOL CDrawImageStc::IsCropped() const { return m_image && m_image.get()->GetCropEnabled() ? TRUE : FALSE; }

void CDrawImageStc::Load(const CVelXmlNode& item) {
  CDrawImageStcPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_image = CVelObjPtr<IProjImage>(persist.m_image.GetImage());
}

void CDrawImageStc::Save(CVelXmlNode& item) {
  CDrawImageStcPersist persist;
  SaveCommon(persist);
  persist.m_image = m_image.get();
  persist.Save(item);
}

void CDrawImageStc::Draw(CDrawCtx& ctx) {
  const RECT& rect = GetRect();
  // The placeholder covers both cases: no image at all, and an image whose Draw reports failure.
  if (m_image && m_image.get()->Draw(ctx.Graphics(), &rect)) return;
  DrawPlaceholder(ctx, rect, kStrImageStcHint);
}

BOOL CDrawImageStc::Activate(BOOL start) {
  if (!start) return TRUE;
  QString path = GetImagePath();
  if (ShellServicesOrDefault().ChooseImageFile(path) == IDOK) SetImage(path);
  return TRUE;
}

void CDrawImageStc::DetachView() {
  CDrawObj::DetachView();
  // Only the image is unloaded; the object keeps its reference and so still has an image to draw
  // or save later.
  if (m_image) m_image.get()->Unload();
}

BOOL CDrawImageStc::SetImage(const QString& path) {
  const QString old = GetImagePath();
  if (path.isEmpty()) {
    if (!m_image) return FALSE;
    m_image = CVelObjPtr<IProjImage>();
    Changed(IMAGESTC_CHANGED_IMAGE);
    return TRUE;
  }
  if (!m_image.SetFile(path)) return FALSE;
  // The path is read back from the image, so the second record holds what was really set and not
  // the argument.
  if (IsRecording()) sudo::PushPair(new sudo::DrawImageStcRd(this, old), new sudo::DrawImageStcRd(this, GetImagePath()));
  Changed(IMAGESTC_CHANGED_IMAGE);
  return TRUE;
}

BOOL CDrawImageStc::SetCrop(BOOL on) {
  // Both sides are reduced to TRUE or FALSE before comparing, so any nonzero argument equals an
  // active crop.
  if (!m_image || IsCropped() == (on ? TRUE : FALSE) || !m_image.SetCrop(on)) return FALSE;
  Changed(IMAGESTC_CHANGED_CROP);
  return TRUE;
}

BOOL CDrawImageStc::SetCropPos(int x, int y) {
  // An origin has no meaning without a crop, so SetCrop(TRUE) has to come before this call.
  if (!IsCropped()) return FALSE;
  const POINT origin = m_image.get()->GetCropOrigin();
  if ((origin.x == x && origin.y == y) || !m_image.SetCropPos(x, y)) return FALSE;
  Changed(IMAGESTC_CHANGED_CROPPOS);
  return TRUE;
}
