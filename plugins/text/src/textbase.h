// CTextBase: what every effect class shares: the library, the class row, the
// alignment and the direction flags.
#pragma once

#include "modelcore/interfaces/texteffect.h"
#include "textlib.h"

class CTextBase : public CObjBaseImpl<IProjTextEffect> {
 public:
  HRESULT GetLib(IProjTextEffectLib** out) override;
  QString GetClassName() override;
  QString GetDisplayName() override;
  UINT GetAlign() override { return m_align; }
  HRESULT SetAlign(UINT flags) override;
  int HasProperties() override { return 1; }

  // Reads the effect's fields from the element it wrote (after the class has
  // been taken from its "Class" attribute).
  virtual HRESULT LoadXml(CVelXmlNode& element) = 0;

  BOOL IsVertical() const { return m_vertical; }
  BOOL IsRightToLeft() const { return m_rightToLeft; }
  void SetVertical(BOOL v) { m_vertical = v ? TRUE : FALSE; }
  void SetRightToLeft(BOOL v) { m_rightToLeft = v ? TRUE : FALSE; }

 protected:
  CTextBase(CTextLib* lib, const TextEffectClass* cls) : m_lib(lib), m_class(cls) {}
  // Writes the "Class" attribute and the shared fields.
  void SaveBase(CVelXmlNode& element) const;
  // Reads the shared fields; false when any is missing.
  bool LoadBase(const CVelXmlNode& element);
  void CopyBase(const CTextBase& from);

  CTextLib* m_lib;  // not counted: the library outlives its effects
  const TextEffectClass* m_class;
  UINT m_align = 18;
  BOOL m_vertical = FALSE;
  BOOL m_rightToLeft = FALSE;
};
