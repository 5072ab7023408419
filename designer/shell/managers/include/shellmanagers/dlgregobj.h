// The register properties dialog: creates a new register or edits one. The
// type-specific values are edited in a pane placed inside the dialog: the
// numeric pane (initial value, minimum, maximum) or the text pane (encoding,
// maximum length, initial text). Changes go straight into the register, whose
// owners redraw; nothing is recorded for undo.
#pragma once

#include "document/regref.h"
#include "modelcore/project/valueparser.h"
#include "uilib/wuxdlgbase.h"

class CDlgRegPane;
class CWuxListCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QStandardItemModel;

class CDlgRegObj : public CWuxDlgResize {
 public:
  // Works on a copy of `ref` (types, register, owner); without a register it
  // creates one.
  explicit CDlgRegObj(CRegRef& ref, QWidget* parent = nullptr);
  ~CDlgRegObj() override;

  // The pane of a type code with that type's defaults (created on first use);
  // null for a code without a pane.
  CDlgRegPane* PaneForType(UINT type);
  // Puts the pane of the type in place of the one shown.
  void ShowPane(UINT type);
  // Button 5085: the lowest free user address into the address edit.
  void SuggestAddress();
  // OK for an existing or a new register; FALSE after a message.
  BOOL ApplyToReg();
  BOOL CreateNewReg();

  // The dialog's reference: after OK on a new register, bound to it.
  CRegRef& GetRef() { return m_ref; }
  CDlgRegPane* GetShownPane() const { return m_pShown; }

  void accept() override;

 private:
  void BuildControls();
  void FillTypes();
  void InitNew();
  void InitExisting();
  void OnTypeSelected();

  CRegRef m_ref;
  CValueParser m_parser;
  CDlgRegPane* m_pNum = nullptr;
  CDlgRegPane* m_pStr = nullptr;
  CDlgRegPane* m_pShown = nullptr;  // null: the placeholder
  QStandardItemModel* m_types = nullptr;
  CWuxListCtrl* m_typeList = nullptr;
  QLineEdit* m_address = nullptr;
  QPushButton* m_suggest = nullptr;
  QLineEdit* m_name = nullptr;
  QLineEdit* m_comment = nullptr;
  QCheckBox* m_writable = nullptr;
  QCheckBox* m_notify = nullptr;
  QWidget* m_placeholder = nullptr;
  QStackedLayout* m_paneStack = nullptr;
};
