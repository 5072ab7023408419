/*
 * Keeps the state that effect classes have in common and moves it to and from XML and between
 * effects. The class name and the alignment name are written as text, while alignment in memory is
 * a normalised flag value.
 */
#include "textbase.h"

#include "textalign.h"
#include "textstrings.h"

HRESULT CTextBase::GetLib(IProjTextEffectLib** out) {
  if (!out) return E_INVALIDARG;
  *out = m_lib;
  if (!m_lib) return E_FAIL;
  // The effect holds the library uncounted, so the caller gets a reference of its own and has to
  // release it.
  m_lib->AddRef();
  return S_OK;
}

QString CTextBase::GetClassName() { return QString::fromLatin1(m_class->name); }

QString CTextBase::GetDisplayName() { return TextStr(m_class->displayId); }

HRESULT CTextBase::SetAlign(UINT flags) {
  m_align = NormalizeTextAlign(flags);
  return S_OK;
}

void CTextBase::SaveBase(CVelXmlNode& element) const {
  element.SetAttribute("Class", QString::fromLatin1(m_class->name));
  element.WriteBool("Vertical", m_vertical);
  element.WriteBool("RightToLeft", m_rightToLeft);
  element.WriteStr("Align", TextAlignName(m_align));
}

bool CTextBase::LoadBase(const CVelXmlNode& element) {
  BOOL vertical = FALSE, rightToLeft = FALSE;
  if (!element.ReadBool("Vertical", vertical) || !element.ReadBool("RightToLeft", rightToLeft)) return false;
  m_vertical = vertical;
  m_rightToLeft = rightToLeft;
  QString align;
  if (!element.ReadStr("Align", align)) return false;
  // A missing Align fails the load, but an unknown name gives the centred default.
  m_align = TextAlignFromName(align);
  return true;
}

void CTextBase::CopyBase(const CTextBase& from) {
  m_align = from.m_align;
  m_vertical = from.m_vertical;
  m_rightToLeft = from.m_rightToLeft;
}
