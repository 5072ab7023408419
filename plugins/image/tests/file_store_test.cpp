// The image folder: imports, duplicates by content, renaming on clashes,
// "files.xml" and case-insensitive names.
#include <sys/stat.h>

#include <QFileInfo>

#include "image_test_util.h"
#include "platform/velxml.h"

using namespace imgtest;

namespace {

// Runs the image library against a temporary project and checks which files land in its image
// folder and what "files.xml" says about them. Most tests open the folder, import pictures through
// Add and compare the returned names and paths with what is on disk. Tests about the index go
// round a loop: WriteIndex or the library writes "files.xml", a library opens the folder,
// SaveFileIndex writes the state out and ReadIndex parses it again. OpenFolder has to come before
// an import, and files or index records meant to be found on opening have to be in place before
// it.
struct IndexRecord {
  QString src;
  QString hash;  // upper-case hexadecimal
};

// Works with EXPECT rather than ASSERT because gtest's ASSERT macros need a void function. A
// failed load is therefore reported and the walk still goes on, so callers assert the size of the
// result before they index into it.
std::vector<IndexRecord> ReadIndex(const QString& path) {
  std::vector<IndexRecord> out;
  CVelXmlDoc doc;
  EXPECT_EQ(doc.Load(path), S_OK) << path.toStdString();
  const CVelXmlNode root = doc.Root();
  EXPECT_EQ(root.Name(), QStringLiteral("Files"));
  for (CVelXmlNode n = root.FirstChild(); !n.IsNull(); n = n.NextSibling()) {
    if (n.Kind() != XML_NODE_ELEMENT) continue;
    EXPECT_EQ(n.Name(), QStringLiteral("File"));
    IndexRecord r;
    QByteArray hash;
    EXPECT_TRUE(n.ReadStr(QStringLiteral("Src"), r.src));
    EXPECT_TRUE(n.ReadBinary(QStringLiteral("Hash"), hash));
    // An MD5 digest is 16 bytes. The size is checked before the bytes become text, so a cut-off
    // digest is reported here and not just as an unequal string later.
    EXPECT_EQ(hash.size(), 16);
    r.hash = QString::fromLatin1(hash.toHex()).toUpper();
    out.push_back(r);
  }
  // QString compares by UTF-16 code unit, so upper-case names sort before lower-case ones: "B.jpg"
  // (0x42) comes before "a.png" (0x61). Tests can thus use fixed positions whatever order the
  // records have in the file.
  std::sort(out.begin(), out.end(), [](const IndexRecord& a, const IndexRecord& b) { return a.src < b.src; });
  return out;
}

// The digest is written exactly as given, with no length check, so tests can store damaged
// records. A failing ASSERT leaves this function but not the calling test.
void WriteIndex(const QString& path, const std::vector<std::pair<QString, QByteArray>>& records) {
  CVelXmlDoc doc;
  CVelXmlNode root = CVelXmlNode::NewElement(QStringLiteral("Files"));
  ASSERT_EQ(doc.SetRoot(root), S_OK);
  for (const auto& [src, hash] : records) {
    CVelXmlNode rec = root.AppendElement(QStringLiteral("Entry"));  // any name is read
    rec.WriteStr(QStringLiteral("Src"), src);
    rec.WriteBinary(QStringLiteral("Hash"), hash);
  }
  ASSERT_EQ(doc.Save(path), S_OK);
}

// The index stores raw bytes, not text: the 32 hexadecimal digits of Md5Sum become 16 bytes here.
QByteArray Md5Bytes(const QString& path) { return QByteArray::fromHex(Md5Sum(path).toLatin1()); }

// The tenth rename attempt: h = h * 31 + c over the name's UTF-16 units, 16 bits, "%X".
QString HashedName(const QString& name) {
  // The remainder is taken at every step, so h stays below 65536 and the product fits easily in 32
  // bits. For "pic.png" h runs 112, 3577, 45450, 32740, 32012, 9442, 30661, which gives "77C5".
  // The name goes in as spelled on disk; "PIC.PNG" would give another value.
  uint32_t h = 0;
  for (QChar c : name) h = (h * 31 + c.unicode()) % 65536;
  return QString::number(h, 16).toUpper();
}

}  // namespace

using ImageFileStore = ImageFolderTest;

TEST_F(ImageFileStore, ImportCopiesIntoFolderAndNamesInUpperCase) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  const QString src = WritePicture(Src(QStringLiteral("logo.png")), 8, 6, Qt::red);
  auto image = Add(src, 5, 8, 6);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetFileName(), QStringLiteral("LOGO.PNG"));
  // The reported name is upper case, but the path keeps the spelling on disk, which matters on a
  // case-sensitive file system.
  EXPECT_EQ(image->GetFilePath(), Img(QStringLiteral("logo.png")));
  EXPECT_EQ(ReadAll(Img(QStringLiteral("logo.png"))), ReadAll(src));
  EXPECT_EQ(m_lib->GetCount(), 1);
  EXPECT_TRUE(m_lib->IsIdUsed(5));
}

TEST_F(ImageFileStore, SamePictureUnderAnotherNameIsStoredOnce) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  const QString a = WritePicture(Src(QStringLiteral("first.png")), 8, 6, Qt::blue);
  // A byte-for-byte copy, so both files have the same digest and differ in name alone.
  ASSERT_TRUE(QFile::copy(a, Src(QStringLiteral("second.png"))));
  auto one = Add(a, 1);
  auto two = Add(Src(QStringLiteral("second.png")), 2);
  EXPECT_EQ(two->GetFileName(), QStringLiteral("FIRST.PNG"));
  EXPECT_EQ(two->GetFilePath(), one->GetFilePath());
  // The single entry also shows that an import does not write "files.xml"; that waits for
  // SaveFileIndex.
  EXPECT_EQ(Entries(Images()), QStringList{QStringLiteral("first.png")});
}

TEST_F(ImageFileStore, NameClashesAreNumberedThenHashed) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  const QString src = Src(QStringLiteral("pic.png"));
  QStringList names;
  for (int i = 0; i < 12; ++i) {
    // Height and colour change on every pass. With equal content the digest would match a stored
    // file, which would be reused, and no name would clash. The source is overwritten each time,
    // so the stored copy has to be compared within the same pass.
    WritePicture(src, 4, 4 + i, QColor(10 * i, 0, 0));
    auto image = Add(src, static_cast<UINT>(i));
    ASSERT_TRUE(image);
    names << image->GetFileName();
    EXPECT_EQ(ReadAll(image->GetFilePath()), ReadAll(src)) << i;
  }
  const QString h = HashedName(QStringLiteral("pic.png"));
  QStringList expected{QStringLiteral("PIC.PNG")};
  for (int i = 1; i <= 9; ++i) expected << QStringLiteral("PIC%1.PNG").arg(i);
  // Expected are the plain name, PIC1 to PIC9 and then PIC77C5.PNG, eleven names in all. The
  // twelfth import has used up these forms and is checked just for being different.
  expected << QStringLiteral("PIC%1.PNG").arg(h);
  EXPECT_EQ(names.mid(0, 11), expected);
  EXPECT_FALSE(expected.contains(names[11]));  // a further clash still finds a new name
  EXPECT_EQ(Entries(Images()).size(), 12);
}

TEST_F(ImageFileStore, CaseOnlyClashIsANameClash) {
  // Both names can exist side by side on a case-sensitive disk, but in upper case they would be
  // the same stored name. Size and colour differ from the import below, so this is a clash of
  // names and not a duplicate by content.
  WritePicture(Img(QStringLiteral("Pic.PNG")), 4, 4, Qt::green);
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  auto image = Add(WritePicture(Src(QStringLiteral("pic.png")), 5, 5, Qt::yellow), 1);
  EXPECT_EQ(image->GetFileName(), QStringLiteral("PIC1.PNG"));
  EXPECT_EQ(image->GetFilePath(), Img(QStringLiteral("pic1.png")));
  EXPECT_EQ(Entries(Images()), (QStringList{QStringLiteral("Pic.PNG"), QStringLiteral("pic1.png")}));
}

TEST_F(ImageFileStore, FileAlreadyInFolderIsIndexedNotCopied) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);  // empty: nothing indexed
  // Written after the folder was opened, so the library first learns of this file through Add.
  const QString inside = WritePicture(Img(QStringLiteral("here.png")), 4, 4, Qt::cyan);
  auto image = Add(inside, 3);
  EXPECT_EQ(image->GetFilePath(), inside);
  EXPECT_EQ(Entries(Images()), QStringList{QStringLiteral("here.png")});
  ASSERT_EQ(m_lib->SaveFileIndex(), S_OK);
  const auto index = ReadIndex(Img(QStringLiteral("files.xml")));
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].src, QStringLiteral("here.png"));
}

TEST_F(ImageFileStore, IndexFileHoldsNameAndMd5OfEveryFile) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  Add(WritePicture(Src(QStringLiteral("a.png")), 3, 3, Qt::red), 1);
  Add(WritePicture(Src(QStringLiteral("B.jpg")), 9, 7, Qt::blue, QImage::Format_RGB32, "JPEG"), 2);
  ASSERT_EQ(m_lib->SaveFileIndex(), S_OK);
  const auto index = ReadIndex(Img(QStringLiteral("files.xml")));
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[0].src, QStringLiteral("B.jpg"));
  EXPECT_EQ(index[0].hash, Md5Sum(Img(QStringLiteral("B.jpg"))));
  EXPECT_EQ(index[1].src, QStringLiteral("a.png"));
  EXPECT_EQ(index[1].hash, Md5Sum(Img(QStringLiteral("a.png"))));

  // A second library reads the index back: the same picture is found again.
  auto lib2 = NewLib();
  // The trailing slash and blank must not matter: the same folder and its index have to be found.
  ASSERT_EQ(lib2->OpenFolder(Images() + QStringLiteral("/ ")), S_OK);
  ASSERT_TRUE(QFile::copy(Src(QStringLiteral("a.png")), Src(QStringLiteral("again.png"))));
  CVelObjPtr<IProjImage> again;
  ASSERT_EQ(lib2->AddImage(Src(QStringLiteral("again.png")), 7, 0, 0, &again), S_OK);
  // The answer is the name of the stored file, not of the file passed in, so the match came from
  // the digest in the index.
  EXPECT_EQ(again->GetFileName(), QStringLiteral("A.PNG"));
}

TEST_F(ImageFileStore, StaleIndexRecordsAreDroppedAtTheNextSave) {
  const QString good = WritePicture(Img(QStringLiteral("good.png")), 4, 4, Qt::red);
  const QString shortHash = WritePicture(Img(QStringLiteral("short.png")), 5, 4, Qt::red);
  // One intact record, one with a digest of 15 bytes and one whose file does not exist. The file
  // short.png is present, yet it is missing from the saved index too: when the index can be read,
  // unlisted pictures are not picked up by a scan.
  WriteIndex(Img(QStringLiteral("files.xml")), {{QStringLiteral("good.png"), Md5Bytes(good)},
                                                {QStringLiteral("short.png"), Md5Bytes(shortHash).left(15)},
                                                {QStringLiteral("gone.png"), QByteArray(16, 'x')}});
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  ASSERT_EQ(m_lib->SaveFileIndex(), S_OK);
  const auto index = ReadIndex(Img(QStringLiteral("files.xml")));
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].src, QStringLiteral("good.png"));
  EXPECT_EQ(index[0].hash, Md5Sum(good));
}

TEST_F(ImageFileStore, StoredDigestsAreTrustedWhenOpening) {
  const QString good = WritePicture(Img(QStringLiteral("good.png")), 4, 4, Qt::red);
  WriteIndex(Img(QStringLiteral("files.xml")), {{QStringLiteral("good.png"), Md5Bytes(good)}});
  const QByteArray before = ReadAll(Img(QStringLiteral("files.xml")));
  // The stored digest is now wrong for this file. Had opening computed it afresh, the index would
  // count as changed and the save below would write a different one.
  WritePicture(good, 5, 5, Qt::blue);  // opening does not hash the files again
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  ASSERT_EQ(m_lib->SaveFileIndex(), S_OK);
  // WriteIndex names its records "Entry" while the library writes "File", so equal bytes mean that
  // the save left the file alone and did not rewrite the same data.
  EXPECT_EQ(ReadAll(Img(QStringLiteral("files.xml"))), before);
}

TEST_F(ImageFileStore, FolderWithoutIndexIsScannedForPictureFiles) {
  WritePicture(Img(QStringLiteral("a.png")), 4, 4, Qt::red);
  WriteAll(Img(QStringLiteral("b.txt")), "text");
  ASSERT_TRUE(QDir(Images()).mkdir(QStringLiteral("c.png")));
  // Opening a FIFO for reading blocks until a writer appears, so a scan that tried to hash this
  // one would hang the test. The name alone must not be enough; it has to be a regular file.
  ASSERT_EQ(mkfifo(Img(QStringLiteral("d.png")).toLocal8Bit().constData(), 0600), 0);  // never opened
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  ASSERT_EQ(m_lib->SaveFileIndex(), S_OK);
  const auto index = ReadIndex(Img(QStringLiteral("files.xml")));
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].src, QStringLiteral("a.png"));
  EXPECT_EQ(index[0].hash, Md5Sum(Img(QStringLiteral("a.png"))));
}

TEST_F(ImageFileStore, UnreadableIndexFallsBackToScanning) {
  WritePicture(Img(QStringLiteral("a.png")), 4, 4, Qt::red);
  // The elements are never closed, so the XML is not well formed and loading fails. The folder is
  // then treated as if it had no index.
  WriteAll(Img(QStringLiteral("files.xml")), "<Files><File>");
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  ASSERT_EQ(m_lib->SaveFileIndex(), S_OK);
  const auto index = ReadIndex(Img(QStringLiteral("files.xml")));
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].src, QStringLiteral("a.png"));
}

TEST_F(ImageFileStore, FileChangedOnDiskIsNotReused) {
  const QString original = WritePicture(Src(QStringLiteral("orig.png")), 6, 6, Qt::red);
  const QString stored = Img(QStringLiteral("pic.png"));
  ASSERT_TRUE(QFile::copy(original, stored));
  WriteIndex(Img(QStringLiteral("files.xml")), {{QStringLiteral("pic.png"), Md5Bytes(original)}});
  // The order matters: the index must hold the digest of the old content before the file is
  // replaced. Record and original then agree while the stored file has become another picture.
  WritePicture(stored, 7, 7, Qt::green);  // changed behind the index's back
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);

  auto image = Add(original, 1);
  // Reusing the record would give PIC.PNG with the wrong content. The file has to be checked again
  // before it is shared, and the original is imported under its own name.
  EXPECT_EQ(image->GetFileName(), QStringLiteral("ORIG.PNG"));
  EXPECT_EQ(ReadAll(image->GetFilePath()), ReadAll(original));
  EXPECT_EQ(image->GetImageSize(), (SIZE{6, 6}));
  ASSERT_EQ(m_lib->SaveFileIndex(), S_OK);
  const auto index = ReadIndex(Img(QStringLiteral("files.xml")));
  // The outdated record is gone although pic.png is still on disk; the index now lists just the
  // new import.
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].src, QStringLiteral("orig.png"));
}

TEST_F(ImageFileStore, FailedIndexWriteIsRetriedAtTheNextSave) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  Add(WritePicture(Src(QStringLiteral("a.png")), 3, 3, Qt::red), 1);
  // A folder of that name blocks the write whatever rights the test runs with, which removed
  // permissions would not do for root.
  ASSERT_TRUE(QDir(Images()).mkdir(QStringLiteral("files.xml")));  // cannot be replaced by a file
  EXPECT_TRUE(FAILED(m_lib->SaveFileIndex()));
  ASSERT_TRUE(QDir(Images()).rmdir(QStringLiteral("files.xml")));
  // Nothing has changed since the failed attempt, so this save writes the index because the
  // failure left it marked as unsaved.
  ASSERT_EQ(m_lib->SaveFileIndex(), S_OK);
  EXPECT_EQ(ReadIndex(Img(QStringLiteral("files.xml"))).size(), 1u);
}

TEST_F(ImageFileStore, ImportFailures) {
  CVelObjPtr<IProjImage> image;
  const QString src = WritePicture(Src(QStringLiteral("a.png")), 3, 3, Qt::red);
  EXPECT_EQ(m_lib->AddImage(src, 1, 0, 0, &image), E_FAIL);  // no image folder yet
  EXPECT_EQ(m_lib->OpenFolder(QStringLiteral("  ")), E_FAIL);
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  EXPECT_EQ(m_lib->AddImage(Src(QStringLiteral("missing.png")), 1, 0, 0, &image), E_FAIL);
  EXPECT_EQ(m_lib->AddImage(m_tmp.path(), 1, 0, 0, &image), E_FAIL);  // a folder has no digest
  EXPECT_EQ(m_lib->AddImage(QString(), 1, 0, 0, &image), E_INVALIDARG);
  // Ids are 16 bits wide: 65535 is the highest one, 65536 the first that is refused.
  EXPECT_EQ(m_lib->AddImage(src, 65536, 0, 0, &image), E_INVALIDARG);
  EXPECT_EQ(m_lib->AddImage(src, 1, 0, 0, nullptr), E_INVALIDARG);
  // No failed call may hand out an object or leave an entry behind, which the count below
  // confirms.
  EXPECT_FALSE(image);
  EXPECT_EQ(m_lib->GetCount(), 0);
  auto first = Add(src, 1);
  // The content is already stored and could be shared, but the id is taken. The variable first has
  // to stay alive for this, since releasing an image frees its id.
  EXPECT_EQ(m_lib->AddImage(src, 1, 0, 0, &image), kProjImageIdTaken);
}

TEST_F(ImageFileStore, StoredUpperCaseNamesFindMixedCaseFiles) {
  ASSERT_TRUE(QDir(Images()).mkpath(QStringLiteral("Sub/Deeper")));
  WritePicture(Img(QStringLiteral("MixedCase.Png")), 11, 5, Qt::red);
  WritePicture(Img(QStringLiteral("Sub/Deeper/Inner.png")), 3, 9, Qt::red);
  ASSERT_EQ(m_lib->OpenFolder(Images() + QStringLiteral("/")), S_OK);

  struct Case {
    const char* src;
    QString real;
    SIZE size;
  } cases[] = {
      {"MIXEDCASE.PNG", Img(QStringLiteral("MixedCase.Png")), {11, 5}},
      {"mixedcase.png", Img(QStringLiteral("MixedCase.Png")), {11, 5}},
      {"SUB\\DEEPER\\INNER.PNG", Img(QStringLiteral("Sub/Deeper/Inner.png")), {3, 9}},
      {"NOPE.PNG", Img(QStringLiteral("NOPE.PNG")), {-1, -1}},
  };
  UINT id = 0;
  // The stored names differ from the disk in case and may use backslashes, and each path segment
  // has to be matched. A name without a match still loads: the path keeps the stored spelling and
  // the size is {-1, -1}.
  for (const Case& c : cases) {
    CVelXmlNode rec = CVelXmlNode::NewElement(QStringLiteral("Image"));
    rec.WriteInt(QStringLiteral("ID"), static_cast<int>(id));
    rec.WriteStr(QStringLiteral("Src"), QString::fromLatin1(c.src));
    CVelObjPtr<IProjImage> image;
    ASSERT_EQ(m_lib->LoadImage(rec, &image), S_OK) << c.src;
    EXPECT_EQ(image->GetFilePath(), c.real) << c.src;
    EXPECT_EQ(image->GetImageSize(), c.size) << c.src;
    ++id;
  }
}

TEST_F(ImageFileStore, SetFileImportsAndKeepsTheLook) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  auto image = Add(WritePicture(Src(QStringLiteral("one.png")), 4, 4, Qt::red), 9, 30, 20);
  image->SetChecked(FALSE);
  image->SetCropEnabled(TRUE);
  image->SetCropOrigin(1, 2);

  // Passing the current path succeeds without an import. The two failures after it must leave the
  // old file in place.
  EXPECT_TRUE(image->SetFile(image->GetFilePath()));  // the same file: no change
  EXPECT_FALSE(image->SetFile(QString()));
  EXPECT_FALSE(image->SetFile(Src(QStringLiteral("missing.png"))));
  EXPECT_EQ(image->GetFileName(), QStringLiteral("ONE.PNG"));

  ASSERT_TRUE(image->SetFile(WritePicture(Src(QStringLiteral("two.png")), 7, 3, Qt::blue)));
  EXPECT_EQ(image->GetFileName(), QStringLiteral("TWO.PNG"));
  // This is the pixel size of the new picture. GetSize below is the size given to Add, 30 by 20,
  // and belongs to the look that survives the change.
  EXPECT_EQ(image->GetImageSize(), (SIZE{7, 3}));
  EXPECT_EQ(image->GetId(), 9);
  EXPECT_EQ(image->GetSize(), (SIZE{30, 20}));
  EXPECT_FALSE(image->GetChecked());
  EXPECT_TRUE(image->GetCropEnabled());
  EXPECT_EQ(image->GetCropOrigin(), (POINT{1, 2}));
  EXPECT_TRUE(QFileInfo::exists(Img(QStringLiteral("two.png"))));
}
