/*
 * Builds a QMenu from a command table and runs it at the pointer or, for a keyboard request, at
 * the client origin.
 */
#include "popupmenu.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMenu>

std::unique_ptr<QMenu> BuildPopupMenu(QWidget* owner, std::span<const CPopupCommand> commands) {
  auto menu = std::make_unique<QMenu>(owner);
  for (const CPopupCommand& c : commands) {
    if (c.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(c.text));
    action->setObjectName(QString::number(c.id));
    action->setData(c.id);
    // A command without a test is enabled.
    action->setEnabled(!c.enabled || c.enabled());
    // The connection keeps its own copy of run, so the table may be a local of the caller; it ends
    // when the owner is destroyed.
    QObject::connect(action, &QAction::triggered, owner, c.run);
  }
  return menu;
}

void TrackPopupMenu(QWidget* owner, QMenu& menu, const QContextMenuEvent& event) {
  QWidget* client = owner;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(owner)) client = area->viewport();
  const QPoint at =
      event.reason() == QContextMenuEvent::Keyboard ? client->mapToGlobal(QPoint(0, 0)) : event.globalPos();
  menu.exec(at);
}
