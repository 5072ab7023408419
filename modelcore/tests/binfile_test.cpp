/*
 * Checks the binary image format from both sides: the creator's files are compared byte by byte
 * with the expected layout, and the loader is given good, damaged and hostile-sized ones. Most
 * tests write an image into a temporary folder, by WriteSample or their own creator, and read it
 * back raw or through a loader. To reach the checks behind the digest, a test changes bytes with
 * Put and then calls Resign. The helpers use fixed offsets: digest at 8, format at 24, count at
 * 28, time at 32, texts at 64 and 136, resource table at 1024, payload at 4096.
 */
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbin.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

// Copies the bytes out, since a value at an arbitrary offset need not be aligned for its type.
template <class T>
T Get(const QByteArray& b, qsizetype at) {
  T v;
  std::memcpy(&v, b.constData() + at, sizeof v);
  return v;
}

// Overwrites in place and does not enlarge the array, so the offset plus the value's size must lie
// inside it. Writing through data() detaches the array, so the sample it was copied from stays
// intact.
template <class T>
void Put(QByteArray& b, qsizetype at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

// A file that cannot be opened reads as empty, which then fails the caller's size or content
// check.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The digest covers the first 8 bytes and everything from 24 on; its own 16 bytes are left out, as
// they cannot be part of what they are computed from.
QByteArray Digest(const QByteArray& file) {
  QCryptographicHash md5(QCryptographicHash::Md5);
  md5.addData(file.left(8));
  md5.addData(file.mid(24));
  return md5.result();
}

// Rewrites the digest so that a deliberately changed file verifies.
void Resign(QByteArray& file) { file.replace(8, 16, Digest(file)); }

QString Utf16At(const QByteArray& b, qsizetype at, int units) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + at), units);
}

// Uses EXPECT because ASSERT returns without a value and so does not compile in a function that
// returns one.
CVelObjPtr<IProjBinFileCreator> NewCreator() {
  CVelObjPtr<IProjBinFileCreator> c;
  EXPECT_EQ(CreateBinFileCreatorObject(&c), S_OK);
  return c;
}

CVelObjPtr<IProjBinFileLoader> NewLoader() {
  CVelObjPtr<IProjBinFileLoader> l;
  EXPECT_EQ(CreateBinFileLoaderObject(&l), S_OK);
  return l;
}

QDateTime ToDateTime(const SYSTEMTIME& st) {
  return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds),
                   Qt::UTC);
}

class BinFile : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

  // Four resources of sizes 1, 2, 3 and 5; ids 10, 20, 10 (a duplicate) and 40.
  QString WriteSample(const char* name = "sample.vrkbin") {
    auto c = NewCreator();
    EXPECT_EQ(c->SetTarget(QStringLiteral("VRK-7043")), S_OK);
    EXPECT_EQ(c->SetDescription(QStringLiteral("演示 image")), S_OK);
    const BYTE a[] = {0xA1};
    const BYTE b[] = {0xB1, 0xB2};
    const BYTE c3[] = {0xC1, 0xC2, 0xC3};
    const BYTE d[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(c->AddResource(a, 1, 10), S_OK);
    EXPECT_EQ(c->AddResource(b, 2, 20), S_OK);
    EXPECT_EQ(c->AddResource(c3, 3, 10), S_OK);
    EXPECT_EQ(c->AddResource(d, 5, 40), S_OK);
    const QString path = Path(name);
    EXPECT_EQ(c->Save(path), S_OK);
    return path;
  }

  QTemporaryDir m_dir;
};

TEST(BinFileFactories, NullOutPointer) {
  EXPECT_EQ(CreateBinFileCreatorObject(nullptr), E_INVALIDARG);
  EXPECT_EQ(CreateBinFileLoaderObject(nullptr), E_INVALIDARG);
}

TEST_F(BinFile, HeaderLayoutAndPayload) {
  // SYSTEMTIME holds whole milliseconds, so a margin of one on each side keeps rounding from
  // failing the comparison.
  const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
  const QByteArray f = ReadAll(WriteSample());
  const QDateTime after = QDateTime::currentDateTimeUtc().addMSecs(1);

  // Resources start at multiples of 4: sizes 1, 2 and 3 each take 4 bytes, which puts the last at
  // 4096 + 12 = 4108. Nothing pads the end.
  ASSERT_EQ(f.size(), 4108 + 5);  // ends with the last byte of the last resource
  EXPECT_EQ(f.left(8), QByteArray("$PRJBIN$"));
  EXPECT_EQ(f.mid(8, 16), Digest(f));
  EXPECT_EQ(Get<UINT>(f, 24), 680u);
  EXPECT_EQ(Get<UINT>(f, 28), 4u);

  const SYSTEMTIME st = Get<SYSTEMTIME>(f, 32);
  const QDateTime built = ToDateTime(st);
  EXPECT_GE(built, before);
  EXPECT_LE(built, after);
  // Qt counts Sunday as 7 and SYSTEMTIME as 0; the remainder maps one to the other.
  EXPECT_EQ(st.wDayOfWeek, built.date().dayOfWeek() % 7);

  EXPECT_EQ(f.mid(48, 16), QByteArray(16, 0));
  EXPECT_EQ(Utf16At(f, 64, 8), QStringLiteral("VRK-7043"));
  // Eight UTF-16 units fill 16 of the field's 72 bytes, and the rest must be zero. The description
  // has the same 16 bytes in a field of 128.
  EXPECT_EQ(f.mid(64 + 16, 72 - 16), QByteArray(72 - 16, 0));
  EXPECT_EQ(Utf16At(f, 136, 8), QStringLiteral("演示 image"));
  EXPECT_EQ(f.mid(136 + 16, 128 - 16), QByteArray(128 - 16, 0));
  // The gap between the description, which ends at 136 + 128 = 264, and the table at 1024.
  EXPECT_EQ(f.mid(264, 760), QByteArray(760, 0));

  // The columns are ID, size and file offset. They lie 8 bytes apart in each 24-byte entry, with
  // zero words between them.
  const UINT expect[4][3] = {{10, 1, 4096}, {20, 2, 4100}, {10, 3, 4104}, {40, 5, 4108}};
  for (int i = 0; i < 4; ++i) {
    const qsizetype e = 1024 + 24 * i;
    EXPECT_EQ(Get<UINT>(f, e), expect[i][0]);
    EXPECT_EQ(Get<UINT>(f, e + 4), 0u);
    EXPECT_EQ(Get<UINT>(f, e + 8), expect[i][1]);
    EXPECT_EQ(Get<UINT>(f, e + 12), 0u);
    EXPECT_EQ(Get<UINT>(f, e + 16), expect[i][2]);
    EXPECT_EQ(Get<UINT>(f, e + 20), 0u);
  }
  // The table has room for 3072 / 24 = 128 entries, and unused ones stay zero.
  EXPECT_EQ(f.mid(1024 + 4 * 24, 3072 - 4 * 24), QByteArray(3072 - 4 * 24, 0));
  EXPECT_EQ(f.mid(4096), QByteArray::fromHex("A1000000B1B20000C1C2C3000102030405"));
}

TEST_F(BinFile, LoaderReadsBackWhatWasWritten) {
  const QString path = WriteSample();
  const QByteArray f = ReadAll(path);
  auto l = NewLoader();
  ASSERT_EQ(l->Open(path), S_OK);
  EXPECT_EQ(l->GetTarget(), QStringLiteral("VRK-7043"));
  EXPECT_EQ(l->GetDescription(), QStringLiteral("演示 image"));
  SYSTEMTIME st;
  EXPECT_EQ(l->GetBuildTime(nullptr), E_INVALIDARG);
  ASSERT_EQ(l->GetBuildTime(&st), S_OK);
  EXPECT_EQ(st, Get<SYSTEMTIME>(f, 32));

  EXPECT_EQ(l->GetResourceSize(10), 1u);  // the first of two entries with id 10
  EXPECT_EQ(l->GetResourceSize(40), 5u);
  EXPECT_EQ(l->GetResourceSize(30), 0u);
  EXPECT_TRUE(l->HasResource(20));
  EXPECT_FALSE(l->HasResource(30));

  // Starts as a non-null value to prove that a failed call sets the pointer to null and does not
  // merely leave it alone.
  IProjBinFileRes* bad = reinterpret_cast<IProjBinFileRes*>(0x1);
  EXPECT_EQ(l->OpenResource(30, &bad), E_FAIL);
  EXPECT_EQ(bad, nullptr);
  EXPECT_EQ(l->OpenResource(30, nullptr), E_INVALIDARG);

  CVelObjPtr<IProjBinFileRes> r;
  ASSERT_EQ(l->OpenResource(40, &r), S_OK);
  EXPECT_EQ(r->GetID(), 40u);
  EXPECT_EQ(r->GetSize(), 5u);
  BYTE buf[16] = {};
  UINT done = 99;
  ASSERT_EQ(r->Read(buf, 3, &done), S_OK);
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(buf[2], 3);
  // Asking for more than is left succeeds with a short count: 2 of the 5 bytes remain after the
  // first read.
  ASSERT_EQ(r->Read(buf, 16, &done), S_OK);
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(buf[0], 4);
  EXPECT_EQ(buf[1], 5);
  ASSERT_EQ(r->Read(buf, 16, &done), S_OK);  // at the end
  EXPECT_EQ(done, 0u);

  // The position may not be set to the size itself, although reading can arrive there; 4 is the
  // last valid one for 5 bytes.
  EXPECT_EQ(r->Seek(5), STG_E_INVALIDFUNCTION);
  ASSERT_EQ(r->Seek(4), S_OK);
  ASSERT_EQ(r->Read(buf, 10, &done), S_OK);
  EXPECT_EQ(done, 1u);
  EXPECT_EQ(buf[0], 5);
  ASSERT_EQ(r->Seek(0), S_OK);
  // A value other than 0, so that the empty read has to store its count.
  done = 7;
  EXPECT_EQ(r->Read(buf, 0, &done), S_OK);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(r->Read(nullptr, 1, &done), STG_E_INVALIDPOINTER);
  EXPECT_EQ(r->Read(buf, 1, nullptr), STG_E_INVALIDPOINTER);

  // Readers are independent of each other.
  CVelObjPtr<IProjBinFileRes> r1, r2;
  ASSERT_EQ(l->OpenResource(10, &r1), S_OK);
  ASSERT_EQ(l->OpenResource(20, &r2), S_OK);
  ASSERT_EQ(r2->Seek(1), S_OK);
  // Moving the second reader has not moved the first, which still starts at its own first byte.
  ASSERT_EQ(r1->Read(buf, 4, &done), S_OK);
  EXPECT_EQ(done, 1u);
  EXPECT_EQ(buf[0], 0xA1);
  ASSERT_EQ(r2->Read(buf, 4, &done), S_OK);
  EXPECT_EQ(done, 1u);
  EXPECT_EQ(buf[0], 0xB2);
}

TEST_F(BinFile, ReaderKeepsItsFileAfterTheLoaderMovesOn) {
  const QString path = WriteSample();
  auto l = NewLoader();
  ASSERT_EQ(l->Open(path), S_OK);
  CVelObjPtr<IProjBinFileRes> r;
  ASSERT_EQ(l->OpenResource(40, &r), S_OK);
  // A failed Open also drops the image opened before, so the loader knows no resources afterwards,
  // while the reader goes on working.
  EXPECT_EQ(l->Open(Path("missing.vrkbin")), HResultFromWin32(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(l->HasResource(40));
  // Releases the loader altogether; the reader must hold on to the file by itself.
  l.Reset();
  BYTE buf[5];
  UINT done = 0;
  ASSERT_EQ(r->Read(buf, 5, &done), S_OK);
  EXPECT_EQ(done, 5u);
  EXPECT_EQ(buf[4], 5);
}

TEST_F(BinFile, CreatorTextLimits) {
  struct Case {
    QString target;
    HRESULT hr;
  };
  // The fields hold 36 and 64 units including a terminator, so 35 and 63 characters are the
  // longest texts. The accepted text comes first in each list, so that the refusals after it have
  // something to leave unchanged.
  const Case targets[] = {{QString(35, u'T'), S_OK}, {QString(36, u'U'), E_INVALIDARG}, {QString(), E_INVALIDARG}};
  const Case descs[] = {{QString(63, u'D'), S_OK}, {QString(64, u'E'), E_INVALIDARG}};
  auto c = NewCreator();
  const BYTE one = 1;
  ASSERT_EQ(c->AddResource(&one, 1, 1), S_OK);
  for (const Case& t : targets) EXPECT_EQ(c->SetTarget(t.target), t.hr);
  for (const Case& d : descs) EXPECT_EQ(c->SetDescription(d.target), d.hr);
  ASSERT_EQ(c->Save(Path("t.vrkbin")), S_OK);
  auto l = NewLoader();
  ASSERT_EQ(l->Open(Path("t.vrkbin")), S_OK);
  EXPECT_EQ(l->GetTarget(), QString(35, u'T'));  // refused texts left the fields unchanged
  EXPECT_EQ(l->GetDescription(), QString(63, u'D'));

  EXPECT_EQ(c->SetDescription(QStringLiteral("ab")), S_OK);  // clears the longer text first
  ASSERT_EQ(c->Save(Path("t.vrkbin")), S_OK);
  const QByteArray f = ReadAll(Path("t.vrkbin"));
  // "ab" takes 4 of the 128 bytes; any remainder of the 63 letters stored before would show in the
  // other 124.
  EXPECT_EQ(f.mid(136 + 4, 124), QByteArray(124, 0));
  // An empty description is allowed and clears the field, whereas an empty target is refused.
  EXPECT_EQ(c->SetDescription(QString()), S_OK);
  ASSERT_EQ(c->Save(Path("t.vrkbin")), S_OK);
  EXPECT_EQ(ReadAll(Path("t.vrkbin")).mid(136, 128), QByteArray(128, 0));
}

TEST_F(BinFile, ResourceArgumentsAndLimit) {
  auto c = NewCreator();
  const BYTE x[4] = {1, 2, 3, 4};
  EXPECT_EQ(c->AddResource(nullptr, 4, 1), E_INVALIDARG);
  EXPECT_EQ(c->AddResource(x, 0, 1), E_INVALIDARG);
  // Fills the table to its limit of 128 entries, with sizes running through 1 to 4 so that each
  // padding length occurs.
  for (UINT i = 0; i < 128; ++i) ASSERT_EQ(c->AddResource(x, 1 + i % 4, i), S_OK);
  EXPECT_EQ(c->AddResource(x, 4, 128), E_FAIL);
  ASSERT_EQ(c->Save(Path("full.vrkbin")), S_OK);
  const QByteArray f = ReadAll(Path("full.vrkbin"));
  EXPECT_EQ(Get<UINT>(f, 28), 128u);
  auto l = NewLoader();
  ASSERT_EQ(l->Open(Path("full.vrkbin")), S_OK);
  EXPECT_TRUE(l->HasResource(127));
  EXPECT_FALSE(l->HasResource(128));
  for (UINT i = 0; i < 128; ++i) EXPECT_EQ(Get<UINT>(f, 1024 + 24 * i + 16) % 4, 0u);
}

// A resource read from a device at Save lands as a copied one would, between
// copied ones, and is read again at every Save.
TEST_F(BinFile, AResourceFromADeviceIsReadAtEverySave) {
  const QString path = Path("device.bin");
  WriteAll(path, QByteArray("ABCDEFGHIJ"));
  QFile source(path);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  source.seek(6);  // where the device stands does not matter
  auto c = NewCreator();
  const BYTE a[] = {0xA1};
  const BYTE d[] = {1, 2, 3};
  ASSERT_EQ(c->AddResource(a, 1, 1), S_OK);
  ASSERT_EQ(c->AddResourceFrom(&source, 7, 2), S_OK);
  ASSERT_EQ(c->AddResource(d, 3, 3), S_OK);
  ASSERT_EQ(c->Save(Path("d.vrkbin")), S_OK);
  QByteArray f = ReadAll(Path("d.vrkbin"));
  // The single byte is padded to 4 and the 7 bytes to 8, while the last 3 stay as they are.
  ASSERT_EQ(f.size(), 4096 + 4 + 8 + 3);
  // The length is given because the text contains zero bytes, at which a plain C string would end.
  EXPECT_EQ(f.mid(4096), QByteArray("\xA1\0\0\0ABCDEFG\0\x01\x02\x03", 15));
  EXPECT_EQ(f.mid(8, 16), Digest(f));
  EXPECT_EQ(Get<UINT>(f, 1024 + 24 + 16), 4100u);
  EXPECT_EQ(Get<UINT>(f, 1024 + 48 + 16), 4108u);

  // The content changes between two saves of the same creator; the second image must show the new
  // letters and carry a matching digest.
  source.close();
  WriteAll(path, QByteArray("abcdefghij"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  ASSERT_EQ(c->Save(Path("d.vrkbin")), S_OK);
  f = ReadAll(Path("d.vrkbin"));
  EXPECT_EQ(f.mid(4100, 7), QByteArray("abcdefg"));
  EXPECT_EQ(f.mid(8, 16), Digest(f));

  source.close();
  EXPECT_EQ(c->Save(Path("closed.vrkbin")), STG_E_CANTSAVE) << "the device must stay open";
  // A failed save must not leave a file under the target name.
  EXPECT_FALSE(QFile::exists(Path("closed.vrkbin")));
}

TEST_F(BinFile, DevicesThatCannotServeAResourceAreRefused) {
  const QString path = Path("short.bin");
  WriteAll(path, QByteArray("0123"));
  QFile source(path);
  auto c = NewCreator();
  EXPECT_EQ(c->AddResourceFrom(nullptr, 4, 1), E_INVALIDARG);
  EXPECT_EQ(c->AddResourceFrom(&source, 4, 1), E_INVALIDARG) << "not open";
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  EXPECT_EQ(c->AddResourceFrom(&source, 0, 1), E_INVALIDARG);
  // The file holds 4 bytes, so 5 is refused when the resource is added and not first at Save;
  // exactly 4 is accepted below.
  EXPECT_EQ(c->AddResourceFrom(&source, 5, 1), E_INVALIDARG) << "shorter than the size";
  EXPECT_EQ(c->AddResourceFrom(&source, 4, 1), S_OK);
}

TEST_F(BinFile, SaveErrors) {
  auto c = NewCreator();
  const BYTE x = 1;
  ASSERT_EQ(c->AddResource(&x, 1, 1), S_OK);
  EXPECT_EQ(c->Save(QString()), E_INVALIDARG);
  EXPECT_EQ(c->Save(Path("no/such/folder/x.vrkbin")), HResultFromWin32(ERROR_PATH_NOT_FOUND));
}

TEST_F(BinFile, SaveAgainRewritesAndFailedSaveKeepsOldFile) {
  const QString path = Path("keep.vrkbin");
  auto c = NewCreator();
  std::vector<BYTE> big(64 * 1024, 0x5A);
  // The first image is 4096 + 16 bytes and fits the limit set below; the second resource of 65536
  // bytes makes the next one exceed it.
  ASSERT_EQ(c->AddResource(big.data(), 16, 1), S_OK);
  ASSERT_EQ(c->Save(path), S_OK);
  const QByteArray before = ReadAll(path);

  ASSERT_EQ(c->AddResource(big.data(), static_cast<UINT>(big.size()), 2), S_OK);
  // Let the file-size limit cut the next save short.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process. Ignored, it lets the write fail with an error that
  // Save can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, because a process without privileges can raise it again up to
  // the hard limit.
  small.rlim_cur = 16 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const HRESULT hr = c->Save(path);
  // Limit and handler are restored before the checks, so that a failing one cannot leave them in
  // place for later tests.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(hr, STG_E_CANTSAVE);
  EXPECT_EQ(ReadAll(path), before);
  // Nothing but the old image is listed in the folder, so the broken attempt left no partial file
  // beside it.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.vrkbin")});

  // The creator keeps its resources after a failure, and the same call succeeds once there is
  // room.
  ASSERT_EQ(c->Save(path), S_OK);
  auto l = NewLoader();
  ASSERT_EQ(l->Open(path), S_OK);
  EXPECT_EQ(l->GetResourceSize(2), big.size());
}

TEST_F(BinFile, SavingOverALongerFileLeavesOnlyTheNewBytes) {
  const QString path = Path("over.vrkbin");
  WriteAll(path, QByteArray(20000, 'x'));
  auto c = NewCreator();
  const BYTE x[3] = {7, 8, 9};
  ASSERT_EQ(c->AddResource(x, 3, 1), S_OK);
  ASSERT_EQ(c->Save(path), S_OK);
  const QByteArray f = ReadAll(path);
  // The 20000 bytes there before must be gone; if the file were merely overwritten from the start,
  // its size would stay the same.
  ASSERT_EQ(f.size(), 4096 + 3);
  EXPECT_EQ(f.mid(4096), QByteArray::fromHex("070809"));
  auto l = NewLoader();
  EXPECT_EQ(l->Open(path), S_OK);
}

TEST_F(BinFile, EveryChangedByteIsDetected) {
  const QString path = WriteSample();
  const QByteArray good = ReadAll(path);
  auto l = NewLoader();
  // Every byte of the fixed fields and of the payload, and a stride through the rest.
  std::vector<qsizetype> positions;
  for (qsizetype i = 0; i < good.size(); ++i) {
    // The stride of 29 samples long zero areas, such as the unused table entries, without opening
    // a file for each of their bytes.
    if (i < 300 || i >= 4090 || (i >= 1024 && i < 1024 + 4 * 24) || i % 29 == 0) positions.push_back(i);
  }
  for (qsizetype i : positions) {
    QByteArray bad = good;
    // Inverting all bits guarantees that the byte differs from the original, whatever its value.
    bad[i] = static_cast<char>(bad[i] ^ 0xFF);
    WriteAll(path, bad);
    // Magic, format and count are checked before the digest.
    const HRESULT expect = (i < 8 || (i >= 24 && i < 32)) ? E_FAIL : kPrjBinCrcError;
    ASSERT_EQ(l->Open(path), expect) << "byte " << i;
    // One loader is used throughout, so this also shows that a refused file leaves no text behind.
    ASSERT_EQ(l->GetTarget(), QString());
  }
}

TEST_F(BinFile, MalformedFiles) {
  const QByteArray good = ReadAll(WriteSample());
  struct Case {
    const char* what;
    QByteArray bytes;
    HRESULT hr;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", QByteArray(), E_FAIL});
  // One byte less than the 4096 the header and table take.
  cases.push_back({"short header", good.left(4095), E_FAIL});
  // The digest covers the file to its end, so a missing or added byte shows there even though the
  // header is intact.
  cases.push_back({"truncated payload", good.left(good.size() - 1), kPrjBinCrcError});
  cases.push_back({"appended byte", good + QByteArray(1, 0), kPrjBinCrcError});
  QByteArray b = good;
  Put<UINT>(b, 24, 681);
  // With a fresh digest the changed field is the sole thing wrong with the file. The cases below
  // do the same.
  Resign(b);
  cases.push_back({"format", b, E_FAIL});
  b = good;
  Put<UINT>(b, 28, 0);
  Resign(b);
  cases.push_back({"no resources", b, E_FAIL});
  b = good;
  // One more than the table can hold, where 0 above is one less than the smallest count allowed.
  Put<UINT>(b, 28, 129);
  Resign(b);
  cases.push_back({"129 resources", b, E_FAIL});
  b = good;
  // The entry starts at 4108, so a size of 6 would end at 4114, while the file has 4113 bytes.
  Put<UINT>(b, 1024 + 3 * 24 + 8, 6);  // last resource one byte past the end
  Resign(b);
  cases.push_back({"entry past the end", b, E_FAIL});
  b = good;
  Put<UINT>(b, 1024 + 16, 0xFFFFFFF0u);  // offset + size wraps in 32 bits
  // The sum is 0x100000010. Cut to 32 bits it is 0x10, which lies inside the file, so a check done
  // in 32 bits would let the entry pass.
  Put<UINT>(b, 1024 + 8, 0x20);
  Resign(b);
  cases.push_back({"wrapping entry", b, E_FAIL});
  b = good.left(4096);  // the header alone: its entries point past the end
  Resign(b);
  cases.push_back({"header only", b, E_FAIL});

  auto l = NewLoader();
  for (const Case& c : cases) {
    WriteAll(Path("bad.vrkbin"), c.bytes);
    EXPECT_EQ(l->Open(Path("bad.vrkbin")), c.hr) << c.what;
    EXPECT_EQ(l->GetTarget(), QString()) << c.what;
    EXPECT_FALSE(l->HasResource(10)) << c.what;
    // Left uninitialized on purpose: the call has to succeed after a failed Open and overwrite it
    // with zeros.
    SYSTEMTIME st;
    EXPECT_EQ(l->GetBuildTime(&st), S_OK);
    EXPECT_EQ(st, SYSTEMTIME{}) << c.what;
  }
  EXPECT_EQ(l->Open(QString()), E_INVALIDARG);
  EXPECT_EQ(l->Open(Path("none.vrkbin")), HResultFromWin32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(l->Open(Path("no/folder.vrkbin")), HResultFromWin32(ERROR_PATH_NOT_FOUND));
}

// A named pipe or a folder in place of the image fails at once instead of hanging.
TEST_F(BinFile, OnlyRegularFilesOpen) {
  const QString fifo = Path("pipe.vrkbin");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
  EXPECT_EQ(loader->Open(fifo), E_FAIL);
  EXPECT_EQ(loader->Open(m_dir.path()), E_FAIL);
}

TEST_F(BinFile, UnterminatedTextsAreCutAtTheirLimit) {
  QByteArray b = ReadAll(WriteSample());
  // Both loops fill their field to the last unit and leave no terminator; the loader must stop one
  // unit short, at 35 and 63, and not run on into the next field.
  for (int i = 0; i < 36; ++i) Put<char16_t>(b, 64 + 2 * i, u'A');
  for (int i = 0; i < 64; ++i) Put<char16_t>(b, 136 + 2 * i, u'B');
  Resign(b);
  WriteAll(Path("text.vrkbin"), b);
  auto l = NewLoader();
  ASSERT_EQ(l->Open(Path("text.vrkbin")), S_OK);
  EXPECT_EQ(l->GetTarget(), QString(35, u'A'));
  EXPECT_EQ(l->GetDescription(), QString(63, u'B'));
}

TEST_F(BinFile, FileOfFourGigabytesIsRefused) {
  const QByteArray good = ReadAll(WriteSample());
  QFile f(Path("huge.vrkbin"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(good), good.size());
  // The size is 2 to the power of 32, one more than 32 bits can hold; cut to that width it would
  // read as 0. Growing the file by resize normally takes no disk space for the hole, and where
  // that is impossible the test is skipped.
  if (!f.resize(0x100000000LL)) GTEST_SKIP() << "no sparse files here";
  f.close();
  auto l = NewLoader();
  EXPECT_EQ(l->Open(Path("huge.vrkbin")), kPrjBinCrcError);
}

// prjdump, the test helper, lists a font table whose count lies far beyond its
// data up to the first entry it cannot read, and says so.
TEST_F(BinFile, DumpStopsAtTheFirstUnreadableTableEntry) {
  // Room for the head and exactly one entry, so entry 0 can be read and entry 1 is the first that
  // cannot.
  QByteArray table(sizeof(PRJ_TABLE_HEAD) + sizeof(PRJ_FONT), '\0');
  Put<uint32_t>(table, offsetof(PRJ_TABLE_HEAD, entrySize), sizeof(PRJ_FONT));
  // The largest 32-bit count, 4294967295. A helper that trusted it would run far past the table.
  Put<uint32_t>(table, offsetof(PRJ_TABLE_HEAD, count), 0xFFFFFFFF);
  Put<uint8_t>(table, sizeof(PRJ_TABLE_HEAD), kPrjFontNoId);
  auto c = NewCreator();
  ASSERT_EQ(c->SetTarget(QStringLiteral("VRK-7043")), S_OK);
  ASSERT_EQ(c->AddResource(reinterpret_cast<const BYTE*>(table.constData()), table.size(), PRJ_RES_FONT_TABLE), S_OK);
  ASSERT_EQ(c->Save(Path("fonts.vrkbin")), S_OK);

  QProcess dump;
  dump.start(QStringLiteral(PROJ_BIN_DIR "/../tools/prjdump"), {Path("fonts.vrkbin")});
  ASSERT_TRUE(dump.waitForFinished(-1));
  // Checked apart from the exit code to tell an orderly stop with code 1 from a crash.
  EXPECT_EQ(dump.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(dump.exitCode(), 1);
  // The announced count still goes to standard output, while the notice about the stop goes to
  // standard error.
  EXPECT_TRUE(dump.readAllStandardOutput().contains("fonts: 4294967295 entries of 24 bytes"));
  EXPECT_EQ(dump.readAllStandardError(),
            "prjdump: font entry 1 of 4294967295 cannot be read; the listing stops here\n");
}

}  // namespace
