// Check button (type 14, tag "CheckBtn"): writes Value into its numeric
// register when pressed, so that several on one register act as a choice.
#pragma once

#include "widgets/drawbuttonbase.h"

enum : UINT { CHECKBTN_CHANGED_REG = 128, CHECKBTN_CHANGED_VALUE = 256 };

class CDrawCheckButton : public CDrawButtonBase {
 public:
  CDrawCheckButton(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  int GetRegisterText(QString& text) override { return RegisterTextOf(m_reg, text); }

  void SetReg(int address) { RebindReg(m_reg, address, CHECKBTN_CHANGED_REG); }
  // Every value is taken; an unchanged one does nothing. TRUE.
  BOOL SetValue(UINT value);

  CRegRef& GetReg() { return m_reg; }
  UINT GetValue() const { return m_nValue; }

  sudo::FieldValue TakeField(UINT mask) const;
  void ApplyField(UINT mask, const sudo::FieldValue& value);

 private:
  UINT m_nValue = 1;
  CRegRef m_reg;
};

namespace sudo {
using DrawCheckButtonRd = FieldRd<CDrawCheckButton>;
}
