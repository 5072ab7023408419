// Whole project files: save -> load -> save through the persistence classes, in
// process and through the re-save helper.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "persist_fakes.h"
#include "projfilemodel.h"

using namespace persist_test;
using ProjFile::CPageModel;
using ProjFile::CProjFileModel;

namespace {

// A kind with one field of each value form, registered for these tests only.
class CTestKindPersist : public CDrawObjPersist {
 public:
  static QString Tag() { return QStringLiteral("TestKind"); }
  // A field written here but not read back in Load would come out of the second save with its
  // initial value, and the byte comparison in SaveLoadSaveIsByteIdentical would fail. Keep the
  // names and the two lists in step.
  void Save(CVelXmlNode& item) override {
    SaveObj(item, Tag());
    m_color.Save(item, TagColor());
    // The same 9 goes to SaveEnum and LoadEnum and is the initial value of m_align, so the three
    // have to change together. Widget sets 18 or 36, which keeps the test data off that value.
    SaveEnum(item, QStringLiteral("Align"), m_textaligns, m_align, 9);
    m_image.Save(item, QStringLiteral("File"));
    m_data.Save(item, QStringLiteral("Data"));
  }
  void Load(const CVelXmlNode& item) override {
    LoadObj(item);
    m_color.Load(item, TagColor());
    m_align = LoadEnum(item, QStringLiteral("Align"), m_textaligns, 9);
    m_image.Load(item, QStringLiteral("File"));
    m_data.Load(item, QStringLiteral("Data"));
  }

  CColorPersist m_color;
  int32_t m_align = 9;
  CImagePersist m_image;
  CBinData m_data;
};

// The kind is registered while the program's globals are initialised, before a test body can ask
// for it. Keeping the result in a constant gives the call a place at namespace scope and lets the
// round-trip test assert that it succeeded.
const bool g_projfileTestRegistered = CDrawObjPersist::RegisterKind(
    CTestKindPersist::Tag(), [] { return std::unique_ptr<CDrawObjPersist>(new CTestKindPersist); });

// Derives the fields from n so that neighbouring widgets differ in which optional parts they hold.
// n = 1 gives rectangle {1, 2, 10, 20}, locked, colour 0xFF000001, alignment 18, image 8193 and
// one data byte; n = 2 has alignment 36 and no image; n = 3 has colour 0 and an image.
std::unique_ptr<CDrawObjPersist> Widget(int id, int n) {
  auto w = std::make_unique<CTestKindPersist>();
  w->m_nID = id;
  w->m_rect = RECT{n, 2 * n, 10 * n, 20 * n};
  w->m_bLocked = n % 2;
  w->m_strName = QStringLiteral("控件%1").arg(id);
  w->m_color = n % 3 ? 0xFF000000u + static_cast<DWORD>(n) : 0u;
  w->m_align = n % 2 ? 18 : 36;
  if (n % 2) w->m_image = NewImage(8192 + n, QStringLiteral("W%1.PNG").arg(n));
  // The length is n % 4 and the bytes count up from n: n = 3 stores 3, 4, 5. A multiple of 4 would
  // ask for an empty block.
  BYTE* p = w->m_data.Alloc(static_cast<UINT>(n % 4));
  for (int i = 0; i < n % 4; ++i) p[i] = static_cast<BYTE>(n + i);
  return w;
}

// An odd id gives the page a background image, an even one a background colour, so both forms get
// saved. Widget ids start at id * 10 and n starts at 1: Page(4096, 2) holds widgets 40960 and
// 40961, built with n = 1 and 2. Without widgets the default item is -1.
CPageModel Page(int id, int widgets) {
  CPageModel page;
  page.prop.m_nID = id;
  // The ampersand and angle brackets have to be escaped in the XML text and restored on loading.
  page.prop.m_strName = QStringLiteral("Page & <%1>").arg(id);
  page.prop.m_nDefItem = widgets ? id * 10 : -1;
  if (id % 2)
    page.prop.m_bkImage = NewImage(9000 + id, "BK.JPG");
  else
    page.prop.m_crBk = 0xFF336699;
  page.prop.m_onShow.Alloc(2)[1] = 0x5A;
  for (int i = 0; i < widgets; ++i) page.items.push_back(Widget(id * 10 + i, i + 1));
  return page;
}

// Has to return void because it uses ASSERT_EQ. The page counts and ids also decide the number of
// images that SaveLoadSaveIsByteIdentical expects at its end.
void FillProject(CProjFileModel& m) {
  m.project.m_strTarget = "VK070";
  m.project.m_strName = "Round trip";
  m.project.m_nRotation = 90;
  m.project.m_nStartupPage = 1;
  m.project.m_nJpegQuality = 75;
  m.project.m_nJpegMinLength = 1000;
  m.Pages().pages.push_back(Page(0, 3));
  m.Pages().pages.push_back(Page(1, 0));
  m.Keyboards().pages.push_back(Page(4096, 2));
  m.Menus().pages.push_back(Page(5121, 1));
  CVelXmlDoc other;
  ASSERT_EQ(other.LoadFromString("<Project><Regs><Reg Type=\"1\"><Addr>0</Addr></Reg></Regs>"
                                 "<Images><Image><ID>1</ID><Src>A.PNG</Src></Image></Images></Project>"),
            S_OK);
  // These nodes belong to a local document that goes out of scope on return, while the model still
  // has to write them when the caller saves it.
  m.regs = other.Root().FindChild("Regs");
  m.images = other.Root().FindChild("Images");
}

// Waits without a time limit. If xmllint can't be started the result is false and `messages` keeps
// its old content, so a failure with no text points to a missing program.
bool XmlLintAccepts(const QString& path, QString* messages) {
  QProcess lint;
  lint.start("xmllint", {"--noout", path});
  if (!lint.waitForFinished(-1)) return false;
  *messages = QString::fromUtf8(lint.readAllStandardError());
  return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

TEST(ProjFile, SaveLoadSaveIsByteIdentical) {
  ASSERT_TRUE(g_projfileTestRegistered);
  CImageLibScope lib;
  QByteArray first;
  {
    // The inner scope destroys the first model before the second is loaded; otherwise its images
    // would still count in g_imagesAlive below.
    CProjFileModel m;
    FillProject(m);
    first = SaveModel(m);
  }
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString(first), S_OK);
  CProjFileModel back;
  QString error;
  ASSERT_TRUE(back.Load(doc, error)) << error.toStdString();
  EXPECT_TRUE(back.warnings.isEmpty()) << back.warnings.join("\n").toStdString();
  ASSERT_EQ(back.Pages().pages.size(), 2u);
  ASSERT_EQ(back.Pages().pages[0].items.size(), 3u);
  EXPECT_EQ(back.Keyboards().pages.size(), 1u);
  EXPECT_EQ(back.Menus().pages.size(), 1u);
  // Comparing whole texts also catches a changed element order or a default value written on one
  // pass and not on the other.
  EXPECT_EQ(SaveModel(back), first);

  QTemporaryDir dir;
  const QString path = dir.filePath("project.vrkprj");
  ASSERT_EQ(doc.Save(path), S_OK);
  QString messages;
  EXPECT_TRUE(XmlLintAccepts(path, &messages)) << messages.toStdString();
  // Page 0 has two images (widgets n = 1 and 3), page 1 its background, page 4096 one (n = 1), and
  // page 5121 its background and one widget image: 2 + 1 + 1 + 2 = 6.
  EXPECT_EQ(g_imagesAlive, 6);  // those of `back`; the first model released its own
}

TEST(ProjFile, GroupsAreWrittenOnlyWhenTheyHoldPages) {
  CProjFileModel m;
  // An even id and no widgets mean that no image is created, so this test runs without a
  // CImageLibScope.
  m.Pages().pages.push_back(Page(2, 0));
  CVelXmlDoc doc;
  m.Save(doc);
  EXPECT_EQ(Dump(doc.Root()), "Settings Pages");
  // A page without widgets still has its "Items".
  EXPECT_EQ(Dump(doc.Root().FindChild("Pages").FindChild("Page")), "Prop Items=");
}

// The two levels treat a foreign element differently. Among the pages, "Item" ends the reading, so
// the page with ID 2 is not taken; among the items, "Animation" and "Widget" are passed over and
// the TestKind item after them is still read. Comments and loose text don't end a group.
TEST(ProjFile, GroupsReadUpToTheFirstForeignElement) {
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<Project><Settings/>\n"
                               "<Pages><!-- c --><Page><Prop><ID>0</ID></Prop></Page>text<Page><Prop><ID>1</ID>"
                               "</Prop><Items><Item Type=\"Animation\"/><!-- c --><Widget/><Item Type=\"TestKind\">"
                               "<ID>7</ID></Item></Items></Page><Item/><Page><Prop><ID>2</ID></Prop></Page></Pages>\n"
                               "<Menus><Menu><Prop/></Menu></Menus></Project>"),
            S_OK);
  CProjFileModel m;
  QString error;
  EXPECT_FALSE(m.Load(doc, error));  // the menu's "Prop" has no "ID"
  EXPECT_FALSE(error.isEmpty());
  // Pages read before the failure stay in the model even though Load returned false.
  ASSERT_EQ(m.Pages().pages.size(), 2u);
  ASSERT_EQ(m.Pages().pages[1].items.size(), 1u);
  EXPECT_EQ(m.Pages().pages[1].items[0]->m_nID, 7);
  EXPECT_EQ(m.warnings.size(), 3);
}

class ResaveTool : public ::testing::Test {
 protected:
  QString Tool() const { return QDir(PROJ_BIN_DIR "/../tools").absoluteFilePath("resaveproj"); }

  // Returns the tool's exit code, or -1 if it did not start or crashed; `err` is then left as it
  // was. The tests below expect 0 for success, 1 for a missing argument, 2 for an input that is
  // refused and 3 for an output that can't be written.
  int Run(const QStringList& args, QString* err = nullptr) {
    QProcess p;
    p.start(Tool(), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) return -1;
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  }

  // A file that can't be opened reads as empty, so callers check the exit code before they compare
  // contents.
  QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Opening truncates, which lets one test reuse a path for several inputs. The file is closed on
  // return, so the tool started next sees all the data.
  void Write(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }

  QTemporaryDir m_dir;
};

TEST_F(ResaveTool, ReSavedFilesAreStableAndWellFormed) {
  ASSERT_TRUE(QFile::exists(Tool())) << "build the tools: " << Tool().toStdString();
  const QString in = m_dir.filePath("in.vrkprj");
  Write(in,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<!-- hand-written -->\r\n"
        "<Project Target=\"VK043\" VerMajor=\"3\" VerMinor=\"1\">\r\n"
        "  <Settings><Rotation>45</Rotation><Name>手写</Name><JpegQuality>77</JpegQuality>"
        "<Grid><Width>8</Width></Grid></Settings>\r\n"
        "  <Images><Image><ID>3</ID><Checked>1</Checked><Src>A.PNG</Src></Image></Images>\r\n"
        "  <Pages>\r\n"
        "    <Page><Prop><ID>0</ID><Name>Main</Name><LCID>804</LCID><Bk><Image><ID>8192</ID><Checked>1</Checked>"
        "<Src>BK.PNG</Src><Width>800</Width><Height>480</Height></Image></Bk><OnShow>EE01</OnShow></Prop>\r\n"
        "      <Items><Item Type=\"NoSuchKind\"><ID>1</ID></Item></Items></Page>\r\n"
        "  </Pages>\r\n"
        "  <Keyboards><Keyboard><Prop><ID>4096</ID><Bk><Color>ff000000</Color></Bk></Prop></Keyboard></Keyboards>\r\n"
        "  <Menus><Menu><Prop><ID>5120</ID></Prop><Items/></Menu></Menus>\r\n"
        "  <Regs><Reg><Addr>4</Addr></Reg></Regs>\r\n"
        "</Project>\r\n");
  const QString a = m_dir.filePath("a.vrkprj");
  const QString b = m_dir.filePath("b.vrkprj");
  QString err;
  ASSERT_EQ(Run({in, a}, &err), 0) << err.toStdString();
  EXPECT_TRUE(err.contains("NoSuchKind")) << err.toStdString();
  // The first pass may normalise the hand-written input, so stability is judged between its output
  // and a second pass. The unknown item is reported once: it is no longer in `a`, and the second
  // run has nothing to say.
  ASSERT_EQ(Run({a, b}, &err), 0) << err.toStdString();
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();
  EXPECT_EQ(Read(a), Read(b));
  QString messages;
  EXPECT_TRUE(XmlLintAccepts(a, &messages)) << messages.toStdString();

  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(a), S_OK);
  const CVelXmlNode root = doc.Root();
  // The order is that of the writer, not of the input, where Images came before Pages and Regs
  // came last.
  EXPECT_EQ(Dump(root), "Settings Pages Keyboards Menus Regs Images");
  // Rotation 45 and quality 77 are not accepted values and become 0 and 100. The start page and
  // minimum length were absent and get their defaults, as do the grid's colour and height.
  EXPECT_EQ(Dump(root.FindChild("Settings")),
            "Rotation=0 Name=手写 StartupPage=-1 JpegQuality=100 JpegMinLength=614401 Grid");
  EXPECT_EQ(Dump(root.FindChild("Settings").FindChild("Grid")), "Color=FF808080 Width=8 Height=4");
  const CVelXmlNode prop = root.FindChild("Pages").FindChild("Page").FindChild("Prop");
  EXPECT_EQ(Dump(prop), "ID=0 DefaultItem=-1 Name=Main LCID=804 Bk OnShow=EE01");
  EXPECT_EQ(Dump(prop.FindChild("Bk").FindChild("Image")), "ID=8192 Checked=1 Src=BK.PNG Width=800 Height=480");
  EXPECT_EQ(Dump(root.FindChild("Images").FindChild("Image")), "ID=3 Checked=1 Src=A.PNG");
}

TEST_F(ResaveTool, RefusesWhatIsNotAProject) {
  ASSERT_TRUE(QFile::exists(Tool()));
  const QString in = m_dir.filePath("in.xml");
  const QString out = m_dir.filePath("out.xml");
  Write(in, "<Project><Setting/></Project>");
  EXPECT_EQ(Run({in, out}), 2);
  Write(in, "<Project><Settings/><Pages><Page/></Pages></Project>");
  EXPECT_EQ(Run({in, out}), 2);
  Write(in, "<Project><Settings>");
  EXPECT_EQ(Run({in, out}), 2);
  EXPECT_EQ(Run({m_dir.filePath("missing.vrkprj"), out}), 2);
  // Checked after the four refused inputs: none of them may leave an output file behind.
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_EQ(Run({in}), 1);
  Write(in, "<Project><Settings/></Project>");
  // The input is now valid, so the code 3 can come only from the output folder, which does not
  // exist.
  EXPECT_EQ(Run({in, m_dir.filePath("no/such/folder/out.xml")}), 3);
}

}  // namespace
