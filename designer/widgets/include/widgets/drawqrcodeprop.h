// The QR code's page: the text register 1673, module size 1669, smallest
// version 1672, error-correction level 1670, colour 1671 and quiet-zone width
// 2006. A refused entry or selection shows the stored value again; each change
// becomes one undo step of a sudo::DrawQRCodeRd pair.
#pragma once

#include "document/drawobjprop.h"

class CDrawQRCode;
class CPropCtrlCbx;
class CPropCtrlEdit;
class CPropCtrlLink;

class CDrawQRCodeProp : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawQRCodeProp();

  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CDrawQRCode* QRObj() const;
  CPropCtrlCbx* AddCombo(int id, const QString& label);
  void OnReg(const QString& linkId);
  void OnCombo(CPropCtrlCbx* combo, UINT mask);
  void OnColor();
  void OnMargin();

  CPropCtrlLink* m_reg;
  CPropCtrlCbx* m_scale;
  CPropCtrlCbx* m_version;
  CPropCtrlCbx* m_level;
  CPropCtrlLink* m_color;
  CPropCtrlEdit* m_margin;
};
