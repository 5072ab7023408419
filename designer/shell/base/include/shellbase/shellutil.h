// Small services the shell, the document, the dialogs and the property pages
// share: status-bar messages, the broadcast of designer events and context
// menus by menu id.
#pragma once

#include <QString>
#include <functional>
#include <span>
#include <utility>

#include "platform/strformat.h"
#include "platform/wintypes.h"

class QAction;
class QMenu;
class QPoint;
class QWidget;

// The status-bar message; `kind` (1 notice, 3 refused input) is not shown.
void ShowStatusMessageId(int kind, UINT id);
// A null text shows the idle text "就绪".
void ShowStatusMessage(int kind, const QString& text);
void ShowStatusMessageFormatA(int kind, UINT id, std::span<const CFmtArg> args);
template <class... A>
void ShowStatusMessageFormat(int kind, UINT id, A&&... a) {
  const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
  ShowStatusMessageFormatA(kind, id, args);
}

// A debug trace line on standard output: "[function:line] message", with the
// qualified function name. Also the log of an error that is caught and dropped.
void DebugTrace(const char* function, int line, const QString& message);

// Broadcasts a designer event on the application data's event bus; nothing
// before the application data exist.
void BroadcastEvent(UINT event, void* p1, LONG_PTR p2);

// One item of a pop-up menu: a command id with its text, or a separator (id 0).
struct CMenuTableItem {
  UINT id;
  const char* text;  // UTF-8
};
// Makes a pop-up menu known by its id (121 "PagePanePopup" ...).
void RegisterMenuTable(UINT menuId, std::span<const CMenuTableItem> items);

// Shows pop-up menu `menuId` at the screen point (x, y); a negative x or y puts
// it at the owner's top-left client corner. The owner handles the commands: an
// item is enabled (and checked) as the owner's action carrying its id in data()
// is, triggers that action, and is disabled when the owner has none. FALSE
// without an owner or a menu of that id.
BOOL ShowPopupMenu(UINT menuId, const QString& name, int x, int y, QWidget* owner, BOOL ownMessages = TRUE);

// Runs a built pop-up menu at a screen point and returns the chosen item (or
// null); tests replace it. An empty function restores QMenu::exec.
using PopupMenuPresenter = std::function<QAction*(QMenu& menu, const QPoint& at)>;
void SetPopupMenuPresenter(PopupMenuPresenter presenter);
// Runs a built pop-up menu at a screen point through the presenter (QMenu::exec
// without one) and returns the chosen item, or null.
QAction* RunPopupMenu(QMenu& menu, const QPoint& at);
