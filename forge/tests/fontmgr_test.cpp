// The font table and glyph data, from a real fonts folder through the font
// plug-in.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "build/fontmgr.h"
#include "build/imagepack.h"
#include "build/projmgr.h"
#include "buildtest_util.h"
#include "modelcore/format/binfile.h"

namespace {

// One <Font> record for Load to write. A width of 0 leaves out the whole part, file name included,
// so the file pointer beside it may be null; with any other width the pointer is appended to the
// XML and has to name a file in the test's folder.
struct CFontSpec {
  int id;
  const char* type;
  int height;
  int sbcWidth;  // 0: no single-byte part
  const char* sbcFile;
  int mbcWidth;  // 0: no double-byte part
  const char* mbcFile;
  bool checked = true;
};

// A project folder with its own fonts.xml and the font plug-in reading it; the pack and font table
// that the tests fill come from BuildStep. Since dir is declared before mgr, it is destroyed after
// it, so the folder outlives the manager that was opened on it.
class FontMgr : public BuildStep {
 protected:
  void Write(const QString& name, const QByteArray& bytes) {
    // Opening for writing empties an existing file, and the QFile closes when the function ends,
    // so the bytes are on disk before the plug-in looks. A failed ASSERT here leaves just this
    // helper, not the test that called it.
    QFile f(QDir(dir.path()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Glyph bytes that differ from file to file.
  static QByteArray Glyphs(int size, char seed) {
    QByteArray b(size, '\0');
    // Byte i is seed + 7 * i cut to 8 bits: seed 1 gives 1, 8, 15 and so on. The value depends on
    // nothing but seed and position, so a shorter array is the beginning of a longer one with the
    // same seed.
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>(seed + i * 7);
    return b;
  }
  void Load(std::initializer_list<CFontSpec> specs) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Fonts>";
    for (const CFontSpec& f : specs) {
      xml += "<Font><Checked>" + QByteArray(f.checked ? "1" : "0") + "</Checked><ID>" + QByteArray::number(f.id) +
             "</ID><Type>" + f.type + "</Type><Height>" + QByteArray::number(f.height) + "</Height><Name>F" +
             QByteArray::number(f.id) + "</Name>";
      if (f.sbcWidth)
        xml += "<SBCWidth>" + QByteArray::number(f.sbcWidth) + "</SBCWidth><SBCFile>" + f.sbcFile + "</SBCFile>";
      if (f.mbcWidth)
        xml += "<MBCWidth>" + QByteArray::number(f.mbcWidth) + "</MBCWidth><MBCFile>" + f.mbcFile + "</MBCFile>";
      xml += "</Font>";
    }
    // The list has to be in the folder before the plug-in is loaded on that folder and the manager
    // reads its fonts.
    Write(QStringLiteral("fonts.xml"), xml + "</Fonts>");
    ASSERT_EQ(mgr.LoadPlugin(QStringLiteral(PROJ_BIN_DIR "/font.so"), dir.path()), S_OK)
        << mgr.GetLoadError().toStdString();
    ASSERT_EQ(mgr.Load(), S_OK);
  }
  PRJ_FONT Entry(UINT i) {
    // The entry is copied out, so the caller's struct doesn't depend on the table's memory or its
    // alignment. A missing entry fails the test but still returns a zeroed struct, and the
    // remaining checks run.
    PRJ_FONT f{};
    const BYTE* p = fonts.GetEntry(i);
    EXPECT_TRUE(p) << i;
    if (p) std::memcpy(&f, p, sizeof f);
    return f;
  }
  QByteArray Data(uint32_t offset, int n) { return fonts.Data().Read(offset, static_cast<UINT>(n)); }

  QTemporaryDir dir;
  ProjBuild::CFontMgr mgr;
};

TEST_F(FontMgr, OneEntryPerIdAndIdenticalPartsStoredOnce) {
  // A glyph 8 pixels wide and 16 high takes 1 byte a row, 16 in all, so 256 characters need 4096
  // bytes. In hz.bin a 16 x 16 glyph takes 2 bytes a row, 32 in all, and there are 100 of them.
  Write(QStringLiteral("a.bin"), Glyphs(256 * 16, 1));
  Write(QStringLiteral("b.bin"), Glyphs(256 * 16, 1));  // the same bytes under another name
  Write(QStringLiteral("hz.bin"), Glyphs(100 * 32, 9));
  // Font 3 has both parts, font 4 has the double-byte part alone, and font 5 is unchecked, so it
  // must leave no trace in the table or the data.
  Load({{0, "ascii(1252)", 16, 8, "a.bin", 0, nullptr},
        {3, "gb2312", 16, 8, "b.bin", 16, "hz.bin"},
        {4, "gbk", 16, 0, nullptr, 16, "hz.bin"},
        {5, "ascii(1252)", 16, 8, "a.bin", 0, nullptr, false}});
  mgr.Emit(fonts);
  // The highest font in use is 4, yet the table has 32 entries: unused ids get an empty entry, so
  // an entry's index equals its font id.
  ASSERT_EQ(fonts.GetCount(), 32u);
  EXPECT_EQ(fonts.Table().GetSize(), 792u);

  const PRJ_FONT f0 = Entry(0), f3 = Entry(3), f4 = Entry(4);
  EXPECT_EQ(f0.id, 0);
  EXPECT_EQ(f0.one, 1);
  EXPECT_EQ(f0.charset, 1252);
  EXPECT_EQ(f0.sbcWidth, 8);
  EXPECT_EQ(f0.sbcHeight, 16);
  EXPECT_EQ(f0.sbcCount, 256);
  EXPECT_EQ(f0.sbcGlyphSize, 16);
  EXPECT_EQ(f0.mbcHeight, 0);
  // An absent part is marked with kPrjNone32 and not with 0, because 0 is a real offset: the first
  // glyphs stored begin there.
  EXPECT_EQ(f0.mbcData, kPrjNone32);
  EXPECT_EQ(Data(f0.sbcData, 4096), Glyphs(4096, 1));

  EXPECT_EQ(f3.id, 3);
  EXPECT_EQ(f3.charset, 10936) << "GB2312 is written as 10936";
  // The two parts come from a.bin and b.bin, so sharing goes by content and not by file name.
  EXPECT_EQ(f3.sbcData, f0.sbcData) << "identical single-byte parts share their bytes";
  EXPECT_EQ(f3.mbcWidth, 16);
  EXPECT_EQ(f3.mbcHeight, 16);
  // The count comes from the file's size: 3200 bytes / 32 bytes a glyph = 100.
  EXPECT_EQ(f3.mbcCount, 100);
  EXPECT_EQ(f3.mbcGlyphSize, 32);
  EXPECT_EQ(f3.mbcData % 4, 0u);
  EXPECT_EQ(Data(f3.mbcData, 3200), Glyphs(3200, 9));

  EXPECT_EQ(f4.charset, 936);
  EXPECT_EQ(f4.mbcData, f3.mbcData);
  EXPECT_EQ(f4.sbcWidth, 0) << "no single-byte part";
  EXPECT_EQ(f4.sbcHeight, 0);
  EXPECT_EQ(f4.sbcCount, 0);
  EXPECT_EQ(f4.sbcGlyphSize, 0);
  EXPECT_EQ(f4.sbcData, kPrjNone32);
  // Stored separately, the parts of the three checked fonts would take 4096 + 4096 + 3200 + 3200 =
  // 14592 bytes; sharing leaves 7296.
  EXPECT_EQ(fonts.Data().GetSize(), 4096u + 3200u);

  // Two gaps below the highest font in use, the unchecked font, and the last entry of the table.
  for (UINT i : {1u, 2u, 5u, 31u}) {
    const PRJ_FONT f = Entry(i);
    EXPECT_EQ(f.id, 0xFF) << i;
    EXPECT_EQ(f.one, 1);
    // The comparison skips the first two bytes, checked just above, and stops before the two data
    // offsets, which hold kPrjNone32 and not zero.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f) + 2, 14), QByteArray(14, '\0')) << i;
    EXPECT_EQ(f.mbcData, kPrjNone32);
    EXPECT_EQ(f.sbcData, kPrjNone32);
  }
}

TEST_F(FontMgr, WholeGlyphsOnly) {
  Write(QStringLiteral("big.bin"), Glyphs(1000, 3));  // 64-byte glyphs: 15 of them
  Load({{0, "ascii(1252)", 32, 16, "big.bin", 0, nullptr}});
  mgr.Emit(fonts);
  const PRJ_FONT f = Entry(0);
  // A row of 16 pixels takes 2 bytes, so 32 rows take 64. 1000 / 64 gives 15 whole glyphs in 960
  // bytes, and the last 40 bytes of the file are dropped.
  EXPECT_EQ(f.sbcCount, 15);
  EXPECT_EQ(f.sbcGlyphSize, 64);
  EXPECT_EQ(fonts.Data().GetSize(), 960u);
  EXPECT_EQ(Data(f.sbcData, 960), Glyphs(1000, 3).left(960));
}

// The list keeps the names it holds; what a name leads to is checked when the
// glyphs are read, so that a missing file ends the build and no outside file is
// ever packed.
TEST_F(FontMgr, UnreadableGlyphsEndTheBuild) {
  QTemporaryDir outside;
  const QString secret = QDir(outside.path()).filePath(QStringLiteral("secret.bin"));
  QFile f(secret);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Glyphs(4096, 5));
  // f lives until the test ends, so without this close the bytes could still sit in its buffer
  // when the link to the file is followed.
  f.close();
  const QString glyphs = QDir(dir.path()).filePath(QStringLiteral("x.bin"));
  // A null array means that no file is written. afterLoad runs between loading the list and
  // emitting it, which is how a file can change after its name was accepted.
  const struct {
    const char* what;
    QByteArray bytes;
    std::function<void()> afterLoad;
  } cases[] = {
      {"missing when the list is read", {}, [] {}},
      {"shorter than one glyph", Glyphs(10, 1), [] {}},
      {"now a link out of the folder", Glyphs(4096, 1),
       [&] { ASSERT_TRUE(QFile::remove(glyphs) && QFile::link(secret, glyphs)); }},
      {"removed", Glyphs(4096, 1), [&] { ASSERT_TRUE(QFile::remove(glyphs)); }},
  };
  for (const auto& c : cases) {
    // After the link case x.bin leads to the outside file. Removing it takes away the link alone;
    // writing without this step would go through the link and overwrite the target.
    QFile::remove(glyphs);
    if (!c.bytes.isNull()) Write(QStringLiteral("x.bin"), c.bytes);
    mgr.Unload();
    Load({{2, "ascii(1252)", 16, 8, "x.bin", 0, nullptr}});
    c.afterLoad();
    // The four causes end in one message, which gives the name from the font list and not where a
    // link leads.
    EXPECT_EQ(Fatal([&] { mgr.Emit(fonts); }), QStringLiteral("读取字体文件“x.bin”失败。")) << c.what;
  }
}

TEST_F(FontMgr, AFontIdTakesOneEntry) {
  PRJ_FONT f{};
  f.id = 3;
  fonts.AddEntry(f);
  // The id for "no font" may repeat, since unused entries share it; a real id such as 3 is refused
  // the second time and adds no entry, so the count stays at 3.
  f.id = kPrjFontNoId;
  fonts.AddEntry(f);
  fonts.AddEntry(f);
  f.id = 3;
  EXPECT_EQ(Fatal([&] { fonts.AddEntry(f); }), QStringLiteral("字体ID(3)已经存在。"));
  EXPECT_EQ(fonts.GetCount(), 3u);
}

TEST_F(FontMgr, CharsetCodes) {
  // Types outside 0 to 5, here 6 and -1, give 0 and no error.
  const std::pair<int, uint16_t> codes[] = {{0, 1252}, {1, 936}, {2, 10936}, {3, 932},
                                            {4, 949},  {5, 950}, {6, 0},     {-1, 0}};
  for (const auto& [type, code] : codes) EXPECT_EQ(ProjBuild::CFontMgr::CharsetCode(type), code) << type;
}

TEST_F(FontMgr, ResourcesWithTheirDigest) {
  Write(QStringLiteral("a.bin"), Glyphs(256 * 16, 1));
  Load({{1, "ascii(1252)", 16, 8, "a.bin", 0, nullptr}});
  mgr.Emit(fonts);
  CVelObjPtr<IProjBinFileCreator> creator;
  ASSERT_EQ(CreateBinFileCreatorObject(&creator), S_OK);
  creator->SetTarget(QStringLiteral("VRK070T"));
  fonts.Write(creator.get());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("f.vrkbin"));
  ASSERT_EQ(creator->Save(file), S_OK);

  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  ASSERT_EQ(loader->Open(file), S_OK);
  // Reads a whole resource, or gives an empty array if it can't be opened. It uses EXPECT because
  // ASSERT returns without a value, which a lambda with a result can't do.
  auto read = [&](UINT id) {
    CVelObjPtr<IProjBinFileRes> res;
    EXPECT_EQ(loader->OpenResource(id, &res), S_OK) << id;
    if (!res) return QByteArray();
    QByteArray b(static_cast<int>(res->GetSize()), '\0');
    UINT done = 0;
    res->Read(b.data(), res->GetSize(), &done);
    return b;
  };
  const QByteArray table = read(3), data = read(4);
  ASSERT_EQ(table.size(), 792);
  EXPECT_EQ(data, Glyphs(4096, 1));
  // The digest is stored twice, as resource 5 and as the first 16 bytes of the table. It covers
  // the table after those 16 bytes, followed by the glyph data, so it never includes itself.
  EXPECT_EQ(read(5), table.left(16));
  EXPECT_EQ(table.left(16), QCryptographicHash::hash(table.mid(16) + data, QCryptographicHash::Md5));
}

// The glyphs come after the pictures and the pages and go into the same image:
// they fit only in the room the main data, the pictures and the tables leave
// below the image's limit, and past it the font is named at once, not the
// image's write at the end.
TEST_F(FontMgr, GlyphsTakeOnlyTheRoomTheRestOfTheImageLeaves) {
  Write(QStringLiteral("a.bin"), Glyphs(256 * 16, 1));
  Load({{0, "ascii(1252)", 16, 8, "a.bin", 0, nullptr}});
  const QByteArray page(1000, 'g');
  pack.Plain(CMainPack::kPageArea).Add(page.constData(), static_cast<UINT>(page.size()));
  CImagePack images;
  images.SetSpoolFolder(output.path());
  // Ties the three stores together, so that the limit set on one of them counts what the others
  // already hold.
  ProjBuild::CProjMgr::ShareImage(pack, images, fonts);
  const QByteArray picture(100000, 'p');
  ASSERT_EQ(images.Data().AddAligned(picture.constData(), static_cast<UINT>(picture.size())), 0u);
  // Font 0's glyphs are its first bytes: the table gets its entry after them.
  const quint64 before = pack.ImageBytes() + images.ImageBytes() + fonts.ImageBytes();
  const quint64 limit = before + 256 * 16;
  // With limit - 1 the 4096 glyph bytes miss the room by a single byte; with limit they fit
  // exactly. The failing round comes first and must leave the data empty, since the second round
  // emits into the same table.
  for (const quint64 l : {limit - 1, limit}) {
    images.Data().SetLimit(l);
    fonts.Data().SetLimit(l);
    if (l < limit) {
      EXPECT_EQ(Fatal([&] { mgr.Emit(fonts); }),
                QStringLiteral("字体(ID=0)的字模数据超过了编译文件的容量上限（%1字节）。").arg(l));
      EXPECT_EQ(fonts.Data().GetSize(), 0u);
    } else {
      mgr.Emit(fonts);
      EXPECT_EQ(Data(Entry(0).sbcData, 256 * 16), Glyphs(256 * 16, 1));
    }
  }
}

TEST_F(FontMgr, NoUsedFontWritesNoFontResources) {
  Write(QStringLiteral("a.bin"), Glyphs(256 * 16, 1));
  Load({{1, "ascii(1252)", 16, 8, "a.bin", 0, nullptr, false}});
  mgr.Emit(fonts);
  // The table is filled to 32 entries even without a font in use, so the count doesn't tell
  // whether there is anything to write.
  EXPECT_EQ(fonts.GetCount(), 32u);
  CVelObjPtr<IProjBinFileCreator> creator;
  ASSERT_EQ(CreateBinFileCreatorObject(&creator), S_OK);
  creator->SetTarget(QStringLiteral("VRK070T"));
  fonts.Write(creator.get());
  // A resource unrelated to fonts, so that the saved file isn't empty and its lack of ids 3, 4 and
  // 5 means something.
  ASSERT_EQ(creator->AddResource("x", 1, 99), S_OK);
  const QString file = QDir(dir.path()).filePath(QStringLiteral("f.vrkbin"));
  ASSERT_EQ(creator->Save(file), S_OK);
  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  ASSERT_EQ(loader->Open(file), S_OK);
  for (UINT id : {3u, 4u, 5u}) EXPECT_FALSE(loader->HasResource(id)) << id;
}

}  // namespace
