/*
 * Tests the passing of named, typed parameters between processes through a block of shared memory.
 * A writer collects items, and Publish lays them out under a fresh name, with a completion event
 * if asked; a reader opens that name, checks the block, looks items up and signals when done. Some
 * tests read the raw bytes, to pin the layout both sides rely on, or plant damaged copies that the
 * reader must refuse. The Writer and Reader helpers release their objects at scope end, and
 * releasing a writer removes its names, so a block has to be opened while its writer lives.
 */
#include "modelcore/ipc/paramblock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ipc_test_util.h"

namespace {

constexpr HRESULT kTimeout = static_cast<HRESULT>(0x800705B4);
constexpr HRESULT kFileNotFound = static_cast<HRESULT>(0x80070002);

// Copies the bytes out, so any offset works regardless of the alignment of T. The caller keeps
// offset plus size within the array.
template <class T>
T At(const QByteArray& b, int offset) {
  T v{};
  std::memcpy(&v, b.constData() + offset, sizeof v);
  return v;
}
// Asking for the writable data detaches a shared QByteArray, so changing a copy leaves the array
// it was copied from untouched.
template <class T>
void Set(QByteArray& b, int offset, T v) {
  std::memcpy(b.data() + offset, &v, sizeof v);
}
// Reads up to the first zero unit, so it needs terminated text at the offset.
QString Utf16At(const QByteArray& b, int offset) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + offset));
}

struct Writer {
  Writer() { EXPECT_EQ(CreateParamWriterObject(&p), S_OK); }
  ~Writer() { ProjRelease(p); }
  IProjParamWriter* operator->() const { return p; }
  IProjParamWriter* p = nullptr;
};

// Keeps the result instead of asserting it, because several tests expect the opening to fail.
// Check hr before using the arrow operator, since p is null after a failure.
struct Reader {
  explicit Reader(const QString& name) { hr = CreateParamReaderObject(name, &p); }
  ~Reader() { ProjRelease(p); }
  IProjParamReader* operator->() const { return p; }
  IProjParamReader* p = nullptr;
  HRESULT hr;
};

// The header takes 272 bytes: four 32-bit words, then two name fields of 128 bytes at 16 and 144.
// The value follows with 11 units, 22 bytes, up to 294, and is filled to 296; the name takes 14
// more, up to 310. The item table starts at the next multiple of 8, which is 312, and one entry of
// 24 bytes ends the block at 336.
TEST(ParamBlock, OneTextItemHasTheDocumentedLayout) {
  Writer w;
  const QString path = QStringLiteral("/a/b/c.bin");
  ASSERT_EQ(path.size(), 10);
  ASSERT_EQ(w->PutString(QStringLiteral("target"), path), S_OK);
  ASSERT_EQ(w->Publish(FALSE), S_OK);
  const QString name = w->GetName();
  EXPECT_TRUE(name.startsWith(QLatin1String("PARAM_MAPPING_"))) << name.toStdString();

  const QByteArray b = ShmBytes(name);
  ASSERT_EQ(b.size(), 336);
  EXPECT_EQ(At<uint32_t>(b, 0), 0x70703332u);
  EXPECT_EQ(At<uint32_t>(b, 4), 336u);
  EXPECT_EQ(At<uint32_t>(b, 8), 1u);
  EXPECT_EQ(At<uint32_t>(b, 12), 312u);
  const QString eventName = Utf16At(b, 16);
  EXPECT_EQ(Utf16At(b, 144), name);
  // Both names carry the same pid, thread id and counter reading.
  EXPECT_EQ(eventName, QString(name).replace(QLatin1String("PARAM_MAPPING_"), QLatin1String("PARAM_SYNC_")));
  // PARAM and MAPPING are parts 0 and 1, so the process id, in upper-case hexadecimal, is part 2.
  const QStringList parts = name.split('_');
  ASSERT_EQ(parts.size(), 6);
  EXPECT_EQ(parts[2], QString::number(getpid(), 16).toUpper());

  EXPECT_EQ(Utf16At(b, 272), path);                      // value first, 22 bytes
  EXPECT_EQ(At<uint16_t>(b, 294), 0u);                   // two fill bytes
  EXPECT_EQ(Utf16At(b, 296), QStringLiteral("target"));  // then the name, 14 bytes: pool length 38
  // The stored name length leaves out the terminator, whereas the value size below includes it: 6
  // characters here, but 11 units or 22 bytes there.
  EXPECT_EQ(At<uint32_t>(b, 312), 6u);                   // name length
  EXPECT_EQ(At<uint32_t>(b, 316), 296u);                 // name offset
  EXPECT_EQ(At<uint32_t>(b, 320), 22u);                  // value size
  EXPECT_EQ(At<uint32_t>(b, 324), 14u);                  // UTF-16 text
  // Reading 64 bits checks the offset in the low half and, at the same time, that the four bytes
  // after it are zero.
  EXPECT_EQ(At<uint64_t>(b, 328), 272u);                 // value offset, the rest zero
}

TEST(ParamBlock, EveryTypeRoundTripsWithItsCodeAndSize) {
  Writer w;
  // The zeros inside show that binary data goes by its length and is not cut at a zero byte.
  const char bytes[] = {1, 0, 2, 0, 3};
  ASSERT_EQ(w->PutInt8(QStringLiteral("i8"), -5), S_OK);
  ASSERT_EQ(w->PutInt16(QStringLiteral("i16"), -300), S_OK);
  ASSERT_EQ(w->PutInt32(QStringLiteral("i32"), -70000), S_OK);
  ASSERT_EQ(w->PutInt64(QStringLiteral("i64"), -5000000000LL), S_OK);
  ASSERT_EQ(w->PutIntPtr(QStringLiteral("ip"), INT_PTR{-2}), S_OK);
  ASSERT_EQ(w->PutUInt8(QStringLiteral("u8"), 250), S_OK);
  ASSERT_EQ(w->PutUInt16(QStringLiteral("u16"), 65000), S_OK);
  ASSERT_EQ(w->PutUInt32(QStringLiteral("u32"), 4000000000u), S_OK);
  ASSERT_EQ(w->PutUInt64(QStringLiteral("u64"), 0x123456789ABCDEF0ull), S_OK);
  ASSERT_EQ(w->PutUIntPtr(QStringLiteral("up"), UINT_PTR{0xFFFFFFFFu}), S_OK);
  ASSERT_EQ(w->PutFloat(QStringLiteral("f"), 1.5f), S_OK);
  ASSERT_EQ(w->PutDouble(QStringLiteral("d"), -0.1), S_OK);
  ASSERT_EQ(w->PutStringA(QStringLiteral("a"), "ansi"), S_OK);
  ASSERT_EQ(w->PutStringW(QStringLiteral("w"), QStringLiteral("宽字符")), S_OK);
  ASSERT_EQ(w->PutBinary(QStringLiteral("b"), bytes, sizeof bytes), S_OK);
  ASSERT_EQ(w->PutLong(QStringLiteral("l"), -1), S_OK);
  ASSERT_EQ(w->PutULong(QStringLiteral("ul"), 7), S_OK);
  ASSERT_EQ(w->PutString(QStringLiteral("empty"), QStringLiteral("")), S_OK);
  EXPECT_EQ(w->GetCount(), 18u);
  ASSERT_EQ(w->Publish(FALSE), S_OK);

  const QByteArray b = ShmBytes(w->GetName());
  const uint32_t table = At<uint32_t>(b, 12);
  EXPECT_EQ(table % 8, 0u);
  EXPECT_EQ(At<uint32_t>(b, 4), table + 18 * 24);
  // Text sizes include the terminator: "ansi" is 4 + 1 = 5, three wide characters are (3 + 1) * 2
  // = 8 and the empty text is 2. Pointer-sized values take 4 bytes, and binary data keeps its
  // exact 5.
  const uint32_t sizes[] = {1, 2, 4, 8, 4, 1, 2, 4, 8, 4, 4, 8, 5, 8, 5, 4, 4, 2};
  // The last three entries reuse codes: PutLong stores the same type as PutInt32, PutULong the
  // same as PutUInt32, and PutString the same as PutStringW.
  const uint32_t types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 3, 8, 14};
  // In each 24-byte entry the name offset is at 4, the value size at 8 and the type at 12.
  for (int i = 0; i < 18; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At<uint32_t>(b, table + 24 * i + 8), sizes[i]);
    EXPECT_EQ(At<uint32_t>(b, table + 24 * i + 12), types[i]);
    EXPECT_EQ(At<uint32_t>(b, table + 24 * i + 4) % 4, 0u);  // pool entries are 4-aligned
  }

  Reader r(w->GetName());
  ASSERT_EQ(r.hr, S_OK);
  EXPECT_EQ(r->GetCount(), 18u);
  signed char i8;
  SHORT i16;
  INT i32;
  LONG l;
  LONGLONG i64;
  INT_PTR ip;
  BYTE u8;
  WORD u16;
  UINT u32;
  ULONG ul;
  ULONGLONG u64;
  UINT_PTR up;
  float f;
  double d;
  ASSERT_EQ(r->GetInt8(QStringLiteral("i8"), &i8), S_OK);
  ASSERT_EQ(r->GetInt16(QStringLiteral("i16"), &i16), S_OK);
  ASSERT_EQ(r->GetInt32(QStringLiteral("i32"), &i32), S_OK);
  ASSERT_EQ(r->GetLong(QStringLiteral("l"), &l), S_OK);
  ASSERT_EQ(r->GetInt64(QStringLiteral("i64"), &i64), S_OK);
  ASSERT_EQ(r->GetIntPtr(QStringLiteral("ip"), &ip), S_OK);
  ASSERT_EQ(r->GetUInt8(QStringLiteral("u8"), &u8), S_OK);
  ASSERT_EQ(r->GetUInt16(QStringLiteral("u16"), &u16), S_OK);
  ASSERT_EQ(r->GetUInt32(QStringLiteral("u32"), &u32), S_OK);
  ASSERT_EQ(r->GetULong(QStringLiteral("ul"), &ul), S_OK);
  ASSERT_EQ(r->GetUInt64(QStringLiteral("u64"), &u64), S_OK);
  ASSERT_EQ(r->GetUIntPtr(QStringLiteral("up"), &up), S_OK);
  ASSERT_EQ(r->GetFloat(QStringLiteral("f"), &f), S_OK);
  ASSERT_EQ(r->GetDouble(QStringLiteral("d"), &d), S_OK);
  EXPECT_EQ(i8, -5);
  EXPECT_EQ(i16, -300);
  EXPECT_EQ(i32, -70000);
  EXPECT_EQ(l, -1);
  EXPECT_EQ(i64, -5000000000LL);
  EXPECT_EQ(ip, -2);
  EXPECT_EQ(u8, 250);
  EXPECT_EQ(u16, 65000);
  EXPECT_EQ(u32, 4000000000u);
  EXPECT_EQ(ul, 7u);
  EXPECT_EQ(u64, 0x123456789ABCDEF0ull);
  EXPECT_EQ(up, 0xFFFFFFFFu);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, -0.1);

  const char* a = nullptr;
  ASSERT_EQ(r->GetStringA(QStringLiteral("a"), &a), S_OK);
  EXPECT_STREQ(a, "ansi");
  QString text;
  ASSERT_EQ(r->GetStringW(QStringLiteral("w"), &text), S_OK);
  EXPECT_EQ(text, QStringLiteral("宽字符"));
  ASSERT_EQ(r->GetString(QStringLiteral("empty"), &text), S_OK);
  EXPECT_TRUE(text.isEmpty());
  const void* data = nullptr;
  UINT count = 0;
  ASSERT_EQ(r->GetBinary(QStringLiteral("b"), &data, &count), S_OK);
  ASSERT_EQ(count, sizeof bytes);
  EXPECT_EQ(std::memcmp(data, bytes, sizeof bytes), 0);
}

TEST(ParamBlock, TypesMustMatchAndKeysAreExact) {
  Writer w;
  ASSERT_EQ(w->PutUInt32(QStringLiteral("Count"), 3), S_OK);
  ASSERT_EQ(w->PutString(QStringLiteral("Target"), QStringLiteral("first")), S_OK);
  ASSERT_EQ(w->PutString(QStringLiteral("Target"), QStringLiteral("second")), S_OK);
  ASSERT_EQ(w->Publish(FALSE), S_OK);
  Reader r(w->GetName());
  ASSERT_EQ(r.hr, S_OK);

  // A failed read of a number leaves the caller's variable as it was. Text and binary reads behave
  // differently and clear their outputs, as the checks further down show.
  INT i = 99;
  EXPECT_EQ(r->GetInt32(QStringLiteral("Count"), &i), E_FAIL);
  EXPECT_EQ(i, 99);
  UINT u = 0;
  // Names are compared with case and in full, so neither another case nor a prefix finds the item.
  EXPECT_EQ(r->GetUInt32(QStringLiteral("count"), &u), E_FAIL);
  EXPECT_EQ(r->GetUInt32(QStringLiteral("Coun"), &u), E_FAIL);
  EXPECT_EQ(r->GetUInt32(QStringLiteral("Count"), &u), S_OK);
  EXPECT_EQ(u, 3u);

  QString text = QStringLiteral("old");
  ASSERT_EQ(r->GetString(QStringLiteral("Target"), &text), S_OK);
  EXPECT_EQ(text, QStringLiteral("first"));  // the first item of a repeated name wins
  EXPECT_EQ(r->GetString(QStringLiteral("Count"), &text), E_FAIL);
  EXPECT_TRUE(text.isNull());
  const char* a = "old";
  EXPECT_EQ(r->GetStringA(QStringLiteral("Target"), &a), E_FAIL);
  EXPECT_EQ(a, nullptr);
  // Both outputs start with non-empty values, so the checks after the failed call prove that they
  // were cleared.
  const void* data = &u;
  UINT count = 5;
  EXPECT_EQ(r->GetBinary(QStringLiteral("missing"), &data, &count), E_FAIL);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(count, 0u);

  EXPECT_EQ(r->GetUInt32(QString(), &u), E_INVALIDARG);
  EXPECT_EQ(r->GetUInt32(QStringLiteral("Count"), nullptr), E_INVALIDARG);
  EXPECT_EQ(r->GetString(QStringLiteral("Target"), nullptr), E_INVALIDARG);
  EXPECT_EQ(r->GetBinary(QStringLiteral("Target"), &data, nullptr), E_INVALIDARG);
}

TEST(ParamBlock, PutsRefuseBadArguments) {
  Writer w;
  const char byte = 1;
  // Narrow text is refused when null or empty, but wide text only when the QString is null; an
  // empty one is a valid value. Each refusal must leave the item list alone, hence the count of 0
  // afterwards.
  const std::function<HRESULT()> refused[] = {
      [&] { return w->PutInt32(QString(), 1); },
      [&] { return w->PutInt32(QStringLiteral(""), 1); },
      [&] { return w->PutStringA(QStringLiteral("a"), nullptr); },
      [&] { return w->PutStringA(QStringLiteral("a"), ""); },
      [&] { return w->PutStringW(QStringLiteral("w"), QString()); },
      [&] { return w->PutString(QStringLiteral("w"), QString()); },
      [&] { return w->PutBinary(QStringLiteral("b"), nullptr, 1); },
      [&] { return w->PutBinary(QStringLiteral("b"), &byte, 0); },
      // Pointer-sized values live in 32 bits: what does not fit is refused, not cut.
      [&] { return w->PutIntPtr(QStringLiteral("p"), INT_PTR{0x80000000LL}); },
      [&] { return w->PutIntPtr(QStringLiteral("p"), INT_PTR{-0x80000001LL}); },
      [&] { return w->PutUIntPtr(QStringLiteral("p"), UINT_PTR{0x100000000ull}); },
  };
  for (size_t i = 0; i < std::size(refused); ++i) EXPECT_EQ(refused[i](), E_INVALIDARG) << i;
  EXPECT_EQ(w->GetCount(), 0u);
  // The lowest 32-bit value still fits; one less was refused above.
  EXPECT_EQ(w->PutIntPtr(QStringLiteral("p"), INT_PTR{-0x80000000LL}), S_OK);
  EXPECT_EQ(w->GetCount(), 1u);
}

TEST(ParamBlock, PublishWaitAndSignalResults) {
  Writer w;
  EXPECT_EQ(w->Wait(0), E_HANDLE);
  // A refused Publish creates no block, so the name stays empty.
  EXPECT_EQ(w->Publish(TRUE), E_FAIL);  // no items
  EXPECT_TRUE(w->GetName().isEmpty());
  ASSERT_EQ(w->PutString(QStringLiteral("target"), QStringLiteral("x")), S_OK);

  ASSERT_EQ(w->Publish(FALSE), S_OK);
  // Publishing with FALSE makes no event, so there is nothing to wait for, and the answer is the
  // same as before publishing.
  EXPECT_EQ(w->Wait(0), E_HANDLE);
  {
    Reader r(w->GetName());
    ASSERT_EQ(r.hr, S_OK);
    EXPECT_EQ(r->SignalDone(), kFileNotFound);  // the block names an event nobody made
  }

  // Publishing again gives a new block under a new name, this time with an event, so the reader
  // has to be opened anew.
  ASSERT_EQ(w->Publish(TRUE), S_OK);
  EXPECT_EQ(w->Wait(0), kTimeout);
  Reader r(w->GetName());
  ASSERT_EQ(r.hr, S_OK);
  EXPECT_EQ(r->SignalDone(), S_OK);
  // The two signals do not add up: the first Wait below consumes the set state, and the second
  // runs into its timeout.
  EXPECT_EQ(r->SignalDone(), S_OK);  // setting a set event keeps it set once
  EXPECT_EQ(w->Wait(1000), S_OK);
  EXPECT_EQ(w->Wait(0), kTimeout);  // auto-reset
}

// The child keeps its own copy: once it has signalled, the names go at once, so
// that no crash of the writer can leave them behind. A wait that times out keeps
// them for a child that is slow to start.
TEST(ParamBlock, NamesGoOnceTheChildHasSignalled) {
  Writer w;
  ASSERT_EQ(w->PutString(QStringLiteral("target"), QStringLiteral("x")), S_OK);
  ASSERT_EQ(w->Publish(TRUE), S_OK);
  const QString name = w->GetName();
  // Named semaphores appear in shared memory under their name with "sem." in front. The event's
  // name is taken from the header at offset 16 now, because the block can no longer be opened by
  // name once the wait has succeeded.
  const QString event = QStringLiteral("sem.") + Utf16At(ShmBytes(name), 16);
  EXPECT_EQ(w->Wait(0), kTimeout);
  EXPECT_TRUE(ShmExists(name));
  EXPECT_TRUE(ShmExists(event));

  Reader r(name);
  ASSERT_EQ(r.hr, S_OK);
  ASSERT_EQ(r->SignalDone(), S_OK);
  EXPECT_EQ(w->Wait(1000), S_OK);
  EXPECT_FALSE(ShmExists(name));
  EXPECT_FALSE(ShmExists(event));
  EXPECT_EQ(w->GetName(), name);
  EXPECT_EQ(w->Wait(0), kTimeout);  // the event itself lives on with the writer
  QString text;
  // A reader opened earlier does not need the name any more and can still read its items, while
  // opening the same name again fails.
  EXPECT_EQ(r->GetString(QStringLiteral("target"), &text), S_OK);
  EXPECT_EQ(text, QStringLiteral("x"));
  EXPECT_EQ(Reader(name).hr, E_FAIL);
}

TEST(ParamBlock, ObjectsAreRemovedWhenReplacedOrReleased) {
  QString first, second, event;
  {
    Writer w;
    ASSERT_EQ(w->PutInt8(QStringLiteral("k"), 1), S_OK);
    ASSERT_EQ(w->Publish(TRUE), S_OK);
    first = w->GetName();
    // Must be read before the second Publish, which removes the first block and with it the only
    // place this test can get the name from.
    const QString firstEvent = Utf16At(ShmBytes(first), 16);
    EXPECT_TRUE(ShmExists(QStringLiteral("sem.") + firstEvent));
    // The items stay with the writer, so they can be published again without further puts. The new
    // block replaces the old one, and the old event goes too.
    ASSERT_EQ(w->Publish(TRUE), S_OK);
    second = w->GetName();
    EXPECT_NE(first, second);
    EXPECT_FALSE(ShmExists(first));
    EXPECT_FALSE(ShmExists(QStringLiteral("sem.") + firstEvent));
    event = Utf16At(ShmBytes(second), 16);
    // The lambda is there so that st can be const and the call can zero the structure first:
    // should stat fail, the mode is 0 and the check below fails instead of reading garbage.
    const struct stat st = [&] {
      struct stat s {};
      stat(ShmPath(second).toUtf8().constData(), &s);
      return s;
    }();
    // Only the owner may read or write the block.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(ShmExists(QStringLiteral("sem.") + event));
  }
  // The writer was released at the end of the scope, which takes its last block and event away.
  EXPECT_FALSE(ShmExists(second));
  EXPECT_FALSE(ShmExists(QStringLiteral("sem.") + event));
  Reader r(second);
  EXPECT_EQ(r.hr, E_FAIL);
}

TEST(ParamBlock, FactoriesFollowTheConvention) {
  EXPECT_EQ(CreateParamWriterObject(nullptr), E_INVALIDARG);
  EXPECT_EQ(CreateParamReaderObject(QStringLiteral("x"), nullptr), E_INVALIDARG);
  // A junk value shows that the factory sets the output to null even when it refuses the name.
  IProjParamReader* r = reinterpret_cast<IProjParamReader*>(1);
  EXPECT_EQ(CreateParamReaderObject(QString(), &r), E_INVALIDARG);
  EXPECT_EQ(r, nullptr);
  r = reinterpret_cast<IProjParamReader*>(1);
  EXPECT_EQ(CreateParamReaderObject(UniqueShmName("PARAM_MISSING"), &r), E_FAIL);
  EXPECT_EQ(r, nullptr);
}

// A valid block's bytes, from a published writer: "s" a UTF-16 text, "a" an ANSI
// text, "n" a 32-bit integer.
QByteArray ValidBlock(QString* eventName = nullptr) {
  Writer w;
  EXPECT_EQ(w->PutString(QStringLiteral("s"), QStringLiteral("text")), S_OK);
  EXPECT_EQ(w->PutStringA(QStringLiteral("a"), "ansi"), S_OK);
  EXPECT_EQ(w->PutInt32(QStringLiteral("n"), 5), S_OK);
  EXPECT_EQ(w->Publish(FALSE), S_OK);
  // The bytes have to be copied here, since the block's name is gone when w is released on return.
  const QByteArray b = ShmBytes(w->GetName());
  if (eventName) *eventName = Utf16At(b, 16);
  return b;
}

TEST(ParamBlock, ReaderRefusesCorruptBlocks) {
  const QByteArray valid = ValidBlock();
  const uint32_t table = At<uint32_t>(valid, 12);
  const int item0 = static_cast<int>(table);       // "s"
  const int item1 = static_cast<int>(table) + 24;  // "a"
  const int item2 = static_cast<int>(table) + 48;  // "n"
  // Offsets of the values, taken from the table. The cases below add to them to hit the
  // terminators: "text" ends at 4 * 2 = 8 bytes and "ansi" at 4.
  const uint32_t sValue = At<uint32_t>(valid, item0 + 16);
  const uint32_t aValue = At<uint32_t>(valid, item1 + 16);
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> corrupt;
  };
  // Each case breaks one rule and leaves the other bytes as they were. The huge text size is
  // chosen for its overflow: the first value starts at 272, and 272 + 0xFFFFFFF0 wraps to 256 in
  // 32 bits, which would pass a plain comparison with the block's end. Likewise a count of 4 needs
  // one 24-byte entry more than the block has.
  const Case cases[] = {
      {"magic", [](QByteArray& b) { Set<uint32_t>(b, 0, 0x70703333); }},
      {"total not above the header", [](QByteArray& b) { Set<uint32_t>(b, 4, 272); }},
      {"total beyond the object", [&](QByteArray& b) { Set<uint32_t>(b, 4, b.size() + 4); }},
      {"no items", [](QByteArray& b) { Set<uint32_t>(b, 8, 0); }},
      {"table beyond the block", [](QByteArray& b) { Set<uint32_t>(b, 8, 4); }},
      {"table inside the header", [](QByteArray& b) { Set<uint32_t>(b, 12, 8); }},
      {"event name unterminated", [](QByteArray& b) { b.replace(16, 128, QByteArray(128, 'A')); }},
      {"block name unterminated", [](QByteArray& b) { b.replace(144, 128, QByteArray(128, 'A')); }},
      {"name beyond the block", [&](QByteArray& b) { Set<uint32_t>(b, item0 + 4, b.size() - 2); }},
      {"name length past its terminator", [&](QByteArray& b) { Set<uint32_t>(b, item0, 3); }},
      {"unknown type 0", [&](QByteArray& b) { Set<uint32_t>(b, item2 + 12, 0); }},
      {"unknown type 16", [&](QByteArray& b) { Set<uint32_t>(b, item2 + 12, 16); }},
      {"scalar of the wrong size", [&](QByteArray& b) { Set<uint32_t>(b, item2 + 8, 8); }},
      {"text beyond the block", [&](QByteArray& b) { Set<uint32_t>(b, item0 + 16, b.size() - 4); }},
      {"huge text size", [&](QByteArray& b) { Set<uint32_t>(b, item0 + 8, 0xFFFFFFF0u); }},
      {"UTF-16 text unterminated", [&](QByteArray& b) { Set<uint16_t>(b, sValue + 8, u'x'); }},
      {"UTF-16 text of odd size", [&](QByteArray& b) { Set<uint32_t>(b, item0 + 8, 9); }},
      {"ANSI text unterminated", [&](QByteArray& b) { b[aValue + 4] = 'x'; }},
  };
  {
    // The control case: without it, a reader that refused every planted block would pass all the
    // cases below. The header still holds the writer's block name and not the planted one, so the
    // two need not agree.
    const QString name = UniqueShmName("PARAM_PLANTED");
    CPlantedShm planted(name, valid);
    ASSERT_TRUE(planted.ok());
    Reader r(name);
    EXPECT_EQ(r.hr, S_OK) << "the unchanged copy is accepted";
  }
  for (const Case& c : cases) {
    // A fresh copy for each case, so that no damage carries over to the next.
    QByteArray b = valid;
    c.corrupt(b);
    const QString name = UniqueShmName("PARAM_PLANTED");
    CPlantedShm planted(name, b);
    ASSERT_TRUE(planted.ok());
    Reader r(name);
    EXPECT_EQ(r.hr, E_FAIL) << c.what;
    EXPECT_EQ(r.p, nullptr) << c.what;
  }
}

TEST(ParamBlock, ObjectsOfAnotherUserAreRefused) {
  if (!CanPlantForeign()) GTEST_SKIP() << "planting another user's object needs root";
  const QString name = UniqueShmName("PARAM_FOREIGN");
  // The content is valid, so the owner is the one reason left for the refusal.
  CPlantedShm planted(name, ValidBlock(), kOtherUser);
  ASSERT_TRUE(planted.ok());
  Reader r(name);
  EXPECT_EQ(r.hr, E_FAIL);

  // A completion event of another user is not set either.
  Writer w;
  ASSERT_EQ(w->PutInt8(QStringLiteral("k"), 1), S_OK);
  ASSERT_EQ(w->Publish(TRUE), S_OK);
  const QString semPath = ShmPath(QStringLiteral("sem.") + Utf16At(ShmBytes(w->GetName()), 16));
  // Changes the owner of the event alone. The block still belongs to the current user, so it
  // opens, and the refusal comes only at SignalDone.
  ASSERT_EQ(chown(semPath.toUtf8().constData(), kOtherUser, kOtherUser), 0);
  Reader own(w->GetName());
  ASSERT_EQ(own.hr, S_OK);
  EXPECT_EQ(own->SignalDone(), E_ACCESSDENIED);
  // The timeout confirms that the refused signal did not set the event.
  EXPECT_EQ(w->Wait(0), kTimeout);
}

}  // namespace
