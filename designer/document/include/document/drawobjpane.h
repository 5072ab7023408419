// The widget list pane: a small toolbar over a list of the widgets of the page,
// keyboard or menu shown in the editor, in z-order (row 0 is the top). The list
// keeps no copy of the widgets: its rows are read from the listed page when
// shown, and it follows the page through the designer events. It selects,
// opens, deletes and reorders widgets (toolbar, context menu 129, Delete key,
// drag and drop). User-interface thread only.
#pragma once


#include "platform/wintypes.h"
#include "uilib/mylistctrl.h"
#include "uilib/mypane.h"

class CDrawObjPane;
class CPageObj;
class CRowCountModel;
class QAction;

// Commands of the pane.
enum : UINT {
  ID_DRAWOBJ_DELETE = 20090,
  ID_DRAWOBJ_MOVE_TOP = 20091,
  ID_DRAWOBJ_MOVE_UP = 20092,
  ID_DRAWOBJ_MOVE_DOWN = 20093,
  ID_DRAWOBJ_MOVE_BOTTOM = 20094,
};

class CDrawObjListCtrl : public CMyListCtrl {
 public:
  // The list's child id.
  static constexpr UINT kCtrlId = 1001;

  explicit CDrawObjListCtrl(QWidget* parent = nullptr);
  ~CDrawObjListCtrl() override;

  CPageObj* GetPage() const { return m_pPage; }
  // Rows shown; a row past the page's widgets shows empty cells.
  void SetItemCount(int count);
  // The text of one cell (empty without a widget at that row).
  QString GetCellText(int row, int column) const;

  BOOL IsCommandEnabled(UINT id) const;
  // Runs a command of the pane; a disabled one does nothing.
  void OnCommand(UINT id);
  // Removes the selected widgets (not the unremovable ones) in one recording scope.
  void DeleteSelected();
  // Where the context menu's commands go (the pane).
  void SetMenuOwner(CDrawObjPane* owner) { m_menuOwner = owner; }

  // Drag and drop: the page's z-order move.
  void MoveItem(int from, int to) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  static long OnProjEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2);
  void OnEvent(UINT event, ULONG_PTR p1);
  void ShowPage(CPageObj* page);
  void RefreshCount();
  // After a move: the new row alone, selected and focused.
  void SelectMoved(int row);
  // The widget of a row selected alone in the page's view.
  void SelectInView(int row);
  void OnDoubleClick(int row);

  bool m_bRegistered = false;
  BOOL m_bSuppress = FALSE;
  CPageObj* m_pPage = nullptr;
  CRowCountModel* m_model;
  CDrawObjPane* m_menuOwner = nullptr;
};

class CDrawObjPane : public CMyPane {
 public:
  // The pane's designer id.
  static constexpr UINT kPaneId = 1105;
  static constexpr UINT kPopupMenu = 129;

  explicit CDrawObjPane(const QString& title = QString(), QWidget* parent = nullptr);

  CDrawObjListCtrl* GetList() const { return m_pList; }
  // The pane's action of a command (null for another id).
  QAction* FindAction(UINT id) const;
  // Enables each command as the list allows it now.
  void UpdateActions();

 protected:
  // A lock set in the view changes no selection: the commands are brought up
  // to date whenever the pointer comes to the pane.
  void enterEvent(QEnterEvent* event) override;

 private:
  CDrawObjListCtrl* m_pList;
};
