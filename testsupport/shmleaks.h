// Shared objects of one process in /dev/shm, and a check that a test program
// leaves none of its own behind. The names of this system carry the creating
// process's id as "_<PID>_" in upper-case hexadecimal, and so do the names tests
// make up; that is what identifies them.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QString>
#include <QStringList>

inline QString ShmPidField(qint64 pid) { return QStringLiteral("_%1_").arg(pid, 0, 16).toUpper(); }

// The /dev/shm entries whose names carry `pid` (semaphores as "sem.<name>").
inline QStringList ShmObjectsOf(qint64 pid) {
  const QString field = ShmPidField(pid);
  QStringList found;
  for (const QString& entry : QDir(QStringLiteral("/dev/shm")).entryList(QDir::Files | QDir::System))
    if (entry.contains(field)) found << entry;
  return found;
}

// Registered once per test program: each test runs in a process of its own, so
// every test is checked. Objects of an earlier process with the same id are
// not counted.
class CShmLeakCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    const QStringList before = ShmObjectsOf(getpid());
    m_before = QSet<QString>(before.begin(), before.end());
  }
  void TearDown() override {
    QStringList left;
    for (const QString& entry : ShmObjectsOf(getpid()))
      if (!m_before.contains(entry)) left << entry;
    EXPECT_TRUE(left.isEmpty()) << "left in /dev/shm: " << left.join(QStringLiteral(", ")).toStdString();
  }

 private:
  QSet<QString> m_before;
};
