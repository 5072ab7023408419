// Link button (type 13, tag "LinkBtn"): opens the page Target when it acts, as
// the execution condition Ctrl says (bit 16: after release; bits 0..15: hold
// time in milliseconds), and sends its custom bytes Data.
#pragma once

#include "widgets/drawbuttonbase.h"

enum : UINT { LINKBTN_CHANGED_TARGET = 128, LINKBTN_CHANGED_CTRL = 256, LINKBTN_CHANGED_DATA = 512 };

class CDrawLinkButton : public CDrawButtonBase {
 public:
  CDrawLinkButton(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // Follows a change of the target page's id.
  void OnProjectChange(int kind, int newValue, int oldValue) override;

  void SetTarget(int id);
  void SetCtrl(UINT condition);
  // Nothing only when old and new bytes are both non-empty and equal.
  void SetData(const BYTE* data, UINT length);

  int GetTarget() const { return m_nTarget; }
  UINT GetCtrl() const { return m_nCtrl; }
  const CBinData& GetData() const { return m_data; }

  sudo::FieldValue TakeField(UINT mask) const;
  void ApplyField(UINT mask, const sudo::FieldValue& value);

 private:
  int m_nTarget = -1;
  UINT m_nCtrl = 0x10000;
  CBinData m_data;
};

namespace sudo {
using DrawLinkButtonRd = FieldRd<CDrawLinkButton>;
}
