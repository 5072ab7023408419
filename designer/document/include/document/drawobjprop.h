// The property page base of every widget kind: the six common fields (name 2005,
// ID 2000, X 2001, Y 2002, width 2003, height 2004) as labelled flat edits. Each
// edit commits on Enter or focus loss; a refused value puts the widget's value
// back and names the fault in the status bar; a changed value becomes one undo
// step. A kind's page adds its own rows under these with AddRow.
#pragma once

#include <QString>
#include <functional>

#include "document/proppage.h"
#include "platform/wintypes.h"

class CDrawObj;
class CPropCtrlEdit;
class QGridLayout;
class QLabel;

class CDrawObjProp : public CPropPage {
  Q_OBJECT

 public:
  static constexpr int kMaxNameLength = 47;

  CDrawObjProp();

  // Mask 1 the name, 2 the id, 4 X and Y, 8 width and height; nothing for null.
  void UpdateFromObject(void* object, UINT mask) override;

 protected:
  CDrawObj* Obj() const { return static_cast<CDrawObj*>(GetObject()); }
  // A label and its control as the next row; the control keeps its object name.
  // The row's label.
  QLabel* AddRow(const QString& label, QWidget* control);
  // The edit of a common field, by control id (2000 .. 2005).
  CPropCtrlEdit* Edit(int id) const;

 private:
  void OnName();
  void OnId();
  void OnPos(bool x);
  void OnSize(bool width);
  // Runs `apply` on the bound widget inside a recording scope and pushes one
  // pair of `recordMask` when the widget's value changed. When `apply` refuses,
  // the fields of `showMask` show the widget's value and `messageId` goes to the
  // status bar.
  void Commit(UINT recordMask, UINT showMask, UINT messageId, const std::function<BOOL(CDrawObj&)>& apply);

  QGridLayout* m_grid;
};
