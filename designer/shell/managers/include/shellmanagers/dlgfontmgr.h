// The font manager: lists the open project's fonts, adds, edits and deletes
// them in the font plug-in's own dialog and sets which fonts are checked. Every
// change acts on the font library at once; closing after changes marks the
// project modified and broadcasts that the fonts changed.
#pragma once

#include "modelcore/core/objbase.h"
#include "modelcore/core/reporter.h"
#include "modelcore/interfaces/fontlib.h"
#include "uilib/wuxdlgbase.h"

class CWuxListCtrl;
class QPushButton;
class QStandardItem;
class QStandardItemModel;

class CDlgFontMgr : public CWuxDlgResize {
 public:
  explicit CDlgFontMgr(QWidget* parent = nullptr);
  ~CDlgFontMgr() override;

  // Rebuilds the rows: every font of the id range, checked or not.
  void FillList();
  // The texts of a row from its font.
  void ShowFontRow(int row, IProjFont* font);
  // Commands 5060 .. 5062, and 5064 / 5065 (every row checked / unchecked).
  void OnAdd();
  void OnModify();
  void OnDelete();
  void CheckAll(bool checked);

  BOOL IsModified() const { return m_bModified; }
  CWuxListCtrl* List() const { return m_list; }
  // The row of a font id, or -1.
  int FindRow(int id) const;

  // The close button (IDOK) and Esc (IDCANCEL) close alike.
  void done(int result) override;

 private:
  void OnItemChanged(QStandardItem* item);
  void UpdateButtons();
  // The id of the one selected row, else -1.
  int SelectedId() const;

  CVelObjPtr<IProjFontLib> m_lib;
  CVelObjPtr<IProjReporter> m_reporter;
  BOOL m_bModified = FALSE;
  BOOL m_bFilling = FALSE;
  QStandardItemModel* m_model;
  CWuxListCtrl* m_list;
  QPushButton* m_modify;
  QPushButton* m_delete;
};
