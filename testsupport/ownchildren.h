// The child processes of a test process, read from /proc. Programs the system
// starts are reaped by a background thread, so a child that has just ended is a
// zombie for a moment: tests wait for what they count instead of looking once.
#pragma once

#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

struct OwnChildCount {
  int all = 0;    // running or ended
  int ended = 0;  // ended and not reaped yet (zombies)
};

inline OwnChildCount CountOwnChildren() {
  OwnChildCount count;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.readAll();
    // The state and the parent's id follow the command name, which may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2 || fields[1].toInt() != getpid()) continue;
    ++count.all;
    if (fields[0] == "Z") ++count.ended;
  }
  return count;
}

// True once the children that `which` counts are gone; false when some are
// still there after `ms` milliseconds.
inline bool OwnChildrenGoneWithin(int ms, int OwnChildCount::*which) {
  const QDeadlineTimer guard(ms);
  while (CountOwnChildren().*which > 0) {
    if (guard.hasExpired()) return false;
    usleep(10000);
  }
  return true;
}

// Every child of this process has ended and been reaped.
inline bool NoChildLeftWithin(int ms) { return OwnChildrenGoneWithin(ms, &OwnChildCount::all); }

// No ended child is left unreaped (children still running are not waited for).
inline bool NoZombieLeftWithin(int ms) { return OwnChildrenGoneWithin(ms, &OwnChildCount::ended); }
