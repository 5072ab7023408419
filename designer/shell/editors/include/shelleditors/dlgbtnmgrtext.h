// The text page of the look manager (Normal or Pressed): the label (5131), its
// four paddings (top 5134, bottom 5135, left 5132, right 5133), the kind of
// text effect that draws it (list 5136), the effect's own dialog (5137),
// clearing the page (5139) and copying it to the other state (5138). Until a
// kind is chosen only the list can be used. Edits count as changes only when
// the user makes them, never when the page fills them from the state.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/texteffect.h"
#include "shelleditors/dlgbtnmgrpage.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class CDlgBtnMgrText : public CDlgBtnMgrPage {
 public:
  // One kind of text effect in the list.
  struct CTextEffect {
    QString displayName;
    QString className;
  };

  CDlgBtnMgrText(CDlgBtnMgr& owner, CProjBtnEffect& state, BOOL isNormal);

  void Refresh() override;

  // The handlers.
  void OnKindSelected(int row);
  void OnAdvanced();
  void OnClear();
  void OnCopyPage();

  const std::vector<CTextEffect>& GetKinds() const { return m_kinds; }

 private:
  void FillKinds();
  void EnableEditing(bool enable);
  // A padding edit the user changed: a whole number becomes the padding.
  void OnPaddingEdited(QLineEdit* edit, void (CProjBtnEffect::*set)(int));

  CVelObjPtr<IProjTextEffectLib> m_lib;
  std::vector<CTextEffect> m_kinds;
  QLineEdit* m_label;
  QLineEdit* m_top;
  QLineEdit* m_bottom;
  QLineEdit* m_left;
  QLineEdit* m_right;
  QListWidget* m_list;
  QPushButton* m_advanced;
  QPushButton* m_clear;
  QPushButton* m_copy;
  bool m_filling = false;
};
