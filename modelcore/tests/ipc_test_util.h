// Shared-memory helpers of the inter-process tests: they look at /dev/shm directly,
// as another program would, and plant objects there.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>

#include "shmleaks.h"

inline QString ShmPath(const QString& name) { return QStringLiteral("/dev/shm/") + name; }
inline bool ShmExists(const QString& name) { return QFile::exists(ShmPath(name)); }
inline QByteArray ShmBytes(const QString& name) {
  QFile f(ShmPath(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A name no other test process uses. It carries the process id as the names of
// the system do, so that the check for leftovers after each test finds it.
inline QString UniqueShmName(const char* prefix) {
  static std::atomic<int> serial{0};
  return QStringLiteral("%1%2%3").arg(QLatin1String(prefix), ShmPidField(getpid())).arg(serial++);
}

// An object made by the test with the given bytes (and, when owner >= 0, given to
// that user); unlinked again at the end of the test.
class CPlantedShm {
 public:
  CPlantedShm(const QString& name, const QByteArray& bytes, int owner = -1) : m_path(('/' + name).toUtf8()) {
    const int fd = shm_open(m_path.constData(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    m_ok = fd >= 0 && write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size() &&
           (owner < 0 || fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(owner)) == 0);
    if (fd >= 0) close(fd);
  }
  ~CPlantedShm() { shm_unlink(m_path.constData()); }
  bool ok() const { return m_ok; }

 private:
  QByteArray m_path;
  bool m_ok = false;
};

// The user that planted objects are given to; chown needs root.
constexpr int kOtherUser = 65534;
inline bool CanPlantForeign() { return geteuid() == 0; }
