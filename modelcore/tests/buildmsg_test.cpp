/*
 * Exercises a shared-memory message channel from both ends: one side creates it by name, the other
 * opens it, and UTF-16 text passes through a fixed-size area. The checks compare what the two
 * interfaces return with the raw bytes of the object, where the header carries sizes, a waiting
 * count, a cancel word and the name of a separate lock object. The creator must exist before an
 * opener, and the creator's calls can remove both names, so a test that needs the raw bytes or the
 * lock's name fetches them first. Further tests plant altered copies, foreign objects and a dead
 * lock holder to pin down when opening or writing still succeeds.
 */
#include "modelcore/ipc/buildmsg.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFile>
#include <cstring>
#include <functional>
#include <thread>

#include "ipc/shmmutex.h"
#include "ipc_test_util.h"
#include "modelcore/ipc/shmsweep.h"

namespace {

// Keeps the creation result next to the pointer, so a failed open can be checked as a temporary:
// Channel(FALSE, name).hr is read and the object is released at the end of that expression. The
// initializer of p runs before the constructor body, so the create call starts from null. Do not
// copy a Channel, since both copies would release the same pointer.
struct Channel {
  Channel(BOOL create, const QString& name, UINT capacity = 3072) {
    hr = CreateBuildMsgObject(create, name, capacity, &p);
  }
  ~Channel() { ProjRelease(p); }
  IProjBuildMsg* operator->() const { return p; }
  IProjBuildMsg* p = nullptr;
  HRESULT hr;
};

// Copies the four bytes out, so the offset needs no alignment. The caller must make sure that
// offset + 4 lies within the array, because nothing is checked here.
uint32_t Word(const QByteArray& b, int offset) {
  uint32_t v;
  std::memcpy(&v, b.constData() + offset, sizeof v);
  return v;
}
// The lock's name starts at byte 20 and is read up to its NUL, so the snapshot must hold a
// terminated name there.
QString MutexName(const QByteArray& b) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 20));
}

class BuildMsg : public ::testing::Test {
 protected:
  // The creator comes first because opening a name that does not exist fails. The opener passes
  // capacity 0, as the size is taken from the existing channel. A failed assertion here keeps the
  // test body from running.
  void SetUp() override {
    m_name = UniqueShmName("BUILD_TASK");
    m_writer = std::make_unique<Channel>(TRUE, m_name);
    ASSERT_EQ(m_writer->hr, S_OK);
    m_reader = std::make_unique<Channel>(FALSE, m_name, 0);
    ASSERT_EQ(m_reader->hr, S_OK);
  }
  IProjBuildMsg* writer() const { return m_writer->p; }
  IProjBuildMsg* reader() const { return m_reader->p; }

  QString m_name;
  // Members are destroyed in reverse order, so the reader closes before the creator unless a test
  // resets them itself.
  std::unique_ptr<Channel> m_writer, m_reader;
};

TEST_F(BuildMsg, LayoutOfANewChannel) {
  const QByteArray b = ShmBytes(m_name);
  // The object is 544 bytes larger than the text capacity: 3072 + 544 = 3616, the total also
  // stored at offset 4.
  ASSERT_EQ(b.size(), 3072 + 544);
  EXPECT_EQ(Word(b, 0), 0x78636867u);
  EXPECT_EQ(Word(b, 4), 3616u);
  EXPECT_EQ(Word(b, 8), 3072u);
  EXPECT_EQ(Word(b, 12), 0u);
  EXPECT_EQ(Word(b, 16), 0u);
  EXPECT_EQ(MutexName(b), QStringLiteral("Mutex") + m_name);
  // Has to be opened before the Write below: the reader is already attached, so that call removes
  // the name and the path could no longer be opened.
  QFile object(ShmPath(m_name));  // still readable once the name is gone
  ASSERT_TRUE(object.open(QIODevice::ReadOnly));
  ASSERT_EQ(writer()->Write(QStringLiteral("hi"), IProjBuildMsg::kWriteWithNul), 3u);
  const QByteArray after = object.readAll();
  // The waiting count is in bytes: "hi" and its NUL are 3 units of 2 bytes, so 6.
  EXPECT_EQ(Word(after, 12), 6u);
  // The text area follows the 520-byte name field: 20 + 520 = 540.
  EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(after.constData() + 540)), QStringLiteral("hi"));
}

TEST_F(BuildMsg, TextWithItsNulComesBackWhole) {
  EXPECT_EQ(writer()->Write(QStringLiteral("abc"), IProjBuildMsg::kWriteWithNul), 4u);
  // Write and Read count UTF-16 units with the NUL, while the pending size counts bytes: 4 units
  // give 8.
  EXPECT_EQ(reader()->GetPendingSize(), 8u);
  QString text;
  EXPECT_EQ(reader()->Read(&text, 10), 4u);
  EXPECT_EQ(text, QStringLiteral("abc"));
  EXPECT_EQ(reader()->GetPendingSize(), 0u);
  // Reading an empty channel returns 0 and also clears the text left from the call before.
  EXPECT_EQ(reader()->Read(&text, 10), 0u);
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(BuildMsg, EachReadReturnsOneMessage) {
  ASSERT_EQ(writer()->Write(QStringLiteral("first"), IProjBuildMsg::kWriteWithNul), 6u);
  ASSERT_EQ(writer()->Write(QStringLiteral("second"), IProjBuildMsg::kWriteWithNul), 7u);
  QString text;
  // Both messages are waiting at this point and the buffer could hold both, so it is the NUL that
  // ends the first read.
  EXPECT_EQ(reader()->Read(&text, 100), 6u);
  EXPECT_EQ(text, QStringLiteral("first"));
  EXPECT_EQ(reader()->Read(&text, 100), 7u);
  EXPECT_EQ(text, QStringLiteral("second"));
}

TEST_F(BuildMsg, ASmallBufferTakesAMessageInParts) {
  ASSERT_EQ(writer()->Write(QStringLiteral("abc"), IProjBuildMsg::kWriteWithNul), 4u);
  QString text;
  // One unit of the given size is not filled: size 3 takes "ab" and leaves "c" and the NUL, 4
  // bytes, for the next call.
  EXPECT_EQ(reader()->Read(&text, 3), 2u);
  EXPECT_EQ(text, QStringLiteral("ab"));
  EXPECT_EQ(reader()->GetPendingSize(), 4u);
  EXPECT_EQ(reader()->Read(&text, 3), 2u);
  EXPECT_EQ(text, QStringLiteral("c"));
}

TEST_F(BuildMsg, ArgumentEdges) {
  ASSERT_EQ(writer()->Write(QStringLiteral("abc"), IProjBuildMsg::kWriteWithNul), 4u);
  QString text = QStringLiteral("old");
  // A null target or a size of 0 returns before the text is touched, so "old" survives. Size 1 has
  // room for no unit but still clears the text.
  EXPECT_EQ(reader()->Read(nullptr, 10), 0u);
  EXPECT_EQ(reader()->Read(&text, 0), 0u);
  EXPECT_EQ(text, QStringLiteral("old"));
  EXPECT_EQ(reader()->Read(&text, 1), 0u);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(reader()->GetPendingSize(), 8u);  // nothing was taken

  EXPECT_EQ(writer()->Write(QString(), 5), 0u);
  EXPECT_EQ(writer()->Write(QStringLiteral("x"), 0), 0u);
  EXPECT_EQ(writer()->Write(QStringLiteral(""), IProjBuildMsg::kWriteWithNul), 0u);
  EXPECT_EQ(writer()->Write(QStringLiteral("xyz"), 2), 2u);  // part of a text, no NUL
  EXPECT_EQ(writer()->Write(QStringLiteral("q"), 100), 2u);  // never past the text's NUL
  // The "abc" written at the top is still waiting and comes out first, as 3 letters and a NUL.
  EXPECT_EQ(reader()->Read(&text, 100), 4u);
  EXPECT_EQ(reader()->Read(&text, 100), 4u);  // "xy" and "q" ran together into one message
  EXPECT_EQ(text, QStringLiteral("xyq"));
}

TEST_F(BuildMsg, CancelIsSharedAndSticky) {
  EXPECT_FALSE(writer()->IsCancelled());
  reader()->Cancel();
  EXPECT_TRUE(writer()->IsCancelled());
  // The snapshot by name works here because the creator has not yet called Read, Write or
  // GetPendingSize.
  EXPECT_EQ(Word(ShmBytes(m_name), 16), 1u);
  reader()->Cancel();
  EXPECT_TRUE(reader()->IsCancelled());
}

TEST_F(BuildMsg, ALongTextGoesThroughAsTheReaderMakesRoom) {
  QString sent;
  // A repeating alphabet makes lost or reordered parts show up in the final comparison. With its
  // NUL the text takes 2001 x 2 = 4002 bytes, more than the 3072 the channel holds, so Write has
  // to wait for the reader.
  for (int i = 0; i < 2000; ++i) sent += QChar(u'A' + i % 26);
  QString received;
  std::atomic<bool> writing{true};
  std::thread readerThread([&] {
    QString part;
    // The pending size is checked as well, so whatever is still waiting when Write returns is
    // drained before the thread ends.
    while (writing || reader()->GetPendingSize() > 0) {
      if (reader()->Read(&part, 2048) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Harmless after a read of 0, because that read left the part empty.
      received += part;
    }
  });
  const UINT written = writer()->Write(sent, IProjBuildMsg::kWriteWithNul);
  writing = false;
  // The join must come before the received text is compared, since the other thread appends to it
  // without a lock.
  readerThread.join();
  EXPECT_EQ(written, 2001u);
  EXPECT_EQ(received, sent);
}

// Takes the channel's full 10 s before giving up.
TEST_F(BuildMsg, WithoutAReaderAFullChannelDropsTheRest) {
  const QString sent(2000, QChar(u'x'));
  // 3072 bytes hold 1536 units, and the return value counts just those; the other 464 are not
  // written.
  EXPECT_EQ(writer()->Write(sent, 2000), 1536u);
  EXPECT_EQ(reader()->GetPendingSize(), 3072u);
}

TEST_F(BuildMsg, ALockHolderThatDiedDoesNotStallTheChannel) {
  CShmMutex lock;
  // Opened before the fork so that parent and child use the same lock, and before any Write, while
  // its name still exists.
  ASSERT_EQ(lock.Open(MutexName(ShmBytes(m_name))), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit runs no destructors or exit handlers, so the lock is not released on the way out and the
  // child does not go on with the test run. Exit code 0 tells the parent that the lock was really
  // taken.
  if (child == 0) _exit(lock.Lock(0) ? 0 : 1);  // dies holding the lock
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(writer()->Write(QStringLiteral("ok"), IProjBuildMsg::kWriteWithNul), 3u);
  QString text;
  EXPECT_EQ(reader()->Read(&text, 10), 3u);
  EXPECT_EQ(text, QStringLiteral("ok"));
}

TEST_F(BuildMsg, ReleaseLeavesNoObjectBehind) {
  // Read now, because the header that stores the name disappears with the channel.
  const QString lockName = MutexName(ShmBytes(m_name));
  ASSERT_TRUE(ShmExists(lockName));
  m_reader.reset();
  EXPECT_TRUE(ShmExists(m_name));  // the creator still holds it
  m_writer.reset();
  EXPECT_FALSE(ShmExists(m_name));
  EXPECT_FALSE(ShmExists(lockName));
}

// The creator removes both names at its first Read, Write or GetPendingSize after
// the other side has opened the channel: from then on a crash of either side
// leaves nothing.
TEST_F(BuildMsg, NamesGoOnceBothSidesHoldTheChannel) {
  const QString lockName = MutexName(ShmBytes(m_name));
  EXPECT_TRUE(ShmExists(m_name));
  EXPECT_TRUE(ShmExists(lockName));
  QString text;
  EXPECT_EQ(reader()->Read(&text, 10), 0u);  // the opener's calls leave the names
  EXPECT_TRUE(ShmExists(m_name));
  ASSERT_EQ(writer()->Write(QStringLiteral("ok"), IProjBuildMsg::kWriteWithNul), 3u);
  EXPECT_FALSE(ShmExists(m_name));
  EXPECT_FALSE(ShmExists(lockName));
  // Once the names are gone a further opener fails, although the two existing sides keep
  // exchanging text and the cancel state.
  EXPECT_EQ(Channel(FALSE, m_name).hr, E_FAIL);
  EXPECT_EQ(reader()->Read(&text, 10), 3u);
  EXPECT_EQ(text, QStringLiteral("ok"));
  reader()->Cancel();
  EXPECT_TRUE(writer()->IsCancelled());
}

TEST(BuildMsgOpen, NamesStayUntilSomeoneOpensTheChannel) {
  const QString name = UniqueShmName("BUILD_TASK");
  Channel creator(TRUE, name, 64);
  ASSERT_EQ(creator.hr, S_OK);
  QString text;
  ASSERT_EQ(creator->Write(QStringLiteral("a"), IProjBuildMsg::kWriteWithNul), 2u);
  // The creator has now written and read, yet both names remain, because nobody else has opened
  // the channel.
  EXPECT_EQ(creator->Read(&text, 10), 2u);
  const QString lockName = MutexName(ShmBytes(name));
  EXPECT_TRUE(ShmExists(name));
  EXPECT_TRUE(ShmExists(lockName));
  Channel opener(FALSE, name);
  ASSERT_EQ(opener.hr, S_OK);
  EXPECT_TRUE(ShmExists(name));
  EXPECT_EQ(creator->GetPendingSize(), 0u);  // as the designer's reader polls
  EXPECT_FALSE(ShmExists(name));
  EXPECT_FALSE(ShmExists(lockName));
}

TEST(BuildMsgOpen, NewNamesNameTheirCreatorForTheSweep) {
  const QString name = NewBuildChannelName();
  EXPECT_TRUE(name.startsWith(QLatin1String("BUILD_TASK_"))) << name.toStdString();
  EXPECT_EQ(ShmCreatorOf(name), getpid());
  EXPECT_EQ(ShmCreatorOf(QStringLiteral("Mutex") + name), getpid());
}

TEST(BuildMsgOpen, CreateAndOpenResults) {
  const QString name = UniqueShmName("BUILD_TASK");
  // A non-null junk value, so the later null check proves that the failed call cleared the
  // pointer.
  IProjBuildMsg* p = reinterpret_cast<IProjBuildMsg*>(1);
  EXPECT_EQ(CreateBuildMsgObject(TRUE, name, 64, nullptr), E_INVALIDARG);
  EXPECT_EQ(CreateBuildMsgObject(TRUE, QString(), 64, &p), E_INVALIDARG);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(Channel(FALSE, name).hr, E_FAIL);                      // nothing to open
  // 5 + 255 = 260 characters, while the 520-byte field holds 260 units including the NUL.
  EXPECT_EQ(Channel(TRUE, QString(255, QChar(u'n'))).hr, E_FAIL);  // "Mutex" + name exceeds 259
  Channel first(TRUE, name, 64);
  ASSERT_EQ(first.hr, S_OK);
  EXPECT_EQ(Channel(TRUE, name, 64).hr, E_FAIL);  // taken
  // An opener's capacity is ignored: 12345 is accepted for a channel of 64.
  EXPECT_EQ(Channel(FALSE, name, 12345).hr, S_OK);
}

TEST(BuildMsgOpen, ATakenLockNameIsReplacedByAFreshOne) {
  const QString name = UniqueShmName("BUILD_TASK");
  // Occupies the lock name the creator would try first. The creator then picks a longer one, so an
  // opener must take the name from the header and not build it from the channel's name.
  CPlantedShm squatter(QStringLiteral("Mutex") + name, QByteArray(64, '\0'));
  ASSERT_TRUE(squatter.ok());
  Channel writer(TRUE, name, 64);
  ASSERT_EQ(writer.hr, S_OK);
  const QString lockName = MutexName(ShmBytes(name));
  EXPECT_NE(lockName, QStringLiteral("Mutex") + name);
  EXPECT_TRUE(lockName.startsWith(QStringLiteral("Mutex") + name));
  Channel reader(FALSE, name);
  ASSERT_EQ(reader.hr, S_OK);
  EXPECT_EQ(writer->Write(QStringLiteral("a"), IProjBuildMsg::kWriteWithNul), 2u);
  QString text;
  EXPECT_EQ(reader->Read(&text, 4), 2u);
}

TEST(BuildMsgOpen, InvalidChannelsAreRefused) {
  const QString source = UniqueShmName("BUILD_TASK");
  // Stays open for the whole test, so the lock named in the copied header exists and each copy
  // fails for its own change alone.
  Channel original(TRUE, source, 64);
  ASSERT_EQ(original.hr, S_OK);
  const QByteArray valid = ShmBytes(source);
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> corrupt;
  };
  const auto set = [](QByteArray& b, int offset, uint32_t v) { std::memcpy(b.data() + offset, &v, sizeof v); };
  // Each entry breaks one rule and keeps related fields consistent where it can. Capacity 128
  // comes with total 672, so only the real size of 608 contradicts it; a waiting count of 66 is
  // even, so only the limit of 64 rejects it; the last entry is consistent in itself and fails for
  // having no capacity.
  const Case cases[] = {
      {"magic", [&](QByteArray& b) { set(b, 0, 0x78636868); }},
      {"total not capacity + 544", [&](QByteArray& b) { set(b, 4, 64 + 545); }},
      {"capacity beyond the object", [&](QByteArray& b) { set(b, 8, 128), set(b, 4, 128 + 544); }},
      {"odd waiting count", [&](QByteArray& b) { set(b, 12, 3); }},
      {"waiting count above the capacity", [&](QByteArray& b) { set(b, 12, 66); }},
      {"lock name unterminated", [&](QByteArray& b) { b.replace(20, 520, QByteArray(520, 'A')); }},
      {"no lock of that name", [&](QByteArray& b) { b.replace(20, 10, QByteArray("M\0x\0\0\0\0\0\0\0", 10)); }},
      {"too small for a header", [&](QByteArray& b) { b.truncate(300); }},
      {"no text area", [&](QByteArray& b) { set(b, 8, 0), set(b, 4, 544), b.truncate(544); }},
  };
  for (const Case& c : cases) {
    QByteArray b = valid;
    c.corrupt(b);
    const QString name = UniqueShmName("BUILD_PLANTED");
    CPlantedShm planted(name, b);
    ASSERT_TRUE(planted.ok());
    EXPECT_EQ(Channel(FALSE, name).hr, E_FAIL) << c.what;
  }
  const QString name = UniqueShmName("BUILD_PLANTED");
  CPlantedShm planted(name, valid);
  ASSERT_TRUE(planted.ok());
  // The control case: an unaltered copy opens, so the refusals above come from the changes and not
  // from planting a copy.
  EXPECT_EQ(Channel(FALSE, name).hr, S_OK) << "the unchanged copy is accepted";
}

TEST(BuildMsgOpen, ObjectsOfAnotherUserAreRefused) {
  if (!CanPlantForeign()) GTEST_SKIP() << "planting another user's object needs root";
  const QString source = UniqueShmName("BUILD_TASK");
  Channel original(TRUE, source, 64);
  ASSERT_EQ(original.hr, S_OK);
  const QString name = UniqueShmName("BUILD_FOREIGN");
  // The bytes are those of a valid channel, so the owner is the one thing that can cause the
  // refusal.
  CPlantedShm planted(name, ShmBytes(source), kOtherUser);
  ASSERT_TRUE(planted.ok());
  EXPECT_EQ(Channel(FALSE, name).hr, E_FAIL);

  // The channel is ours but its lock is not.
  const QString lockPath = ShmPath(MutexName(ShmBytes(source)));
  ASSERT_EQ(chown(lockPath.toUtf8().constData(), kOtherUser, kOtherUser), 0);
  EXPECT_EQ(Channel(FALSE, source).hr, E_FAIL);
}

}  // namespace
