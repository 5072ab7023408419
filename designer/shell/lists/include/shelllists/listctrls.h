// The virtual lists of the project's pages, keyboards, menus and user images.
// A list keeps no rows: its count is set from the project's list and every
// cell is read from there when shown, so a row without an item shows empty
// cells. A click, or a row becoming selected and current, opens the row's item
// (pages, keyboards and menus only while the list is visible). Dragging a row
// reorders the project's list and records nothing. User-interface thread only.
#pragma once

#include "platform/wintypes.h"
#include "uilib/mylistctrl.h"

class CListPane;
class CPageList;
class CRowCountModel;
class CUserImageList;
struct IProjImage;

class CProjListCtrl : public CMyListCtrl {
 public:
  ~CProjListCtrl() override;

  // The items of the project's list (0 without a project).
  virtual int GetListCount() const = 0;
  // The text of one cell; empty without an item at that row.
  virtual QString GetCellText(int row, int column) const = 0;
  // Opens the row's item in the client area.
  virtual void OpenItem(int row) = 0;
  // The project list's move; the new index or -1.
  virtual int MoveInList(int from, int to) = 0;

  // Sets the rows shown.
  void SetItemCountEx(int count);
  // The count of the project's list, unless suspended.
  void RefreshCount();
  BOOL IsSuspended() const { return m_bSuspend; }
  void SetSuspended(BOOL suspend) { m_bSuspend = suspend; }
  // After a move: all rows deselected, the new one selected and current.
  void SelectMoved(int row);

  void MoveItem(int from, int to) override;
  void SetPane(CListPane* pane) { m_pane = pane; }

 protected:
  CProjListCtrl(int columns, const UINT* headers, const int* widths, bool onlyVisibleOpens, QWidget* parent);
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OpenIfSelectedCurrent();

  CRowCountModel* m_model;
  BOOL m_bSuspend = FALSE;
  bool m_bOnlyVisibleOpens;
  CListPane* m_pane = nullptr;
};

// Pages, keyboards or menus (PAGE_KIND_...).
class CPageListCtrl : public CProjListCtrl {
 public:
  // The page list's child id.
  static constexpr UINT kCtrlId = 0xE900;
  explicit CPageListCtrl(QWidget* parent = nullptr);

  int GetKind() const { return m_nKind; }
  // The project's list of this kind; null without a project.
  CPageList* GetList() const;
  int GetListCount() const override;
  QString GetCellText(int row, int column) const override;
  void OpenItem(int row) override;
  int MoveInList(int from, int to) override;

 protected:
  CPageListCtrl(int kind, const UINT* headers, QWidget* parent);

 private:
  int m_nKind;
};

class CKeyboardListCtrl : public CPageListCtrl {
 public:
  explicit CKeyboardListCtrl(QWidget* parent = nullptr);
};

class CMenuListCtrl : public CPageListCtrl {
 public:
  explicit CMenuListCtrl(QWidget* parent = nullptr);
};

class CUserImageListCtrl : public CProjListCtrl {
 public:
  explicit CUserImageListCtrl(QWidget* parent = nullptr);

  // The project's user images; null without a project.
  CUserImageList* GetList() const;
  int GetListCount() const override;
  QString GetCellText(int row, int column) const override;
  void OpenItem(int row) override;
  int MoveInList(int from, int to) override;
};
