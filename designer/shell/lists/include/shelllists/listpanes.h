// The four list panes: the project's pages (1101), keyboards (1102), menus
// (1103) and user images (1104). Each is a small toolbar over its virtual list.
// The pane follows the designer events, selects the row of the item opened
// elsewhere, and runs the list commands (toolbar, context menu, Delete key):
// add, delete after a question, select all, invert, the four moves and, for
// images, renumbering. A command that changed the list records one undo entry.
#pragma once

#include <QStringList>
#include <memory>
#include <span>

#include "platform/wintypes.h"
#include "uilib/mypane.h"

class CProjListCtrl;
class CPageListCtrl;
class CUserImageListCtrl;
class QAction;
namespace sudo {
class SudoRd;
}

// One pane's commands, in the order of the context menu's moves.
struct CListPaneCmds {
  UINT add, remove, invert, selectAll, top, up, down, bottom, renumber;
};

class CListPane : public CMyPane {
 public:
  ~CListPane() override;

  CProjListCtrl* GetListCtrl() const { return m_pList; }
  const CListPaneCmds& GetCmds() const { return m_cmds; }
  // The pane's action of a command (null for another id).
  QAction* FindAction(UINT id) const;
  BOOL IsCommandEnabled(UINT id) const;
  // Enables each command as the list allows it now.
  void UpdateActions();
  // Runs a command of the pane inside the undo check; a disabled one does nothing.
  void OnMenuCommand(UINT id);
  // The Delete key: delete, recording when the count changed.
  void OnDeleteKey();
  void ShowContextMenu(QPoint screenPos);

 protected:
  CListPane(UINT paneId, UINT caption, UINT popupMenu, const char* popupName, const CListPaneCmds& cmds, UINT question,
            CProjListCtrl* list, QWidget* parent);
  // Registers the pane for its events.
  void RegisterEvents(std::span<const UINT> codes);

  // The ids of the project list's items in order (the undo check's snapshot).
  virtual std::vector<int> SnapshotIds() const = 0;
  // A record of the project list as it is now.
  virtual sudo::SudoRd* MakeRecord() const = 0;
  virtual void OnAdd() = 0;
  // Removes the selected rows (after the question was answered OK).
  virtual void RemoveSelected() = 0;
  virtual void OnRenumber() {}
  virtual void OnEvent(UINT event, ULONG_PTR p1, ULONG_PTR p2) = 0;
  // Names the handler in trace lines, and "page" or "image".
  virtual const char* HandlerName() const = 0;
  virtual const char* ItemWord() const = 0;
  // Deselects the first selected row when the pane's view was just hidden.
  void OnViewChanged(ULONG_PTR oldView);

 private:
  static long OnProjEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2);
  void RunCommand(UINT id);
  void Delete();
  void Move(UINT id);
  // Pushes one undo entry (before, now) when the list changed.
  void RecordIfChanged(std::unique_ptr<sudo::SudoRd> before, const std::vector<int>& ids, bool traced);

  CListPaneCmds m_cmds;
  UINT m_question;
  UINT m_popupMenu;
  QString m_popupName;
  QString m_viewName;
  bool m_bRegistered = false;
  CProjListCtrl* m_pList;
};

// Pages, keyboards and menus share the pane over a page list.
class CPageListPane : public CListPane {
 public:
  CPageListCtrl* GetPageList() const;

 protected:
  CPageListPane(UINT paneId, UINT caption, UINT popupMenu, const char* popupName, const CListPaneCmds& cmds,
                UINT question, CPageListCtrl* list, QWidget* parent);
  std::vector<int> SnapshotIds() const override;
  sudo::SudoRd* MakeRecord() const override;
  void OnAdd() override;
  void RemoveSelected() override;
  void OnEvent(UINT event, ULONG_PTR p1, ULONG_PTR p2) override;
  const char* ItemWord() const override { return "page"; }
};

class CPagePane : public CPageListPane {
 public:
  static constexpr UINT kPaneId = 1101;
  explicit CPagePane(QWidget* parent = nullptr);

 protected:
  const char* HandlerName() const override { return "CPagePane::OnMenuCommand"; }
};

class CKeyboardPane : public CPageListPane {
 public:
  static constexpr UINT kPaneId = 1102;
  explicit CKeyboardPane(QWidget* parent = nullptr);

 protected:
  const char* HandlerName() const override { return "CKeyboardPane::OnMenuCommand"; }
};

class CMenuPane : public CPageListPane {
 public:
  static constexpr UINT kPaneId = 1103;
  explicit CMenuPane(QWidget* parent = nullptr);

 protected:
  const char* HandlerName() const override { return "CMenuPane::OnMenuCommand"; }
};

class CUserImagePane : public CListPane {
 public:
  static constexpr UINT kPaneId = 1104;
  explicit CUserImagePane(QWidget* parent = nullptr);

  CUserImageListCtrl* GetImageList() const;
  // Asks for image files and adds each as a new user image, sized as the
  // picker says.
  void AddImages();
  // Adds the files: each at its own size limited to the screen, or at the
  // given size when `width` and `height` are above 0.
  void AddFiles(const QStringList& files, int width = 0, int height = 0);

 protected:
  std::vector<int> SnapshotIds() const override;
  sudo::SudoRd* MakeRecord() const override;
  void OnAdd() override { AddImages(); }
  void RemoveSelected() override;
  void OnRenumber() override;
  void OnEvent(UINT event, ULONG_PTR p1, ULONG_PTR p2) override;
  const char* HandlerName() const override { return "CUserImagePane::OnMenuCommand"; }
  const char* ItemWord() const override { return "image"; }
};
