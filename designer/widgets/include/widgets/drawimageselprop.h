// The pages of the register-selected images: the register link (2063; 1621 on
// the swiped image's page) chooses the register, the image-id base edit (2064;
// 1622) takes a signed number of 0 or more; the swiped image's page adds the
// distance 1623 and the direction combo 1625. Handlers run inside a recording
// scope.
#pragma once

#include "document/drawobjprop.h"
#include "platform/wintypes.h"

class CDrawImageSel;
class CPropCtrlCbx;
class CPropCtrlLink;

class CDrawImageSelProp : public CDrawObjProp {
  Q_OBJECT

 public:
  void UpdateFromObject(void* object, UINT mask) override;

 protected:
  CDrawImageSelProp(int type, int regId, int baseId);
  CDrawImageSel* SelObj() const;
  // The kind's change of the base, recorded.
  virtual void ApplyIDBase(int id) = 0;

 private:
  void OnReg();
  void OnIDBase();

  int m_nBaseId;
  CPropCtrlLink* m_reg;
};

class CDrawImageDynProp : public CDrawImageSelProp {
  Q_OBJECT

 public:
  CDrawImageDynProp();

 protected:
  void ApplyIDBase(int id) override;
};

class CDrawImageSwipeProp : public CDrawImageSelProp {
  Q_OBJECT

 public:
  CDrawImageSwipeProp();
  void UpdateFromObject(void* object, UINT mask) override;

 protected:
  void ApplyIDBase(int id) override;

 private:
  void OnDistance();
  void OnMode();

  CPropCtrlCbx* m_mode;
};
