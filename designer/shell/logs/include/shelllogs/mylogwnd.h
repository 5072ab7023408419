// The base of the designer's log windows, over the shared log window: a clear
// command, a context menu owned by the window, a cancel operation for the task
// that writes into the log, and links in the lines. A line that holds
// "(IID=<widget id>)" or "(PID=<page id>)" opens, on a double-click, the widget
// (its page opened, the widget selected, the view focused) or the page, while
// a project is open.
//
// The designer's log windows live in a namespace of their own, apart from the
// shared CMyLogWnd that the simulator and portwatch use.
#pragma once

#include <QString>
#include <functional>

#include "platform/wintypes.h"
#include "uilib/mylogwnd.h"

class QAction;

namespace designer {

class CMyLogWnd : public ::CMyLogWnd {
 public:
  // Command ids of the log windows.
  static constexpr UINT kCmdClear = 20010;
  static constexpr UINT kCmdCancel = 20011;

  // {page id, widget id} of the link in `text`, -1 where absent. The widget link
  // is looked for first, anywhere in the text; the page link only when the text
  // has no widget link. A number that is not an int is no link. FALSE without a
  // link.
  static BOOL ParseLinkText(const QString& text, int out[2]);

  // Cancels the task whose messages the window shows; nothing here.
  virtual void CancelTask();
  // Sets the enabled state of the window's commands.
  virtual void UpdateCommands();
  // The action of a command of the window (its data and object name are the id).
  QAction* FindCommand(UINT id) const;

 protected:
  // `menuId` and `menuName` name the context menu of the window.
  CMyLogWnd(UINT menuId, const QString& menuName, QWidget* parent);
  QAction* AddCommand(UINT id, std::function<void()> handler);

  void OnDblClkLine(int line) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  UINT m_menuId;
  QString m_menuName;
};

}  // namespace designer
