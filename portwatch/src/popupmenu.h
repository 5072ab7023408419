// The context menus of portwatch's favourites and traffic log: a table of
// commands, each with its id (the action's object name and data), text, the
// test that enables it and its handler; id 0 is a separator.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <span>

class QContextMenuEvent;
class QMenu;
class QWidget;

struct CPopupCommand {
  int id;
  const char* text;
  std::function<bool()> enabled;
  std::function<void()> run;
};

// The menu as it would open now, every command enabled or not by its test.
std::unique_ptr<QMenu> BuildPopupMenu(QWidget* owner, std::span<const CPopupCommand> commands);
// Opens the menu at the pointer, or at the owner's client origin when the
// keyboard asked for it.
void TrackPopupMenu(QWidget* owner, QMenu& menu, const QContextMenuEvent& event);
