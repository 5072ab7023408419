// The build-message channel as the designer finds it: a channel is made, the
// input is written over its shared memory (all but the lock's name, so the lock
// stays the channel's own), and a second side opens it, drains it and writes.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "modelcore/ipc/buildmsg.h"

namespace {

constexpr UINT kCapacity = 512;
// Header fields before the lock's name, and where the text area starts.
constexpr size_t kHeadBytes = 20;
constexpr size_t kTextAt = 540;

bool Overwrite(const QByteArray& posixName, const uint8_t* data, size_t size) {
  const int fd = shm_open(posixName.constData(), O_RDWR, 0600);
  if (fd < 0) return false;
  const size_t head = std::min(size, kHeadBytes);
  bool ok = pwrite(fd, data, head, 0) == static_cast<ssize_t>(head);
  const size_t text = std::min<size_t>(size - head, kCapacity + 4);
  if (ok && text) ok = pwrite(fd, data + head, text, kTextAt) == static_cast<ssize_t>(text);
  close(fd);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static unsigned serial = 0;
  const QString name = QStringLiteral("fuzzmsg_%1_%2").arg(getpid()).arg(++serial);
  CVelObjPtr<IProjBuildMsg> owner;
  if (FAILED(CreateBuildMsgObject(TRUE, name, kCapacity, &owner))) return 0;
  if (!Overwrite("/" + name.toUtf8(), data, size)) return 0;
  CVelObjPtr<IProjBuildMsg> peer;
  if (FAILED(CreateBuildMsgObject(FALSE, name, 0, &peer))) return 0;
  peer->IsCancelled();
  peer->GetPendingSize();
  QString text;
  // Each read takes at least one character, so this ends.
  for (int i = 0; i <= static_cast<int>(kCapacity) && peer->Read(&text, 64) > 0; ++i) {
  }
  // Whatever the header said, a drained channel carries a short message across.
  if (peer->GetPendingSize() == 0 && peer->Write(QStringLiteral("ok"), IProjBuildMsg::kWriteWithNul) == 3 &&
      (owner->Read(&text, 64) != 3 || text != QStringLiteral("ok"))) {
    std::fprintf(stderr, "a message written to a drained channel did not arrive whole\n");
    std::abort();
  }
  peer->Cancel();
  if (!owner->IsCancelled()) std::abort();
  return 0;
}
