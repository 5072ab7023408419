/*
 * Passes UTF-16 text between two processes through shared memory that holds a small header and a
 * text area, guarded by a shared mutex. One side creates the channel under a name; the other opens
 * it by that name and learns the mutex's name from the header. Write appends behind the waiting
 * text, Read takes from the front and moves the rest down, and the count of waiting bytes in the
 * header ties the two together. Cancelling is a separate flag that needs no lock.
 */
#include "modelcore/ipc/buildmsg.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "shmmutex.h"
#include "shmnames.h"
#include "shmobject.h"

namespace {

// Layout of the channel, little-endian.
constexpr DWORD kBuildMsgMagic = 0x78636867;
constexpr size_t kOffTotal = 4;
constexpr size_t kOffCapacity = 8;
constexpr size_t kOffWaiting = 12;
constexpr size_t kOffCancel = 16;
constexpr size_t kOffMutexName = 20;
constexpr size_t kMutexNameChars = 260;
// The lock name takes 260 * 2 = 520 bytes from offset 20, so the text starts at 540.
constexpr size_t kOffText = 540;
constexpr size_t kOverhead = 544;  // header, and four zero bytes after the text area
constexpr DWORD kLockWaitMs = 10000;
constexpr int kMaxLockNames = 16;

class CProjBuildMsg final : public CObjBaseImpl<IProjBuildMsg> {
 public:
  HRESULT Create(const QString& name, UINT capacity);
  HRESULT Open(const QString& name);

  // Read without the mutex, so the answer does not wait for a reader or writer that holds it. The
  // acquire pairs with the release in Cancel.
  BOOL IsCancelled() override { return Word(kOffCancel).load(std::memory_order_acquire) != 0 ? TRUE : FALSE; }
  void Cancel() override { Word(kOffCancel).store(1, std::memory_order_release); }
  UINT Read(QString* buffer, UINT size) override;
  UINT Write(const QString& text, UINT count) override;
  UINT GetPendingSize() override {
    UnlinkOnceOpened();  // the designer's reader polls this between reads
    return Word(kOffWaiting).load(std::memory_order_acquire);
  }

 private:
  // The offset must be a multiple of 4, because atomic_ref needs an aligned word.
  std::atomic_ref<DWORD> Word(size_t offset) const {
    return std::atomic_ref<DWORD>(*reinterpret_cast<DWORD*>(m_shm.Data() + offset));
  }
  char16_t* Text() const { return reinterpret_cast<char16_t*>(m_shm.Data() + kOffText); }
  // The waiting count, or -1 when the other side left a value that cannot be right.
  long long Waiting() const {
    // The count is in bytes, so an odd value would split a character. The bound is this side's own
    // m_capacity, which keeps Read and Write inside the text area whatever the header says.
    const DWORD w = Word(kOffWaiting).load(std::memory_order_relaxed);
    return (w % 2 == 0 && w <= m_capacity) ? static_cast<long long>(w) : -1;
  }
  HRESULT CreateLock(const QString& channel, QString* lockName);
  void UnlinkOnceOpened();

  CShmObject m_shm;
  CShmMutex m_mutex;
  UINT m_capacity = 0;  // kept here, never re-read from the shared header
  bool m_creator = false;
  std::atomic<bool> m_unlinked{false};
};

// The creator removes both names as soon as the other side holds the channel and
// its lock: from then on neither side can leave them behind, however it ends.
void CProjBuildMsg::UnlinkOnceOpened() {
  if (!m_creator || m_unlinked.load(std::memory_order_relaxed) || !m_mutex.WasOpened()) return;
  // Two threads may pass the test above together; the exchange lets one of them go on to unlink.
  if (m_unlinked.exchange(true)) return;
  m_shm.Unlink();
  m_mutex.Unlink();
}

// "Mutex" + the channel's name; should that be taken, the same with a suffix. The
// opener finds the name in the header either way.
HRESULT CProjBuildMsg::CreateLock(const QString& channel, QString* lockName) {
  for (int i = 0; i < kMaxLockNames; ++i) {
    QString candidate = QLatin1String(ShmNames::kLock) + channel;
    if (i > 0) candidate += QStringLiteral("_%1").arg(ShmCounter() & 0xFFFFFFFFu, 0, 16).toUpper();
    // The header field has 260 places and Open insists on a NUL within them, so a name has at most
    // 259 characters.
    if (static_cast<size_t>(candidate.size()) >= kMutexNameChars) return E_FAIL;
    const int err = m_mutex.Create(candidate);
    if (err == 0) {
      *lockName = candidate;
      return S_OK;
    }
    // A name already taken is worth another candidate; other errors end the attempt.
    if (err != EEXIST) return E_FAIL;
  }
  return E_FAIL;
}

HRESULT CProjBuildMsg::Create(const QString& name, UINT capacity) {
  // A name of 254 characters passes and one of 255 does not, which leaves space for the lock's
  // prefix.
  if (name.isEmpty() || name.size() + 5 > 259) return E_FAIL;
  const unsigned long long total = static_cast<unsigned long long>(capacity) + kOverhead;
  if (total > 0xFFFFFFFFull) return E_FAIL;
  QString lockName;
  // The lock comes before the memory, so its name is ready for the header and an opener that finds
  // the channel finds a lock that exists.
  if (FAILED(CreateLock(name, &lockName))) return E_FAIL;
  if (m_shm.Create(name, static_cast<size_t>(total)) != 0) return E_FAIL;
  m_capacity = capacity;
  m_creator = true;
  BYTE* base = m_shm.Data();
  const DWORD header[] = {static_cast<DWORD>(total), capacity};
  std::memcpy(base + kOffTotal, header, sizeof header);
  std::memcpy(base + kOffMutexName, lockName.utf16(), static_cast<size_t>(lockName.size()) * 2);
  // The magic goes in last: an opener sees either nothing or a finished header.
  Word(0).store(kBuildMsgMagic, std::memory_order_release);
  return S_OK;
}

HRESULT CProjBuildMsg::Open(const QString& name) {
  if (name.isEmpty() || m_shm.Open(name, kOverhead, true) != 0) return E_FAIL;
  // The acquire pairs with the release store in Create: once the magic is seen, the fields written
  // before it are visible too.
  if (Word(0).load(std::memory_order_acquire) != kBuildMsgMagic) return E_FAIL;
  const DWORD total = Word(kOffTotal).load(std::memory_order_relaxed);
  const DWORD capacity = Word(kOffCapacity).load(std::memory_order_relaxed);
  // A channel without a text area could never carry a message.
  if (capacity == 0 || static_cast<unsigned long long>(capacity) + kOverhead != total || total > m_shm.Size())
    return E_FAIL;
  m_capacity = capacity;
  // Has to follow the assignment of m_capacity, which Waiting compares against.
  if (Waiting() < 0) return E_FAIL;
  char16_t lockName[kMutexNameChars];
  // Copied out first, so the name that is checked is the name that is opened even if the header
  // changes meanwhile.
  std::memcpy(lockName, m_shm.Data() + kOffMutexName, sizeof lockName);
  const char16_t* end = std::find(lockName, lockName + kMutexNameChars, u'\0');
  if (end == lockName || end == lockName + kMutexNameChars) return E_FAIL;
  if (m_mutex.Open(QString::fromUtf16(lockName, end - lockName)) != 0) return E_FAIL;
  // Comes last because it is what allows the creator to remove both names, and by now this side
  // holds the memory and the lock.
  m_mutex.MarkOpened();
  return S_OK;
}

// Takes one message or part of it and returns the characters consumed, a NUL included, while the
// buffer gets the text without it. With "ab", NUL, "cd", NUL waiting (12 bytes) and a large size,
// it returns 3, sets "ab" and leaves 6 bytes for the next call.
UINT CProjBuildMsg::Read(QString* buffer, UINT size) {
  if (!buffer || size == 0) return 0;
  buffer->clear();
  // The size counts a place for the terminator, so 1 leaves none for text.
  if (size == 1) return 0;
  UnlinkOnceOpened();
  if (!m_mutex.Lock(kLockWaitMs)) return 0;
  UINT taken = 0;
  const long long waiting = Waiting();
  if (waiting >= 2) {
    const char16_t* text = Text();
    const UINT available = static_cast<UINT>(waiting / 2);
    bool nul = false;
    while (taken < size - 1 && taken < available && !nul) nul = text[taken++] == u'\0';
    *buffer = QString::fromUtf16(text, nul ? taken - 1 : taken);
    const size_t left = static_cast<size_t>(waiting) - taken * 2u;
    // Source and target overlap when more is left than was taken, hence memmove.
    std::memmove(Text(), text + taken, left);
    Word(kOffWaiting).store(static_cast<DWORD>(left), std::memory_order_release);
  }
  m_mutex.Unlock();
  return taken;
}

// Appends up to count characters, in pieces if the channel fills up, and returns how many went in.
// A result below the count means that the time ran out, the lock was not obtained or the waiting
// count was invalid; pieces already written stay there for the reader.
UINT CProjBuildMsg::Write(const QString& text, UINT count) {
  if (text.isNull() || count == 0) return 0;
  const UINT available = static_cast<UINT>(text.size()) + 1;  // the text and its terminating NUL
  if (count == kWriteWithNul) {
    if (text.isEmpty()) return 0;
    count = available;
  }
  // A count beyond the text includes its NUL and stops there: "abc" with a count of 10 sends 4
  // characters, with a count of 3 no NUL.
  count = std::min(count, available);
  UnlinkOnceOpened();
  const char16_t* source = reinterpret_cast<const char16_t*>(text.utf16());
  const auto start = std::chrono::steady_clock::now();
  UINT written = 0;
  for (;;) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // The 10 seconds cover the whole write, not each attempt: after 4000 ms the next lock may take
    // 6000 ms at most.
    if (elapsed >= kLockWaitMs) break;
    if (!m_mutex.Lock(kLockWaitMs - static_cast<DWORD>(elapsed))) break;
    const long long waiting = Waiting();
    if (waiting < 0) {
      m_mutex.Unlock();
      break;
    }
    // In characters: a capacity of 100 with 40 bytes waiting has room for 30. In a full channel n
    // becomes 0 and the loop just waits.
    const UINT room = static_cast<UINT>((m_capacity - waiting) / 2);
    const UINT n = std::min(count - written, room);
    std::memcpy(Text() + waiting / 2, source + written, n * 2u);
    Word(kOffWaiting).store(static_cast<DWORD>(waiting + n * 2), std::memory_order_release);
    m_mutex.Unlock();
    written += n;
    if (written == count) break;
    // The channel is full: give the reader a moment instead of spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return written;
}

}  // namespace

// Joins the prefix, process id, thread id and low 32 bits of the millisecond count, the numbers in
// hexadecimal. The upper-casing covers the prefix as well.
QString NewBuildChannelName() {
  const ULONGLONG tick = ShmCounter() / 1000000u;  // milliseconds
  return QStringLiteral("%1_%2_%3_%4")
      .arg(QLatin1String(ShmNames::kBuildChannel))
      .arg(static_cast<uint>(getpid()), 0, 16)
      .arg(ShmThreadId(), 0, 16)
      .arg(static_cast<DWORD>(tick), 0, 16)
      .toUpper();
}

extern "C" HRESULT CreateBuildMsgObject(BOOL create, const QString& name, UINT capacity, IProjBuildMsg** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (name.isNull()) return E_INVALIDARG;
  CProjBuildMsg* obj = nullptr;
  const HRESULT hr = ProjNewObject<CProjBuildMsg>(&obj);
  if (FAILED(hr)) return hr;
  if (FAILED(create ? obj->Create(name, capacity) : obj->Open(name))) {
    // The caller gets no half-opened channel: the object is released and *out stays null.
    obj->Release();
    return E_FAIL;
  }
  *out = obj;
  return S_OK;
}
