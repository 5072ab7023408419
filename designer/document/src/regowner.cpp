/*
 * Answers register callbacks for m_pOwner, invalidating it on change and supplying its id.
 */
#include "document/regowner.h"

#include "document/drawobj.h"

void CRegOwner::OnRegChanged(UINT) { m_pOwner->Invalidate(); }

BOOL CRegOwner::GetObjectId(int* out) {
  if (!out) return FALSE;
  *out = m_pOwner->GetId();
  return TRUE;
}
