/*
 * Offers status messages, tracing, event broadcasts and popup menus to the rest of the shell. A
 * menu is registered once as a table of ids and texts and built afresh at each showing, taking its
 * enabled and checked states from the owner's actions with the same ids. Choosing an item triggers
 * the owner's action, so the command logic stays there. A presenter can be installed to stand in
 * for the menu's own exec().
 */
#include "shellbase/shellutil.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <map>
#include <vector>

#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/framehooks.h"

namespace {

struct MenuTable {
  std::vector<CMenuTableItem> items;
  QString name;  // given at the first showing
};

std::map<UINT, MenuTable>& MenuTables() {
  // Created at the first call, so registration works even during static initialisation.
  static std::map<UINT, MenuTable> tables;
  return tables;
}

PopupMenuPresenter& Presenter() {
  static PopupMenuPresenter presenter;
  return presenter;
}

QAction* OwnerAction(QWidget* owner, UINT id) {
  // Searches the owner's descendants first, then the actions merely added to it, which may have
  // another parent. The first match wins.
  for (QAction* action : owner->findChildren<QAction*>()) {
    if (action->data().toUInt() == id) return action;
  }
  for (QAction* action : owner->actions()) {
    if (action->data().toUInt() == id) return action;
  }
  return nullptr;
}

void BuildMenu(QMenu& menu, const MenuTable& table, QWidget* owner) {
  for (const CMenuTableItem& item : table.items) {
    if (item.id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* target = OwnerAction(owner, item.id);
    QAction* shown = menu.addAction(QString::fromUtf8(item.text));
    shown->setData(item.id);
    // An item whose id has no action at the owner is still shown, but disabled.
    shown->setEnabled(target && target->isEnabled());
    if (target && target->isCheckable()) {
      shown->setCheckable(true);
      shown->setChecked(target->isChecked());
    }
    if (target)
      QObject::connect(shown, &QAction::triggered, target, [t = QPointer<QAction>(target)] {
        // The pointer turns null if the target is deleted while the menu is open.
        if (t) t->trigger();
      });
  }
}

}  // namespace

void ShowStatusMessageId(int kind, UINT id) { ShowStatusMessage(kind, LoadStr(id)); }

void ShowStatusMessage(int, const QString& text) {
  const CFrameHooks& hooks = FrameHooks();
  // A null text brings back the idle text, whereas an empty one that is not null is shown as it
  // is.
  if (hooks.setMessageText) hooks.setMessageText(text.isNull() ? LoadStr(kStrIdle) : text);
}

void ShowStatusMessageFormatA(int kind, UINT id, std::span<const CFmtArg> args) {
  CVelStrFormat format;
  ShowStatusMessage(kind, format.FormatIA(id, args));
}

void DebugTrace(const char* function, int line, const QString& message) {
  std::printf("[%s:%d] %s\n", function, line, message.toUtf8().constData());
  // Flushed at once, so the line is out even if the program ends abruptly next.
  std::fflush(stdout);
}

void BroadcastEvent(UINT event, void* p1, LONG_PTR p2) {
  if (CAppData* data = theApp.m_pAppData) {
    data->m_eventLib.Broadcast(event, reinterpret_cast<ULONG_PTR>(p1), static_cast<ULONG_PTR>(p2));
  }
}

void RegisterMenuTable(UINT menuId, std::span<const CMenuTableItem> items) {
  // Registering again replaces the items but keeps a name already given.
  MenuTables()[menuId].items.assign(items.begin(), items.end());
}

BOOL ShowPopupMenu(UINT menuId, const QString& name, int x, int y, QWidget* owner, BOOL) {
  if (!owner) return FALSE;
  const auto it = MenuTables().find(menuId);
  if (it == MenuTables().end()) return FALSE;
  // The first name that is not null stays; later calls cannot rename the menu.
  if (it->second.name.isNull()) it->second.name = name;
  // One negative coordinate is enough: (-1, 50) opens at the owner's top left corner. Other values
  // are taken as global coordinates.
  const QPoint at = x < 0 || y < 0 ? owner->mapToGlobal(QPoint(0, 0)) : QPoint(x, y);
  QMenu menu(owner);
  menu.setObjectName(it->second.name);
  BuildMenu(menu, it->second, owner);
  const PopupMenuPresenter& presenter = Presenter();
  if (!presenter) {
    menu.exec(at);  // triggers the chosen item itself
    return TRUE;
  }
  QAction* chosen = presenter(menu, at);
  // The presenter only hands back a choice, so the item is triggered here, which passes on to the
  // owner's action through the connection made in BuildMenu.
  if (chosen && chosen->isEnabled()) chosen->trigger();
  return TRUE;
}

void SetPopupMenuPresenter(PopupMenuPresenter presenter) { Presenter() = std::move(presenter); }

QAction* RunPopupMenu(QMenu& menu, const QPoint& at) {
  const PopupMenuPresenter& presenter = Presenter();
  // exec() has already triggered the action it returns; for a presenter's choice no trigger is
  // added here.
  return presenter ? presenter(menu, at) : menu.exec(at);
}
