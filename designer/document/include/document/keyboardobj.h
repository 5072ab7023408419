// An on-screen keyboard: a page that holds at most one input box and one range
// hint, and can make both at their default places.
#pragma once

#include "document/pageobj.h"

class CKeyboardObj : public CPageObj {
 public:
  static constexpr int kInputType = 2;
  static constexpr int kLimitsType = 3;

  explicit CKeyboardObj(CProject* project = nullptr, int id = -1, const QString& name = QString())
      : CPageObj(project, id, name, PAGE_KIND_KEYBOARD) {}

  // FALSE for a second input box or range hint.
  BOOL CanAcceptObj(CDrawObj* obj) override;

  // The existing widget, else a new one added at its default place; null when
  // adding failed.
  CDrawObj* AddDefaultInput();
  CDrawObj* AddDefaultLimits();
  // Forced removal; FALSE when there is none.
  BOOL RemoveInput();
  BOOL RemoveLimits();
  CDrawObj* GetInput() const { return GetObjAt(FindObjByType(-1, kInputType)); }
  CDrawObj* GetLimits() const { return GetObjAt(FindObjByType(-1, kLimitsType)); }

 private:
  CDrawObj* AddDefault(int type, int top, int bottom, UINT mask);
  BOOL Remove(CDrawObj* obj, UINT mask);
};
