// Bit button (type 32, tag "BitButton"): sets (0), resets (1), toggles (2) or
// sets while held (3) the Mask bits of its integer register. An empty look
// shows only the grey frame.
#pragma once

#include "widgets/drawbuttonbase.h"

enum : UINT { BITBTN_CHANGED_REG = 128, BITBTN_CHANGED_TYPE = 256, BITBTN_CHANGED_MASK = 512 };

class CDrawBitButton : public CDrawButtonBase {
 public:
  CDrawBitButton(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  int GetRegisterText(QString& text) override { return RegisterTextOf(m_reg, text); }

  void SetReg(int address) { RebindReg(m_reg, address, BITBTN_CHANGED_REG); }
  void SetType(int type);
  // Every mask is taken, 0 included. TRUE.
  BOOL SetMask(UINT mask);

  CRegRef& GetReg() { return m_reg; }
  int GetBitType() const { return m_nType2; }
  UINT GetMask() const { return m_nMask; }

  sudo::FieldValue TakeField(UINT mask) const;
  void ApplyField(UINT mask, const sudo::FieldValue& value);

 private:
  int m_nType2 = 0;  // the action (m_nType is the kind's type code)
  UINT m_nMask = 1;
  CRegRef m_reg;
};

namespace sudo {
using DrawBitButtonRd = FieldRd<CDrawBitButton>;
}
