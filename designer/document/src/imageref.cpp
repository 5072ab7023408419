/*
 * Edits a project image through a reference that may be empty. The Change methods pass the request
 * to the image and, once it succeeds, broadcast the change and mark the project modified; the crop
 * setters mark it without a broadcast.
 */
#include "document/imageref.h"

#include "document/designerevents.h"
#include "document/project.h"
#include "document/userimagelist.h"
#include "modelcore/core/projplugins.h"
#include "shellbase/shellutil.h"

namespace {

const QMetaObject* s_imagePropPageClass = nullptr;

void SetModified() {
  if (CProject* project = TheProject()) project->SetModified(TRUE);
}

}  // namespace

// A held image is changed in place; an empty reference gets a newly created one.
BOOL CImageRef::SetFile(const QString& file) {
  if (IProjImage* image = get()) return image->SetFile(file);
  IProjImage* created = nullptr;
  if (!CreateFileImage(TheProject(), file, &created)) return FALSE;
  *this = CVelObjPtr<IProjImage>::Adopt(created);
  return TRUE;
}

BOOL CImageRef::SetCrop(BOOL on) {
  if (!get() || !get()->SetCropEnabled(on)) return FALSE;
  SetModified();
  return TRUE;
}

BOOL CImageRef::SetCropPos(int x, int y) {
  if (!get() || !get()->SetCropOrigin(x, y)) return FALSE;
  SetModified();
  return TRUE;
}

BOOL CImageRef::ChangeFile(const QString& file) {
  if (!get() || !get()->SetFile(file)) return FALSE;
  BroadcastEvent(EVT_IMAGE_CHANGED, get(), 2);
  SetModified();
  return TRUE;
}

BOOL CImageRef::ChangeId(int id) {
  if (!get()) return FALSE;
  const int current = get()->GetId();
  // Keeping the same id succeeds without a broadcast or a modified mark.
  if (id == current) return TRUE;
  // The new id must lie in the user range, and an image whose present id is above that range
  // cannot be renumbered.
  if (id < kProjUserImageFirstId || id > kProjUserImageLastId || current > kProjUserImageLastId) return FALSE;
  if (FAILED(get()->SetId(static_cast<UINT>(id)))) return FALSE;
  BroadcastEvent(EVT_IMAGE_CHANGED, get(), 1);
  SetModified();
  return TRUE;
}

BOOL CImageRef::ChangeOutputSize(int width, int height) {
  if (!get() || !get()->SetSize(width, height)) return FALSE;
  BroadcastEvent(EVT_IMAGE_CHANGED, get(), 4);
  SetModified();
  return TRUE;
}

void CImageRef::ShowProperties(BOOL show) {
  if (!get()) return;
  // The page class stays null until SetPropPageClass has been called, so that has to come first.
  BroadcastEvent(show ? EVT_PROP_SHOW : EVT_PROP_HIDE, const_cast<QMetaObject*>(s_imagePropPageClass),
                 reinterpret_cast<LONG_PTR>(get()));
}

void CImageRef::SetPropPageClass(const QMetaObject* pageClass) { s_imagePropPageClass = pageClass; }
