// Glyph data objects and the two exports.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "modelcore/interfaces/font.h"

namespace {

// Returns the file's path. A failed open marks the test as failed but does not stop it.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile f(dir.filePath(name));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return f.fileName();
}

TEST(FontData, GetDataChecksOffsetPlusSizeAgainstTheData) {
  std::vector<BYTE> bytes(64);
  CVelObjPtr<IProjFontData> d;
  ASSERT_EQ(CreateFontDataObjectFromMemory(bytes.data(), 64, &d), S_OK);
  EXPECT_EQ(d->GetSize(), 64u);
  // 60 + 4 = 64 ends exactly at the end of the data and is allowed; 61 + 4 = 65 is one byte too
  // far.
  EXPECT_EQ(d->GetData(60, 4), bytes.data() + 60);
  EXPECT_EQ(d->GetData(61, 4), nullptr);
  // In 32-bit arithmetic 0xFFFFFFFF + 2 wraps to 1 and 4 + 0xFFFFFFFF wraps to 3, both below 64,
  // so a plain sum would let these two calls through.
  EXPECT_EQ(d->GetData(0xFFFFFFFF, 2), nullptr);
  EXPECT_EQ(d->GetData(4, 0xFFFFFFFF), nullptr);
  EXPECT_EQ(d->GetData(0, 64), bytes.data());
}

TEST(FontData, MemoryIsBorrowedNotCopied) {
  std::vector<BYTE> bytes(16, 1);
  CVelObjPtr<IProjFontData> d;
  ASSERT_EQ(CreateFontDataObjectFromMemory(bytes.data(), 16, &d), S_OK);
  // A change made after creation must show through the object, which means the buffer has to
  // outlive it.
  bytes[3] = 99;
  EXPECT_EQ(d->GetData(3, 1)[0], 99);
}

TEST(FontData, MemoryFactoryRefusesBadArguments) {
  BYTE b = 0;
  // The non-null start value lets the check below prove that a refused call resets the out
  // pointer.
  IProjFontData* d = reinterpret_cast<IProjFontData*>(&b);
  EXPECT_EQ(CreateFontDataObjectFromMemory(&b, 1, nullptr), E_INVALIDARG);
  EXPECT_EQ(CreateFontDataObjectFromMemory(nullptr, 1, &d), E_INVALIDARG);
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(CreateFontDataObjectFromMemory(&b, 0, &d), E_INVALIDARG);
}

TEST(FontData, FileIsReadWhole) {
  QTemporaryDir dir;
  QByteArray content(5000, '\0');
  // 7 is odd, so the bytes run through all 256 values before repeating, zero and the high ones
  // included.
  for (int i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  const QString path = WriteFile(dir, "a.bin", content);
  CVelObjPtr<IProjFontData> d;
  ASSERT_EQ(CreateFontDataObjectFromFile(path, &d), S_OK);
  ASSERT_EQ(d->GetSize(), 5000u);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(d->GetData(0, 5000)), 5000), content);
  // The object keeps its own copy.
  QFile::remove(path);
  EXPECT_EQ(d->GetData(4999, 1)[0], static_cast<BYTE>(content[4999]));
}

TEST(FontData, FileFactoryErrors) {
  QTemporaryDir dir;
  const QString empty = WriteFile(dir, "empty.bin", {});
  const QString fifo = dir.filePath("fifo.bin");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString huge = WriteFile(dir, "huge.bin", "x");
  // The one-byte file is extended to 2^31 bytes, one more than a signed 32-bit size can hold.
  ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), off_t{1} << 31), 0);  // sparse: 2 GiB

  CVelObjPtr<IProjFontData> d;
  EXPECT_EQ(CreateFontDataObjectFromFile(empty, nullptr), E_INVALIDARG);
  EXPECT_EQ(CreateFontDataObjectFromFile(QString(), &d), E_INVALIDARG);
  struct Case {
    QString path;
    HRESULT hr;
  };
  const Case cases[] = {
      {dir.filePath("missing.bin"), MakeHResult(0x80070002)},
      {dir.filePath("no/such/dir.bin"), MakeHResult(0x80070002)},
      {empty, E_FAIL},
      {huge, E_FAIL},
      {dir.path(), E_ACCESSDENIED},
      {fifo, E_ACCESSDENIED},  // refused at once, never waits for a writer
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreateFontDataObjectFromFile(c.path, &d), c.hr) << c.path.toStdString();
    // One pointer serves the whole table, so it has to be empty after each refusal.
    EXPECT_FALSE(d);
  }
}

}  // namespace
