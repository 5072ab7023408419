/*
 * Tests the font library: its creation, reading and writing the font list as a file or as a named
 * XML child, and the rules for its id slots and checked marks. Lists are built from FontRecord
 * strings in a temporary folder, loaded into a fresh library and looked up by id; tests of saving
 * load the result into a second library, so that they see what was written and not what was in
 * memory. Glyph size arithmetic and number parsing are tested on their own, since the list reader
 * depends on both.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <climits>

#include "fontfolder.h"
#include "fontinfo.h"
#include "fontlib.h"
#include "fontnumber.h"
#include "fontobj.h"

namespace {

using FontPtr = CVelObjPtr<IProjFont>;

// The result code is dropped: a font that isn't found comes back as a null pointer, which is what
// the callers test.
FontPtr Get(IProjFontLib* lib, int id, BOOL checkedOnly = FALSE) {
  FontPtr f;
  lib->GetFont(id, &f, checkedOnly);
  return f;
}

// Keeps elements only, so whitespace or comments between the children don't disturb a comparison
// of their order.
QStringList ChildNames(const CVelXmlNode& element) {
  QStringList names;
  for (CVelXmlNode c = element.FirstChild(); c; c = c.NextSibling())
    if (c.Kind() == XML_NODE_ELEMENT) names << c.Name();
  return names;
}

// A font of `lib` with a complete single-byte part.
FontPtr MakeFont(IProjFontLib* lib, int id, const QString& name) {
  FontPtr f;
  // An id outside the library's range is accepted here; it is AddFont that refuses it. The font
  // fills no slot until it is added.
  EXPECT_EQ(lib->CreateFont(id, &f), S_OK);
  FontInfo& info = static_cast<CFontObj*>(f.get())->Info();
  info.name = name;
  info.SetCharset(1);
  info.SetHeight(16);
  info.SetSbcWidth(8);
  info.SetSbcFile("asc16.bin");
  return f;
}

TEST(CreateFontLibObject, ChecksInTheOrderTheCallerSees) {
  FontFolder folder;
  folder.Write("plain", "x");
  // A junk non-null value, so that the null check after a failed call means something.
  IProjFontLib* lib = reinterpret_cast<IProjFontLib*>(0x1);
  EXPECT_EQ(CreateFontLibObject(folder.Path(), 0, 31, nullptr), E_INVALIDARG);
  // Both the folder and the range are wrong, and the folder's error is the one reported: the path
  // is checked before the ids.
  EXPECT_EQ(CreateFontLibObject(folder.File("missing"), -1, -5, &lib), HResultFromWin32(3));
  EXPECT_EQ(lib, nullptr);
  // A path that exists but is a file gets the same error as a missing folder.
  EXPECT_EQ(CreateFontLibObject(folder.File("plain"), 0, 31, &lib), HResultFromWin32(3));
  EXPECT_EQ(CreateFontLibObject(folder.Path(), -1, 31, &lib), E_INVALIDARG);
  EXPECT_EQ(CreateFontLibObject(folder.Path(), 5, 4, &lib), E_INVALIDARG);
  ASSERT_EQ(CreateFontLibObject(folder.Path(), 4, 9, &lib), S_OK);
  int first = 0, last = 0;
  // Both ends count: 4 to 9 are six ids.
  EXPECT_EQ(lib->GetIdRange(&first, &last), 6);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 9);
  EXPECT_EQ(lib->GetIdRange(nullptr, nullptr), 6);
  // This test holds the one reference through a raw pointer, so it must release it itself; a
  // result of 0 shows that nothing else kept the library alive.
  EXPECT_EQ(lib->Release(), 0);
}

// A row takes whole bytes, so 12 pixels round up to 2 bytes and 16 rows make 32. Each setter
// recomputes the size, so the order of the calls doesn't matter.
TEST(FontInfo, GlyphSizesFollowHeightAndWidths) {
  FontInfo info;
  info.SetHeight(16);
  info.SetSbcWidth(8);
  EXPECT_EQ(info.sbc.glyphSize, 16);
  info.SetSbcWidth(12);
  EXPECT_EQ(info.sbc.glyphSize, 32);
  info.SetMbcWidth(16);
  // A new height must update both parts at once: 2 bytes by 24 rows is 48 for each.
  info.SetHeight(24);
  EXPECT_EQ(info.sbc.glyphSize, 48);
  EXPECT_EQ(info.mbc.glyphSize, 48);
  info.SetSbcWidth(8);
  EXPECT_EQ(info.sbc.glyphSize, 24);
}

TEST(FontList, MissingListIsAnEmptyLibrary) {
  FontFolder folder;
  auto lib = folder.Lib();
  // A folder without fonts.xml is a valid empty project, unlike a list that is there but broken.
  EXPECT_EQ(lib->Load(), S_OK);
  for (int id = 0; id <= 31; ++id) EXPECT_FALSE(Get(lib.get(), id));
}

TEST(FontList, SkipsCommentsAndOtherElementsBetweenFonts) {
  FontFolder folder;
  folder.Write("asc16.bin", QByteArray(4096, '\0'));
  // Element names are case-sensitive, so the lower-case "font" is passed over like any other
  // foreign element and id 7 stays empty.
  folder.WriteList(FontRecord("1", "One") + "<!-- note --><font><ID>7</ID></font><Other/>" + FontRecord("2", "Two"));
  auto lib = folder.Lib();
  ASSERT_EQ(lib->Load(), S_OK);
  ASSERT_TRUE(Get(lib.get(), 1));
  ASSERT_TRUE(Get(lib.get(), 2));
  EXPECT_EQ(Get(lib.get(), 1)->GetName(), "One");
  EXPECT_EQ(Get(lib.get(), 2)->GetName(), "Two");
  EXPECT_FALSE(Get(lib.get(), 7));
}

TEST(FontList, FirstRecordOfAnIdWins) {
  FontFolder folder;
  folder.Write("asc16.bin", QByteArray(4096, '\0'));
  // A repeated id doesn't fail the load; the later record is dropped.
  folder.WriteList(FontRecord("3", "First") + FontRecord("3", "Second"));
  auto lib = folder.Lib();
  ASSERT_EQ(lib->Load(), S_OK);
  ASSERT_TRUE(Get(lib.get(), 3));
  EXPECT_EQ(Get(lib.get(), 3)->GetName(), "First");
}

TEST(FontList, ReadsTheFieldsOfARecord) {
  FontFolder folder;
  folder.Write("asc16.bin", QByteArray(4096, '\0'));
  folder.Write("hz16.bin", QByteArray(32, '\0'));
  // The name has blanks to be trimmed and the charset is in capitals to be matched in any case. A
  // width of 12 gives 2 bytes a row, so the 16 rows make 32-byte glyphs.
  folder.WriteList(FontRecord("5", "  Song  ", "GBK", "16", "8", "asc16.bin", "12", "hz16.bin", "1"));
  auto lib = folder.Lib();
  ASSERT_EQ(lib->Load(), S_OK);
  FontPtr f = Get(lib.get(), 5);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetName(), "Song");
  EXPECT_EQ(f->GetCharset(), 1);
  EXPECT_EQ(f->GetCharsetName(), "gbk");
  EXPECT_EQ(f->GetCodePage(), 936);
  EXPECT_EQ(f->GetHeight(), 16);
  EXPECT_EQ(f->GetSbcGlyphSize(), 16);
  EXPECT_EQ(f->GetMbcGlyphSize(), 32);
  EXPECT_TRUE(f->HasSbc());
  EXPECT_TRUE(f->HasMbc());
  EXPECT_TRUE(lib->IsChecked(5));
  QString path;
  EXPECT_EQ(f->GetMbcFilePath(path), S_OK);
  EXPECT_EQ(path, folder.File("hz16.bin"));
}

TEST(FontList, DropsBadRecordsSilently) {
  FontFolder folder;
  folder.Write("asc16.bin", QByteArray(4096, '\0'));
  // Each record is wrong in one way only, so a failure points at a single rule. In the arguments
  // {} leaves the element out, while "" writes it empty.
  const struct {
    const char* what;
    QByteArray record;
  } cases[] = {
      {"unknown charset", FontRecord("1", "A", "latin1")},
      {"no charset", FontRecord("1", "A", {})},
      {"height too small", FontRecord("1", "A", "gbk", "5")},
      {"height too large", FontRecord("1", "A", "gbk", "256")},
      {"width too large", FontRecord("1", "A", "gbk", "16", "256")},
      {"width out of range", FontRecord("1", "A", "gbk", "16", "300")},
      {"no part", FontRecord("1", "A", "gbk", "16", {}, {})},
      {"part without file", FontRecord("1", "A", "gbk", "16", "8", "")},
      {"negative id", FontRecord("-1", "A")},
      {"id not a number", FontRecord("x1", "A")},
      {"id out of range", FontRecord("32", "A")},
      {"no id", FontRecord({}, "A")},
  };
  for (const auto& c : cases) {
    folder.WriteList(c.record);
    auto lib = folder.Lib();
    // A bad record costs only itself: the load as a whole still succeeds.
    EXPECT_EQ(lib->Load(), S_OK) << c.what;
    // Every slot is searched, because a misread id could have put the record somewhere other than
    // slot 1.
    for (int id = 0; id <= 31; ++id) EXPECT_FALSE(Get(lib.get(), id)) << c.what;
  }
  // The largest size the compiled font table holds.
  folder.WriteList(FontRecord("1", "A", "gbk", "255", "255"));
  auto lib = folder.Lib();
  EXPECT_EQ(lib->Load(), S_OK);
  const FontPtr largest = Get(lib.get(), 1);
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->GetHeight(), 255);
  EXPECT_EQ(largest->GetSbcWidth(), 255);
}

TEST(FontNumber, ReadsAsScanfReadsAnUnsignedNumber) {
  // Leading blanks and a plus sign are accepted and reading stops at the first character that
  // isn't a digit. A minus sign passes only with zero. Values above INT_MAX are refused and not
  // wrapped: 4294967296 would otherwise become 0 in 32 bits.
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"16", true, 16},
      {" \t16", true, 16},
      {"16px", true, 16},
      {"+8", true, 8},
      {"12 34", true, 12},
      {"-0", true, 0},
      {"2147483647", true, INT_MAX},
      {"", false, 0},
      {"px16", false, 0},
      {"-3", false, 0},
      {"+", false, 0},
      {"- 3", false, 0},
      {"2147483648", false, 0},
      {"4294967296", false, 0},
  };
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a successful parse that fails to store its result
    // is noticed.
    int v = -99;
    EXPECT_EQ(ParseFontNumber(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(FontList, NumbersWithTextAfterThemAreRead) {
  FontFolder folder;
  folder.Write("asc16.bin", QByteArray(4096, '\0'));
  // The id, the height and the width all go through the same lenient reading: " 7x" is id 7 and "8
  // wide" is width 8.
  folder.WriteList(FontRecord(" 7x", "Seven", "gbk", "16px", "8 wide"));
  auto lib = folder.Lib();
  ASSERT_EQ(lib->Load(), S_OK);
  FontPtr f = Get(lib.get(), 7);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetHeight(), 16);
  EXPECT_EQ(f->GetSbcWidth(), 8);
}

// The list keeps every name the project gives, whether or not the file is there
// or usable; the glyph reader is what refuses names outside the folder.
TEST(FontList, TakesGlyphFileNamesAsWritten) {
  FontFolder folder;
  folder.Write("asc16.bin", QByteArray(4096, '\0'));
  ASSERT_TRUE(QDir(folder.Path()).mkdir("dir.bin"));
  const QByteArray names[] = {"asc16.bin",   "missing.bin", "../asc16.bin", "sub/inner.bin",
                              "sub\\inner.bin", "/tmp/out.bin", "dir.bin",      ".."};
  for (const QByteArray& name : names) {
    // The double-byte part names the file under test; the single-byte part is good.
    folder.WriteList(FontRecord("1", "A", "gbk", "16", "8", "asc16.bin", "16", name));
    auto lib = folder.Lib();
    ASSERT_EQ(lib->Load(), S_OK);
    FontPtr f = Get(lib.get(), 1);
    ASSERT_TRUE(f) << name.constData();
    EXPECT_TRUE(f->HasMbc()) << name.constData();
    // The name must come back letter for letter, with no path cleaned up or shortened, so that a
    // save writes what the project had.
    EXPECT_EQ(f->GetMbcFile(), QString(name)) << name.constData();
  }
}

// A project whose glyph files are gone keeps its fonts through a save: the
// entries are written back as they were read.
TEST(FontList, FontsWhoseGlyphFilesAreMissingSurviveASave) {
  FontFolder folder;
  const QByteArray list = FontRecord("3", "Gone", "gb2312", "16", "8", "gone16.bin", "16", "gonehz.bin", "1");
  // Neither glyph file is ever created in this folder.
  folder.WriteList(list);
  auto lib = folder.Lib();
  ASSERT_EQ(lib->Load(), S_OK);
  ASSERT_EQ(lib->Save(), S_OK);

  // A second library reads the saved file, which shows that the record survived on disk and not
  // just in memory.
  auto again = folder.Lib();
  ASSERT_EQ(again->Load(), S_OK);
  FontPtr f = Get(again.get(), 3);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetName(), "Gone");
  EXPECT_EQ(f->GetSbcFile(), "gone16.bin");
  EXPECT_EQ(f->GetMbcFile(), "gonehz.bin");
  EXPECT_TRUE(again->IsChecked(3));
  // The glyphs themselves cannot be had: that is told when they are needed.
  CVelObjPtr<IProjFontData> data;
  EXPECT_EQ(f->GetSbcData(&data), HResultFromWin32(2));
  EXPECT_FALSE(data);
}

TEST(FontList, WritesChildrenInOrderAndOnlyCompleteParts) {
  FontFolder folder;
  folder.Write("asc16.bin", QByteArray(4096, '\0'));
  folder.Write("hz16.bin", QByteArray(32, '\0'));
  // The records are given with id 4 first, but the checks below expect id 2 first: saving goes by
  // id, not by the order read.
  folder.WriteList(FontRecord("4", "Mbc only", "GBK", "16", {}, {}, "16", "hz16.bin", "1") +
                   FontRecord("2", "Both", "big5", "24", "12", "asc16.bin", "24", "hz16.bin"));
  auto lib = folder.Lib();
  ASSERT_EQ(lib->Load(), S_OK);
  ASSERT_EQ(lib->Save(), S_OK);

  CVelXmlDoc doc;
  // The file is read as plain XML here, since loading it through the library would hide the order
  // of the elements.
  ASSERT_EQ(doc.Load(folder.File("fonts.xml")), S_OK);
  const CVelXmlNode root = doc.Root();
  EXPECT_EQ(root.Name(), "Fonts");
  CVelXmlNode both = root.FirstChild();
  while (both && both.Kind() != XML_NODE_ELEMENT) both = both.NextSibling();
  ASSERT_TRUE(both);
  // Checked is written even though this record had none, and the multi-byte part comes before the
  // single-byte one.
  EXPECT_EQ(ChildNames(both),
            QStringList({"Checked", "ID", "Type", "Height", "Name", "MBCWidth", "MBCFile", "SBCWidth", "SBCFile"}));
  CVelXmlNode mbcOnly = both.NextSibling();
  while (mbcOnly && mbcOnly.Kind() != XML_NODE_ELEMENT) mbcOnly = mbcOnly.NextSibling();
  ASSERT_TRUE(mbcOnly);
  // A part that isn't complete leaves out both its width and its file.
  EXPECT_EQ(ChildNames(mbcOnly), QStringList({"Checked", "ID", "Type", "Height", "Name", "MBCWidth", "MBCFile"}));
  QString type;
  EXPECT_TRUE(mbcOnly.ReadStr("Type", type));
  EXPECT_EQ(type, "gbk");  // the charset's own name, whatever case was read

  auto again = folder.Lib();
  ASSERT_EQ(again->Load(), S_OK);
  FontPtr f = Get(again.get(), 4);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetName(), "Mbc only");
  EXPECT_FALSE(f->HasSbc());
  EXPECT_TRUE(again->IsChecked(4));
  FontPtr g = Get(again.get(), 2);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->GetCharset(), 5);
  EXPECT_EQ(g->GetSbcWidth(), 12);
  EXPECT_EQ(g->GetMbcWidth(), 24);
  EXPECT_FALSE(again->IsChecked(2));
}

TEST(FontList, BrokenListsReportTheirError) {
  FontFolder folder;
  // The first text has unclosed elements; the second is well formed but has the wrong root. Both
  // are errors, whereas a missing file is not.
  folder.Write("fonts.xml", "<Fonts><Font>");
  EXPECT_EQ(folder.Lib()->Load(), E_FAIL);
  folder.Write("fonts.xml", "<Other/>");
  EXPECT_EQ(folder.Lib()->Load(), E_FAIL);
}

TEST(FontList, LoadXmlAndSaveXmlUseTheNamedChild) {
  FontFolder folder;
  folder.Write("asc16.bin", QByteArray(4096, '\0'));
  auto lib = folder.Lib();
  ASSERT_EQ(lib->AddFont(MakeFont(lib.get(), 6, "Six").get()), S_OK);
  // The parent lives in memory only: the list is stored under a name the caller chooses, and no
  // fonts.xml is involved.
  CVelXmlNode parent = CVelXmlNode::NewElement("Project");
  CVelXmlNode null;
  EXPECT_EQ(lib->SaveXml(null, "Fonts"), E_INVALIDARG);
  EXPECT_EQ(lib->SaveXml(parent, ""), E_INVALIDARG);
  ASSERT_EQ(lib->SaveXml(parent, "ProjFonts"), S_OK);

  auto other = folder.Lib();
  // A missing child is an error here, while a missing fonts.xml is taken as an empty list by Load.
  EXPECT_EQ(other->LoadXml(parent, "Missing"), E_FAIL);
  EXPECT_EQ(other->LoadXml(null, "ProjFonts"), E_INVALIDARG);
  ASSERT_EQ(other->LoadXml(parent, "ProjFonts"), S_OK);
  ASSERT_TRUE(Get(other.get(), 6));
  EXPECT_EQ(Get(other.get(), 6)->GetName(), "Six");
}

TEST(FontLib, GetFontHonoursTheCheckedMark) {
  FontFolder folder;
  auto lib = folder.Lib();
  // The temporary pointer is gone after this statement, so the library must hold a reference of
  // its own for the lookups below to work.
  ASSERT_EQ(lib->AddFont(MakeFont(lib.get(), 5, "Five").get()), S_OK);
  IProjFont* f = reinterpret_cast<IProjFont*>(0x1);
  // Asked for checked fonts only, the library reports an unmarked font as not found and nulls the
  // output.
  EXPECT_EQ(lib->GetFont(5, &f, TRUE), kProjFontNotFound);
  EXPECT_EQ(f, nullptr);
  EXPECT_TRUE(Get(lib.get(), 5, FALSE));
  EXPECT_EQ(lib->SetChecked(5, TRUE), S_OK);
  EXPECT_TRUE(Get(lib.get(), 5, TRUE));
  // An empty slot and an id outside the range get the same answer, so callers can probe any id.
  EXPECT_EQ(lib->GetFont(4, &f, FALSE), kProjFontNotFound);
  EXPECT_EQ(lib->GetFont(40, &f, FALSE), kProjFontNotFound);
  EXPECT_EQ(lib->GetFont(5, nullptr, FALSE), E_INVALIDARG);
}

TEST(FontLib, AddFontRefusals) {
  FontFolder folder;
  auto lib = folder.Lib(0, 9);
  // Has the same range as the first library, so the refusals below come from the font's owner and
  // not from its id.
  auto other = folder.Lib(0, 9);
  EXPECT_EQ(lib->AddFont(nullptr), E_INVALIDARG);
  EXPECT_EQ(lib->AddFont(MakeFont(lib.get(), 10, "Ten").get()), E_INVALIDARG);
  EXPECT_EQ(lib->AddFont(MakeFont(lib.get(), -1, "None").get()), E_INVALIDARG);
  EXPECT_EQ(lib->AddFont(MakeFont(other.get(), 3, "Foreign").get()), E_ACCESSDENIED);
  EXPECT_EQ(lib->ReplaceFont(MakeFont(other.get(), 3, "Foreign").get()), E_ACCESSDENIED);
  EXPECT_EQ(lib->AddFont(MakeFont(lib.get(), 3, "Three").get()), S_OK);
  // A taken slot is refused even for a font of the same library; ReplaceFont is the call that puts
  // a new font in its place.
  EXPECT_EQ(lib->AddFont(MakeFont(lib.get(), 3, "Again").get()), HResultFromWin32(183));
}

TEST(FontLib, ReplaceFontKeepsTheSlotsCheckedMark) {
  FontFolder folder;
  auto lib = folder.Lib();
  FontPtr first = MakeFont(lib.get(), 2, "Old");
  ASSERT_EQ(lib->AddFont(first.get()), S_OK);
  ASSERT_EQ(lib->SetChecked(2, TRUE), S_OK);
  // The new font is unmarked; the mark it ends up with comes from the slot.
  FontPtr second = MakeFont(lib.get(), 2, "New");
  EXPECT_EQ(lib->ReplaceFont(second.get()), S_OK);
  EXPECT_EQ(Get(lib.get(), 2).get(), second.get());
  EXPECT_TRUE(lib->IsChecked(2));
  // Replacing a font by itself must not drop the last reference to it midway.
  EXPECT_EQ(lib->ReplaceFont(second.get()), S_OK);  // the very same font
  FontPtr empty = MakeFont(lib.get(), 7, "Seven");
  // Marked beforehand to show that the slot's state overrides the mark a font brings along.
  static_cast<CFontObj*>(empty.get())->Info().checked = TRUE;
  EXPECT_EQ(lib->ReplaceFont(empty.get()), S_OK);
  EXPECT_FALSE(lib->IsChecked(7));  // an empty slot had no mark to pass on
}

TEST(FontLib, SlotOperationsOutsideTheRange) {
  FontFolder folder;
  auto lib = folder.Lib(2, 4);
  EXPECT_EQ(lib->RemoveFont(1), E_INVALIDARG);
  // Within the range, removing nothing is a success; only the range is checked.
  EXPECT_EQ(lib->RemoveFont(3), S_OK);  // empty slot
  // Marking needs a font in the slot, so an empty one is refused just like an id outside the
  // range.
  EXPECT_EQ(lib->SetChecked(3, TRUE), E_INVALIDARG);
  EXPECT_EQ(lib->SetChecked(5, TRUE), E_INVALIDARG);
  EXPECT_FALSE(lib->IsChecked(5));
  ASSERT_EQ(lib->AddFont(MakeFont(lib.get(), 4, "Four").get()), S_OK);
  FontPtr held = Get(lib.get(), 4);
  EXPECT_EQ(lib->RemoveAll(), S_OK);
  EXPECT_FALSE(Get(lib.get(), 4));
  EXPECT_EQ(held->GetName(), "Four");  // handed-out fonts keep their own reference
  CVelObjPtr<IProjFontLib> owner;
  EXPECT_EQ(held->GetLib(&owner), S_OK);
  // Even after removal the font still knows the library that created it.
  EXPECT_EQ(owner.get(), lib.get());
}

}  // namespace
