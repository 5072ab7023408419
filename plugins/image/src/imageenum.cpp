/*
 * Steps a position through the library's slots, skipping empty ones and handing out each image
 * with a reference; once detached, the count is 0 and Next fails.
 */
#include "imageenum.h"

#include "imagelib.h"
#include "imageobj.h"

CImageEnum::~CImageEnum() {
  if (m_lib) m_lib->Forget(this);
}

int CImageEnum::GetCount() { return m_lib ? m_lib->GetCount() : 0; }

HRESULT CImageEnum::Reset() {
  m_pos = 0;
  return S_OK;
}

HRESULT CImageEnum::Next(IProjImage** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!m_lib) return E_FAIL;
  for (; m_pos <= kProjImageMaxId; ++m_pos) {
    if (CImageObj* image = m_lib->SlotAt(m_pos)) {
      ++m_pos;
      image->AddRef();
      *out = image;
      return S_OK;
    }
  }
  return kProjImageNoMoreItems;
}
