// The property page of the register text: the text page with the active state,
// then the register link 2090, precision 2091, password 2092, input method 2093
// (the two host items, then the project's keyboards) and keep-content 2094.
// The input-method list follows keyboards added and removed.
#pragma once

#include "widgets/drawtextbaseprop.h"

class CDrawTextDyn;
class CPropCtrlLink;
class CPropCtrlPage;
class QCheckBox;

class CDrawTextDynProp : public CDrawTextBaseProp {
  Q_OBJECT

 public:
  CDrawTextDynProp();

  void UpdateFromObject(void* object, UINT mask) override;

  // Project opened, keyboard added or about to go.
  static long OnKeyboardEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR p2);

 private:
  CDrawTextDyn* DynObj() const;
  void FillKeyboards();
  void OnReg(const QString& linkId);
  void OnPrecision();
  void OnKeyboard();

  CPropCtrlLink* m_reg;
  QCheckBox* m_password;
  CPropCtrlPage* m_keyboard;
  QCheckBox* m_append;
};
