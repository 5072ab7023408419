/*
 * Keeps a short list of project paths, newest first, and mirrors it in the settings and in a menu.
 * Add and Remove change only the list in memory; WriteList stores it and ReadList replaces it.
 * UpdateMenu rebuilds the menu items, whose command ids are kFirstCommand plus the list index, so
 * an id maps back to its entry only until the list changes.
 */
#include "shellbase/myrecentfiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "shellbase/appsettings.h"

namespace {

const QString kSection = QStringLiteral("ProjectMRU");

// Stored names count from one: index 0 is "project1".
QString EntryName(int index) { return QStringLiteral("project%1").arg(index + 1); }

bool IsRecentCommand(const QAction* action) {
  bool ok = false;
  const uint id = action->data().toUInt(&ok);
  // ok rejects actions without numeric data, such as separators, before the id is compared.
  return ok && id >= CMyRecentFiles::kFirstCommand && id < CMyRecentFiles::kFirstCommand + CMyRecentFiles::kSize;
}

}  // namespace

QString CMyRecentFiles::GetEntry(int index) const {
  return index >= 0 && index < m_paths.size() ? m_paths[index] : QString();
}

void CMyRecentFiles::Add(const QString& path) {
  if (path.isEmpty()) return;
  // A path already listed moves to the front instead of appearing twice.
  m_paths.removeAll(path);
  m_paths.prepend(path);
  while (m_paths.size() > kSize) m_paths.removeLast();
}

void CMyRecentFiles::Remove(int index) {
  if (index >= 0 && index < m_paths.size()) m_paths.removeAt(index);
}

void CMyRecentFiles::ReadList() {
  m_paths.clear();
  auto settings = CAppSettings::Open(kSection);
  for (int i = 0; i < kSize; ++i) {
    const QString path = settings->value(EntryName(i)).toString();
    // Gaps are closed: with only project1 and project3 stored, the latter gets index 1.
    if (!path.isEmpty()) m_paths << path;
  }
}

void CMyRecentFiles::WriteList() const {
  auto settings = CAppSettings::Open(kSection);
  for (int i = 0; i < kSize; ++i) {
    if (i < m_paths.size()) {
      settings->setValue(EntryName(i), m_paths[i]);
    } else {
      // Clears slots left over from a longer list, which ReadList would otherwise bring back.
      settings->remove(EntryName(i));
    }
  }
}

QString CMyRecentFiles::GetDisplayName(int index) const {
  const QString path = GetEntry(index);
  if (path.size() <= kDisplayLength) return path;
  const QString name = QFileInfo(path).fileName();
  // The search starts at 1 to skip the leading slash: for /home/user/work/a.prj it finds 5, so the
  // head is /home and the result /home/.../a.prj.
  const qsizetype firstEnd = path.indexOf(QLatin1Char('/'), 1);
  const QString head = firstEnd > 0 ? path.left(firstEnd) : QString();
  const QString shortened = head + QStringLiteral("/.../") + name;
  if (shortened.size() <= kDisplayLength) return shortened;
  // Three characters are kept free for the dots, so the cut name just fits kDisplayLength.
  return name.size() <= kDisplayLength ? name : name.left(kDisplayLength - 3) + QStringLiteral("...");
}

void CMyRecentFiles::UpdateMenu(QMenu* menu) {
  if (!menu) return;
  QList<QAction*> old;
  for (QAction* action : menu->actions()) {
    if (IsRecentCommand(action)) old << action;
  }
  // The text of the empty-list item is taken once, before the first rebuild deletes that item.
  if (m_placeholder.isNull()) {
    for (QAction* action : old) {
      if (action->data().toUInt() == kFirstCommand) m_placeholder = action->text();
    }
  }
  // New items go in front of the first old one, so the old ones must stay until the inserts are
  // done. With none, a null position appends at the end.
  QAction* before = old.isEmpty() ? nullptr : old.first();
  const auto insert = [&](const QString& text, UINT id, bool enabled) {
    auto* action = new QAction(text, menu);
    action->setData(id);
    action->setEnabled(enabled);
    menu->insertAction(before, action);
  };
  if (GetEntry(0).isEmpty()) {
    insert(m_placeholder, kFirstCommand, false);
  } else {
    for (int i = 0; i < m_paths.size(); ++i) {
      QString name = GetDisplayName(i);
      // A single & would mark a shortcut letter in the menu text.
      name.replace(QLatin1Char('&'), QStringLiteral("&&"));
      // The name is filled in last, so a %1 inside it is not taken for a placeholder.
      insert(QStringLiteral("%1 %2").arg(i + 1).arg(name), kFirstCommand + i, true);
    }
  }
  for (QAction* action : old) {
    menu->removeAction(action);
    delete action;
  }
}
