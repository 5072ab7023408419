// Key button (type 12, tag "KeyBtn"): one key of an on-screen keyboard giving a
// character or one of the editing keys (8, 12, 13, 20, 27, 0xFFFF).
#pragma once

#include "widgets/drawbuttonbase.h"

enum : UINT { KEYBTN_CHANGED_CODE = 128 };

class CDrawKeyButton : public CDrawButtonBase {
 public:
  CDrawKeyButton(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;

  // FALSE when unchanged; else recorded while recording, stored, marked 128.
  BOOL SetCode(int code);
  int GetCode() const { return m_nCode; }
  static bool IsEditingKey(int code);

  sudo::FieldValue TakeField(UINT mask) const;
  void ApplyField(UINT mask, const sudo::FieldValue& value);

 private:
  int m_nCode = 0;
};

namespace sudo {
using DrawKeyButtonRd = FieldRd<CDrawKeyButton>;
}
