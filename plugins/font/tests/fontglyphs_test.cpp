// Glyph data of a font: loading on first use, glyph counts, the absent part,
// the remembered failure, and glyph files that are not plain files of the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "fontfolder.h"
#include "fontinfo.h"
#include "fontobj.h"
#include "modelcore/text/charset.h"

namespace {

// Tests work on a font that is created by the library but never added to it; loading glyphs needs
// no slot. The library is declared after the folders, so it is released before they are deleted.
class FontGlyphs : public ::testing::Test {
 protected:
  FontGlyphs() {
    lib = folder.Lib();
    QDir().mkpath(folder.File("sub"));
    QDir().mkpath(outside.filePath("dir"));
  }
  // A GB2312 font of height 16: SBC 8 wide (16-byte glyphs), MBC 16 wide (32-byte glyphs).
  CVelObjPtr<CFontObj> Font(const QString& sbcFile, const QString& mbcFile = {}) {
    CVelObjPtr<IProjFont> f;
    EXPECT_EQ(lib->CreateFont(3, &f), S_OK);
    auto font = CVelObjPtr<CFontObj>(static_cast<CFontObj*>(f.get()));
    FontInfo& i = font->Info();
    EXPECT_TRUE(i.SetCharset(kCharsetGB2312));
    i.SetHeight(16);
    i.SetSbcWidth(8);
    i.SetSbcFile(sbcFile);
    // The width is set even when no multi-byte file is given, so it is the missing file name alone
    // that makes the part absent.
    i.SetMbcWidth(16);
    i.SetMbcFile(mbcFile);
    return font;
  }

  FontFolder folder;
  QTemporaryDir outside;
  CVelObjPtr<IProjFontLib> lib;
};

TEST_F(FontGlyphs, GlyphCountIsTheWholeGlyphsOfTheFile) {
  folder.Write("a.bin", QByteArray(4096, 'a'));
  // 4096 bytes are 256 glyphs of 16 bytes; 4100 leave 4 bytes over, which don't count as a glyph.
  folder.Write("b.bin", QByteArray(4100, 'b'));
  for (const char* name : {"a.bin", "b.bin"}) {
    auto f = Font(name);
    // Asking for the count doesn't load anything, so it is 0 until the data is first fetched.
    EXPECT_EQ(f->GetSbcGlyphCount(), 0);
    CVelObjPtr<IProjFontData> d;
    ASSERT_EQ(f->GetSbcData(&d), S_OK) << name;
    EXPECT_EQ(f->GetSbcGlyphCount(), 256);
    EXPECT_EQ(d->GetData(4095, 1)[0], name[0]);
    CVelObjPtr<IProjFontData> again;
    ASSERT_EQ(f->GetSbcData(&again), S_OK);
    // The second call hands out the same object instead of reading the file again.
    EXPECT_EQ(again.get(), d.get());
  }
}

TEST_F(FontGlyphs, AnAbsentPartIsNoError) {
  folder.Write("a.bin", QByteArray(4096, 'a'));
  auto f = Font("a.bin");
  // Starts as a non-null junk pointer, so the check below proves that the call itself sets it to
  // null.
  IProjFontData* d = reinterpret_cast<IProjFontData*>(this);
  EXPECT_EQ(f->GetMbcData(&d), S_FALSE);
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(f->GetSbcData(nullptr), E_INVALIDARG);
  EXPECT_EQ(f->LoadData(), S_OK);
  EXPECT_EQ(f->GetSbcGlyphCount(), 256);
}

TEST_F(FontGlyphs, AShortFileFailsOnceThenWithoutReading) {
  // 10 bytes are less than a single 16-byte glyph.
  folder.Write("short.bin", QByteArray(10, 's'));
  auto f = Font("short.bin", "missing.bin");
  CVelObjPtr<IProjFontData> d;
  EXPECT_EQ(f->GetSbcData(&d), E_FAIL);
  // One mark for both parts: the missing file is not even looked at.
  EXPECT_EQ(f->GetMbcData(&d), E_FAIL);
  EXPECT_EQ(f->LoadData(), E_FAIL);
  // Naming a file again clears the mark.
  f->Info().SetSbcFile("short.bin");
  // With the mark cleared the multi-byte file is really looked for and gives its own error. That
  // failure sets the mark again, so the next call returns plain E_FAIL.
  EXPECT_EQ(f->GetMbcData(&d), HResultFromWin32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(f->GetMbcData(&d), E_FAIL);
  EXPECT_FALSE(d);
}

TEST_F(FontGlyphs, ANamedPartThatIsNotCompleteFailsWithNotFound) {
  folder.Write("a.bin", QByteArray(4096, 'a'));
  auto f = Font("a.bin");
  // The file is there, but a width of 300 is not accepted. A part that names a file yet is
  // incomplete is an error, unlike a part with no file, which gives S_FALSE.
  f->Info().SetSbcWidth(300);
  CVelObjPtr<IProjFontData> d;
  EXPECT_EQ(f->GetSbcData(&d), kProjFontNotFound);
  EXPECT_EQ(f->GetSbcData(&d), E_FAIL);
}

TEST_F(FontGlyphs, LoadDataLoadsBothPartsAndUnloadDropsThem) {
  folder.Write("a.bin", QByteArray(4096, 'a'));
  // 8000 whole glyphs of 32 bytes, plus a remainder one byte short of another.
  folder.Write("hz.bin", QByteArray(32 * 8000 + 31, 'h'));
  auto f = Font("a.bin", "hz.bin");
  EXPECT_EQ(f->LoadData(), S_OK);
  EXPECT_EQ(f->GetSbcGlyphCount(), 256);
  EXPECT_EQ(f->GetMbcGlyphCount(), 8000);
  CVelObjPtr<IProjFontData> held;
  ASSERT_EQ(f->GetMbcData(&held), S_OK);
  EXPECT_EQ(f->UnloadData(), S_OK);
  EXPECT_EQ(f->GetSbcGlyphCount(), 0);
  EXPECT_EQ(f->GetMbcGlyphCount(), 0);
  EXPECT_NE(held->GetData(32 * 7999, 32), nullptr);  // handed-out data stays valid
  // Unloading is not a failure and leaves no mark, so the files are read again.
  EXPECT_EQ(f->LoadData(), S_OK);
  EXPECT_EQ(f->GetMbcGlyphCount(), 8000);
}

TEST_F(FontGlyphs, LoadDataStopsAtTheFirstFailure) {
  // This file is good for two glyphs, so a count of 0 shows that LoadData never went on to it
  // after the first part failed.
  folder.Write("hz.bin", QByteArray(64, 'h'));
  auto f = Font("missing.bin", "hz.bin");
  EXPECT_EQ(f->LoadData(), HResultFromWin32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(f->GetMbcGlyphCount(), 0);
  EXPECT_EQ(f->LoadData(), E_FAIL);
}

TEST_F(FontGlyphs, FilesThatAreNotPlainFilesOfTheFolderAreAbsent) {
  QFile out(outside.filePath("x.bin"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // The content would make 256 good glyphs, so a refusal can only come from where the file lies.
  out.write(QByteArray(4096, 'x'));
  out.close();
  folder.Write("hz.bin", QByteArray(3200, 'h'));
  folder.Write("sub/a.bin", QByteArray(4096, 'a'));
  ASSERT_TRUE(QFile::link(out.fileName(), folder.File("link-out.bin")));
  ASSERT_TRUE(QFile::link(outside.filePath("dir"), folder.File("dir-out")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(folder.File("fifo.bin")).constData(), 0600), 0);
  QDir().mkpath(folder.File("folder.bin"));
  // The names cover ways out of the folder, subfolders with either slash, links, and things that
  // aren't regular files. The last one has a zero character inside, hence the explicit length of
  // 3; without it the string would end after "a".
  const QString names[] = {"../" + QDir(outside.path()).dirName() + "/x.bin",
                           out.fileName(),
                           "sub/a.bin",
                           "sub\\a.bin",
                           "link-out.bin",
                           "dir-out/x.bin",
                           "fifo.bin",  // never opened for reading: nothing blocks
                           "folder.bin",
                           "..",
                           QString::fromLatin1("a\0b", 3)};
  for (const QString& name : names) {
    auto f = Font(name, "hz.bin");
    CVelObjPtr<IProjFontData> d;
    // Such a name counts as an absent part, not as an error; a plain name that is merely missing
    // gives ERROR_FILE_NOT_FOUND instead.
    EXPECT_EQ(f->GetSbcData(&d), S_FALSE) << name.toStdString();
    EXPECT_FALSE(d);
    EXPECT_EQ(f->GetSbcGlyphCount(), 0);
    // No failure is remembered: the other part still loads.
    EXPECT_EQ(f->LoadData(), S_OK) << name.toStdString();
    // 3200 bytes at 32 a glyph.
    EXPECT_EQ(f->GetMbcGlyphCount(), 100);
  }
}

// What matters is where a link ends: this one stays in the folder and loads, while the links that
// lead outside are treated as absent.
TEST_F(FontGlyphs, ALinkToAFileOfTheFolderIsFollowed) {
  folder.Write("a.bin", QByteArray(4096, 'a'));
  ASSERT_TRUE(QFile::link(folder.File("a.bin"), folder.File("link-in.bin")));
  auto f = Font("link-in.bin");
  CVelObjPtr<IProjFontData> d;
  EXPECT_EQ(f->GetSbcData(&d), S_OK);
  EXPECT_EQ(f->GetSbcGlyphCount(), 256);
}

}  // namespace
