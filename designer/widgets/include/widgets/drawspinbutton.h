// Spin button (type 15, tag "SpinBtn"): adds the step Delta (a text, stored
// unchecked) to its numeric register on every press, wrapping at the
// register's limits when Wrap is set.
#pragma once

#include "widgets/drawbuttonbase.h"

enum : UINT { SPINBTN_CHANGED_REG = 128, SPINBTN_CHANGED_DELTA = 256, SPINBTN_CHANGED_WRAP = 512 };

class CDrawSpinButton : public CDrawButtonBase {
 public:
  CDrawSpinButton(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  int GetRegisterText(QString& text) override { return RegisterTextOf(m_reg, text); }

  void SetReg(int address) { RebindReg(m_reg, address, SPINBTN_CHANGED_REG); }
  // Compared untrimmed; a different text is stored trimmed. Whether it differed.
  BOOL SetDelta(const QString& text);
  void SetWrap(BOOL wrap);

  CRegRef& GetReg() { return m_reg; }
  const QString& GetDelta() const { return m_strDelta; }
  BOOL GetWrap() const { return m_bWrap; }

  sudo::FieldValue TakeField(UINT mask) const;
  void ApplyField(UINT mask, const sudo::FieldValue& value);

 private:
  CRegRef m_reg;
  BOOL m_bWrap = FALSE;
  QString m_strDelta;
};

namespace sudo {
using DrawSpinButtonRd = FieldRd<CDrawSpinButton>;
}
