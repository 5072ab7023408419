// The recent-project list: the 16 projects opened last, newest first, kept in
// the settings section "ProjectMRU" as "project1" ... "project16" and shown in
// the File menu's "最近的工程(&J)" sub-menu.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/wintypes.h"

class QMenu;

class CMyRecentFiles {
 public:
  static constexpr int kSize = 16;
  static constexpr int kDisplayLength = 64;
  // Command of entry 0; entry i has kFirstCommand + i.
  static constexpr UINT kFirstCommand = 10021;

  int GetSize() const { return kSize; }
  // The path of entry i; empty for an empty entry or an index outside the list.
  QString GetEntry(int index) const;
  // Puts the path first, removing an equal entry further down; the 17th drops
  // out. An empty path is ignored.
  void Add(const QString& path);
  void Remove(int index);

  void ReadList();
  void WriteList() const;

  // The path shortened to at most 64 characters for the menu: the first folder,
  // "..." and the file name when the whole path is longer.
  QString GetDisplayName(int index) const;
  // Rebuilds the entries of `menu` (actions carrying the commands 10021 ...
  // 10036): "1 name" ... in list order ("&" doubled), or, with an empty list,
  // the menu's placeholder item disabled with its first text.
  void UpdateMenu(QMenu* menu);

 private:
  QStringList m_paths;
  QString m_placeholder;
};
