// What the assign button and the menu item share: a target register (any
// type) and a value source, by SrcType: 0 the static text SrcStatic, 1 the
// source register, 2 (assign button only) the keyboard SrcInput. Only the
// field of the current type holds a value: the setters keep it so.
#pragma once

#include "widgets/drawbuttonbase.h"

enum : UINT {
  ASSIGN_CHANGED_REG = 128,
  ASSIGN_CHANGED_SRCTYPE = 256,
  ASSIGN_CHANGED_SRCSTATIC = 512,
  ASSIGN_CHANGED_SRCREG = 1024,
  ASSIGN_CHANGED_SRCINPUT = 2048,
};

class CDrawAssignBase : public CDrawButtonBase {
 public:
  enum { kSrcStatic = 0, kSrcReg = 1, kSrcInput = 2 };

  int GetRegisterText(QString& text) override { return RegisterTextOf(m_reg, text); }

  void SetReg(int address) { RebindReg(m_reg, address, ASSIGN_CHANGED_REG); }
  // Unchanged: TRUE. Outside the kind's types: FALSE. Else the other types'
  // fields are emptied, in one history entry with the type.
  BOOL SetSrcType(int type);
  // Only while the type is 0.
  void SetSrcStatic(const QString& text);
  // Not recorded (the page's register link records).
  void SetSrcReg(int address);

  CRegRef& GetReg() { return m_reg; }
  CRegRef& GetSrcReg() { return m_srcReg; }
  int GetSrcType() const { return m_nSrcType; }
  const QString& GetSrcStatic() const { return m_strSrcStatic; }
  int GetSrcInput() const { return m_nSrcInput; }

  // 128 the target's address; every source mask the whole source.
  sudo::FieldValue TakeField(UINT mask) const;
  void ApplyField(UINT mask, const sudo::FieldValue& value);

 protected:
  explicit CDrawAssignBase(int lastType);
  // Only while the type is 2 and the id differs.
  void SetInput(int id);
  // From loaded fields: the type (an unknown one is 0), then its source only.
  void LoadSource(LONG type, const QString& text, LONG reg, LONG input);

  const int m_nLastType;
  CRegRef m_reg;
  int m_nSrcType = kSrcStatic;
  QString m_strSrcStatic;
  CRegRef m_srcReg;
  int m_nSrcInput = -1;
};

namespace sudo {
using DrawAssignBaseRd = FieldRd<CDrawAssignBase>;
}
