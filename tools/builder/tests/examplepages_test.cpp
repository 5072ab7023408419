// The example project's pages and menu compiled through builder, read back from
// the compiled image with the container loader and the record readers.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "modelcore/format/prjbinreader.h"
#include "modelcore/format/binfile.h"
#include "platform/velxml.h"

namespace {

uint16_t Rgb565(DWORD argb) { return CProjSpecific::ToPRJ_COLOR(argb); }

// A copy of the example project under `root`; the path of its project file.
QString CopyExample(const QString& root) {
  const QString source = QStringLiteral(PROJ_SOURCE_DIR "/examples/demo");
  QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString to = root + file.mid(source.size());
    QDir().mkpath(QFileInfo(to).absolutePath());
    EXPECT_TRUE(QFile::copy(file, to)) << to.toStdString();
  }
  return root + QStringLiteral("/project.vrkprj");
}

// Compiles through builder: the exit status and the log.
std::pair<int, QString> Compile(const QString& project) {
  QProcess p;
  p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/buildlaunch"), {project});
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// Compiled once for the suite.
class ExamplePages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    m_dir = new QTemporaryDir;
    const QString root = m_dir->filePath(QStringLiteral("demo"));
    const auto [status, log] = Compile(CopyExample(root));
    ASSERT_EQ(status, 0) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("[!]"))) << "no warnings: " << log.toStdString();

    CVelObjPtr<IProjBinFileLoader> loader;
    ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
    ASSERT_EQ(loader->Open(root + QStringLiteral("/output/project.vrkbin")), S_OK);
    CVelObjPtr<IProjBinFileRes> res;
    ASSERT_EQ(loader->OpenResource(PRJ_RES_MAIN, &res), S_OK);
    m_main.resize(res->GetSize());
    UINT done = 0;
    ASSERT_EQ(res->Read(m_main.data(), res->GetSize(), &done), S_OK);
    ASSERT_EQ(done, res->GetSize());
    m_view = CPrjBytes(m_main.data(), m_main.size());
    ASSERT_TRUE(PrjReadMainHeader(m_view, m_header));
  }
  static void TearDownTestSuite() {
    delete m_dir;
    m_main.clear();
  }
  void SetUp() override { ASSERT_GT(m_header.pageCount, 0u) << "the example did not compile"; }

  static PRJ_PAGE Page(UINT index) {
    PRJ_PAGE p{};
    EXPECT_TRUE(m_view.ReadAt(m_header.pageTable, m_header.pageCount, index, p));
    return p;
  }
  static std::vector<PRJ_CTRL> Controls(const PRJ_PAGE& page) {
    std::vector<PRJ_CTRL> ctrls(page.ctrlCount);
    for (UINT i = 0; i < page.ctrlCount; ++i) EXPECT_TRUE(m_view.ReadAt(page.firstCtrl, page.ctrlCount, i, ctrls[i]));
    return ctrls;
  }
  template <class T>
  static T Detail(const PRJ_CTRL& c) {
    T v{};
    EXPECT_TRUE(m_view.Read(c.detail, v)) << c.id;
    return v;
  }

  static inline QTemporaryDir* m_dir = nullptr;
  static inline std::vector<uint8_t> m_main;
  static inline CPrjBytes m_view;
  static inline PRJ_MAIN_HEADER m_header{};
};

TEST_F(ExamplePages, ThePageTableIsSortedById) {
  ASSERT_EQ(m_header.pageCount, 3u);
  EXPECT_EQ(m_header.startPage, 0);
  const struct {
    uint16_t kind, id, defaultCtrl, ctrlCount;
  } want[] = {{0, 0, 3, 8}, {0, 1, 0xFFFF, 7}, {2, 5120, 0xFFFF, 4}};
  uint32_t lastFirst = 0;
  for (UINT i = 0; i < 3; ++i) {
    const PRJ_PAGE p = Page(i);
    EXPECT_EQ(p.kind, want[i].kind) << i;
    EXPECT_EQ(p.id, want[i].id) << i;
    EXPECT_EQ(p.defaultCtrl, want[i].defaultCtrl) << i;
    EXPECT_EQ(p.ctrlCount, want[i].ctrlCount) << i;
    EXPECT_EQ(p.showData, kPrjNone32);
    EXPECT_EQ(p.hideData, kPrjNone32);
    EXPECT_EQ(p.reserved, 0u);
    EXPECT_GT(p.firstCtrl, lastFirst) << "controls follow page after page";
    lastFirst = p.firstCtrl;
  }
  EXPECT_EQ(PrjFindPageIndex(m_view, m_header, 5120), 2);
}

TEST_F(ExamplePages, ControlRecordsAndShapeDetails) {
  const std::vector<PRJ_CTRL> all = Controls(Page(0));
  ASSERT_EQ(all.size(), 8u);
  const struct {
    uint8_t type;
    uint16_t id;
    VRK_RECT rect;
  } want[] = {
      {PRJ_CTRL_IMAGE, 6, {20, 10, 140, 50}},      {PRJ_CTRL_IMAGE, 7, {60, 356, 108, 404}},
      {PRJ_CTRL_RECT, 1, {0, 0, 800, 60}},         {PRJ_CTRL_ROUNDRECT, 2, {40, 100, 360, 260}},
      {PRJ_CTRL_ELLIPSE, 3, {440, 100, 760, 260}}, {PRJ_CTRL_LINE, 4, {760, 300, 40, 300}},
      {PRJ_CTRL_RECT, 5, {40, 320, 760, 440}},     {PRJ_CTRL_RECT, 0xFFFE, {0, 0, 800, 480}},
  };
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].type, want[i].type) << i;
    EXPECT_EQ(all[i].flags, kPrjCtrlFlags) << i;
    EXPECT_EQ(all[i].id, want[i].id) << i;
    EXPECT_EQ(all[i].rect, want[i].rect) << i;
  }
  // The title logo is a fixed picture; the lamp the user image RUN_MODE picks.
  const PRJ_IMAGE_REF logo = Detail<PRJ_IMAGE_REF>(all[0]);
  EXPECT_EQ(logo.mode, 1);
  EXPECT_EQ(logo.image, 8192);
  const PRJ_IMAGE_REF lamp = Detail<PRJ_IMAGE_REF>(all[1]);
  EXPECT_EQ(lamp.mode, 0);
  EXPECT_EQ(lamp.image, PrjFindRegIndex(m_view, m_header, 0x0002));

  const std::vector<PRJ_CTRL> home(all.begin() + 2, all.end());
  const PRJ_RECT title = Detail<PRJ_RECT>(home[0]);
  EXPECT_EQ(title.color, Rgb565(0xFF1F4E79));
  EXPECT_EQ(title.filled, 1);
  const PRJ_ROUND_RECT round = Detail<PRJ_ROUND_RECT>(home[1]);
  EXPECT_EQ(round.color, Rgb565(0xFF70AD47));
  EXPECT_EQ(round.radius, 16);
  EXPECT_EQ(round.filled, 1);
  const PRJ_RECT ellipse = Detail<PRJ_RECT>(home[2]);
  EXPECT_EQ(ellipse.color, Rgb565(0xFFC00000));
  EXPECT_EQ(ellipse.filled, 0);
  EXPECT_EQ(Detail<PRJ_LINE>(home[3]).color, Rgb565(0xFF404040));
  EXPECT_EQ(Detail<PRJ_RECT>(home[4]).filled, 0);
  const PRJ_RECT bk = Detail<PRJ_RECT>(home[5]);
  EXPECT_EQ(bk.color, Rgb565(0xFFDDEBF7));
  EXPECT_EQ(bk.filled, 1);
  EXPECT_EQ(bk.reserved, 0);

  const std::vector<PRJ_CTRL> settings = Controls(Page(1));
  ASSERT_EQ(settings.size(), 7u);
  EXPECT_EQ(settings[0].type, PRJ_CTRL_IMAGESWIPE);
  const PRJ_SWIPE swipe = Detail<PRJ_SWIPE>(settings[0]);
  EXPECT_EQ(swipe.image.mode, 0);
  EXPECT_EQ(swipe.image.image, PrjFindRegIndex(m_view, m_header, 0x0002));
  EXPECT_EQ(swipe.mode, 1);
  EXPECT_EQ(swipe.distance, 30);
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(settings[1]).image, 8194);
  EXPECT_EQ(settings[5].type, PRJ_CTRL_ROUNDRECT);
  EXPECT_EQ(Detail<PRJ_ROUND_RECT>(settings[5]).radius, 24);
  EXPECT_EQ(Detail<PRJ_ROUND_RECT>(settings[5]).filled, 0);
  // The background image, over the whole page.
  EXPECT_EQ(settings[6].id, 0xFFFD);
  EXPECT_EQ(settings[6].type, PRJ_CTRL_IMAGE);
  EXPECT_EQ(settings[6].rect, (VRK_RECT{0, 0, 800, 480}));
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(settings[6]).mode, 1);
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(settings[6]).image, 8193);

  const std::vector<PRJ_CTRL> menu = Controls(Page(2));
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].rect, (VRK_RECT{10, 60, 190, 60}));
  EXPECT_EQ(menu[3].id, 0xFFFC);
  EXPECT_EQ(Detail<PRJ_RECT>(menu[3]).color, 0xFFFF);
}

TEST_F(ExamplePages, TheControlIndexMapsEveryIdToItsPageAndPlace) {
  const struct {
    uint32_t id;
    uint16_t page, ctrl;
  } want[] = {{1, 0, 2},  {2, 0, 3},  {3, 0, 4},      {4, 0, 5},      {5, 0, 6},     {6, 0, 0},  {7, 0, 1},
              {10, 1, 2}, {11, 1, 3}, {12, 1, 4},     {13, 1, 5},     {14, 1, 0},    {15, 1, 1}, {20, 2, 0},
              {21, 2, 1}, {22, 2, 2}, {0xFFFC, 2, 3}, {0xFFFD, 1, 6}, {0xFFFE, 0, 7}};
  ASSERT_EQ(m_header.ctrlIndexCount, std::size(want));
  for (UINT i = 0; i < m_header.ctrlIndexCount; ++i) {
    PRJ_CTRL_INDEX row{};
    ASSERT_TRUE(m_view.ReadAt(m_header.ctrlIndexTable, m_header.ctrlIndexCount, i, row));
    EXPECT_EQ(row.id, want[i].id) << i;
    EXPECT_EQ(row.page, want[i].page) << row.id;
    EXPECT_EQ(row.ctrl, want[i].ctrl) << row.id;
    // The row leads to the control record with that id.
    PRJ_CTRL ctrl{};
    const PRJ_PAGE page = Page(row.page);
    ASSERT_TRUE(m_view.ReadAt(page.firstCtrl, page.ctrlCount, row.ctrl, ctrl));
    EXPECT_EQ(ctrl.id, row.id);
  }
}

// Page errors are all reported in the check phase, and then the build ends.
TEST(ExamplePagesBroken, PageErrorsEndTheBuildAfterTheChecks) {
  QTemporaryDir dir;
  const QString file = CopyExample(dir.filePath(QStringLiteral("demo")));
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(file), S_OK);
  CVelXmlNode keyboard =
      doc.Root().AppendElement(QStringLiteral("Keyboards")).AppendElement(QStringLiteral("Keyboard"));
  CVelXmlNode prop = keyboard.AppendElement(QStringLiteral("Prop"));
  prop.WriteInt(QStringLiteral("ID"), 4096);
  CVelXmlNode item = keyboard.AppendElement(QStringLiteral("Items")).AppendElement(QStringLiteral("Item"));
  item.SetAttribute(QStringLiteral("Type"), QStringLiteral("Slider"));
  item.WriteInt(QStringLiteral("ID"), 3);
  ASSERT_EQ(doc.Save(file), S_OK);

  const auto [status, log] = Compile(file);
  EXPECT_EQ(status, 255);
  EXPECT_TRUE(log.contains(QStringLiteral("[x](IID=3)不可识别或不能接受的控件类型：“Slider”。"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("[x](PID=4096)这个键盘没有输入控件，无法输入。"))) << log.toStdString();
  EXPECT_TRUE(log.endsWith(QStringLiteral("\n!!!编译失败!!!。\n\n"))) << log.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("demo/output/project.vrkbin"))));
}

}  // namespace
