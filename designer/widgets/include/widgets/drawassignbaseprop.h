// The page base of the assign button and the menu item: look link, target
// register link, source type combo and, beside "源数据：" in one place, the
// static text edit, the source register link (no "Clear") and, on the assign
// button's page, the keyboard combo; only the current type's control shows.
#pragma once

#include "document/propctrlcbx.h"
#include "widgets/drawbuttonbaseprop.h"

class CDrawAssignBase;

class CDrawAssignBaseProp : public CDrawButtonBaseProp {
  Q_OBJECT

 public:
  struct Ids {
    int type;  // the kind
    int look, target, srcType, edit, srcReg;
    int keyboard;  // 0: no keyboard source
  };
  CDrawAssignBaseProp(const Ids& ids, const CPropCtrlCbx::Row* types, int typeCount);
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CDrawAssignBase* AssignObj() const;
  void OnSrcType();
  void OnSrcReg(const QString& link);
  void OnKeyboard();

  Ids m_ids;
  CPropCtrlCbx* m_type;
  CPropCtrlEdit* m_edit;
  CPropCtrlLink* m_srcReg;
  CPropCtrlPage* m_keyboard = nullptr;
};
