// The register manager: lists the open project's registers and adds, edits,
// deletes, clones and re-addresses them. In pick mode it is the register picker
// of the property pages: OK binds the caller's reference to the one register
// selected, keeping the reference's types and owner. Changes act on the
// register library at once and only mark the project modified (no undo).
#pragma once

#include <QPoint>
#include <vector>

#include "modelcore/interfaces/reglib.h"
#include "uilib/wuxdlgbase.h"

class CRegRef;
class CWuxListCtrl;
class QAction;
class QPushButton;
class QRadioButton;

class CDlgRegMgr : public CWuxDlgResize {
 public:
  // Which registers the list shows; kept for the whole run.
  enum : int { kFilterSystem = 1, kFilterUser = 2, kFilterAll = 3 };
  static int RegFilter;
  // Rows the list holds at most.
  static constexpr int kMaxRows = 65536;

  // `pick` null: manager mode.
  explicit CDlgRegMgr(CRegRef* pick, QWidget* parent = nullptr);
  ~CDlgRegMgr() override;

  // Rebuilds the rows from the library under the filter, in the sort order.
  void FillRows();
  // A header click: the same column turns the order round, another one sorts
  // ascending; the first selected register stays selected alone.
  void SortBy(int column);
  // Order of two registers by the sort column and direction (<0, 0, >0).
  int CompareRows(IProjReg* a, IProjReg* b) const;
  // The text of a row's column as the list shows it.
  static QString ColumnText(IProjReg* reg, int column);

  // Pick mode: TRUE when the one selected register is allowed and now bound.
  BOOL CheckPick();
  // Asks, then deletes the selected registers that are neither system nor used.
  void DeleteSelected();
  // The users of the one selected register into the find log.
  void ListUsers();
  // Commands of the buttons and the context menu.
  void OnAdd();
  void OnModify();
  void OnListUsers();
  void OnClone();
  void OnReaddress();
  // Menu 128 at a screen point; from the keyboard at the focused row.
  void ShowContextMenu(const QPoint& at, bool fromKeyboard);

  CWuxListCtrl* List() const { return m_list; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  IProjReg* GetRowReg(int row) const;
  // The row of the register at `address`, or -1.
  int FindRow(int address) const;
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortAscending() const { return m_bSortAscending; }

  void accept() override;

 protected:
  // The list's context menu, from the mouse or the keyboard.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class CRowModel;

  void BuildControls();
  void SetFilter(int filter);
  void SortRows();
  void SelectAddress(int address, bool add = false);
  // The selected registers in display order.
  std::vector<IProjReg*> SelectedRegs() const;
  // One selected register, or null after message 4013 or 4010.
  IProjReg* SingleSelected();
  // Enabling of the buttons and of the menu's commands.
  void UpdateCommands();
  void FocusList();

  CRegRef* m_pPick;
  int m_nSortColumn = 0;
  BOOL m_bSortAscending = TRUE;
  std::vector<IProjReg*> m_rows;  // borrowed: the library keeps them alive
  CRowModel* m_model = nullptr;
  CWuxListCtrl* m_list = nullptr;
  QPushButton* m_modify = nullptr;
  QPushButton* m_delete = nullptr;
  QRadioButton* m_filterButtons[3] = {};
  QAction* m_actions[6] = {};
};
