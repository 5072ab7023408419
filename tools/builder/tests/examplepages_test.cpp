// The example project's pages and menu compiled through builder, read back from
// the compiled image with the container loader and the record readers.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "exampleproject.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbinreader.h"
#include "platform/velxml.h"

namespace {

// Expected colours go through the conversion the project's own code offers, so the tests compare
// which colour was stored and not how it is rounded.
uint16_t Rgb565(DWORD argb) { return CProjSpecific::ToPRJ_COLOR(argb); }

// Compiles through builder: the exit status and the log.
std::pair<int, QString> CompilePages(const QString& project) {
  QProcess p;
  p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/buildlaunch"), {project});
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// Compiled once for the suite.
class ExamplePages : public ::testing::Test {
 protected:
  // Compiles the example and loads two resources into static buffers that the tests share and read
  // without changing. A fatal assertion before the main header is read leaves the page count at
  // zero, and SetUp then stops the test.
  static void SetUpTestSuite() {
    m_dir = new QTemporaryDir;
    const QString root = m_dir->filePath(QStringLiteral("demo"));
    const auto [status, log] = CompilePages(CopyExample(root));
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
    // The view borrows m_main's storage, so the vector must not be resized afterwards. The offsets
    // in the header and the records are read against this view.
    m_view = CPrjBytes(m_main.data(), m_main.size());
    ASSERT_TRUE(PrjReadMainHeader(m_view, m_header));
    CVelObjPtr<IProjBinFileRes> table;
    ASSERT_EQ(loader->OpenResource(PRJ_RES_IMAGE_TABLE, &table), S_OK);
    m_images.resize(table->GetSize());
    ASSERT_EQ(table->Read(m_images.data(), table->GetSize(), &done), S_OK);
    ASSERT_TRUE(PrjReadImageHead(CPrjBytes(m_images.data(), m_images.size()), m_imageHead));
  }
  static void TearDownTestSuite() {
    delete m_dir;
    m_main.clear();
    m_images.clear();
  }
  void SetUp() override { ASSERT_GT(m_header.pageCount, 0u) << "the example did not compile"; }

  // `index` is the place in the table sorted by id, not the id itself: menu 5120 is Page(8). A
  // failed read is reported with EXPECT, as gtest's ASSERT macros cannot be used in a function
  // that returns a value.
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
    // Reads the record at c.detail as whatever T the caller names; c.type is not consulted.
    // DetailOf below hands the expected type to its reader as well.
    T v{};
    EXPECT_TRUE(m_view.Read(c.detail, v)) << c.id;
    return v;
  }

  // The image-table entry of `id`; its id stays 0 when there is none.
  static PRJ_IMAGE ImageEntry(uint16_t id) {
    const CPrjBytes table(m_images.data(), m_images.size());
    for (UINT i = 0; i < m_imageHead.count; ++i) {
      PRJ_IMAGE e{};
      if (PrjReadImage(table, m_imageHead, i, e) && e.id == id) return e;
    }
    return PRJ_IMAGE{};
  }
  // The controls of the page with `id`.
  static std::vector<PRJ_CTRL> PageControls(int id) {
    const uint16_t index = PrjFindPageIndex(m_view, m_header, id);
    EXPECT_NE(index, kPrjNone16) << id;
    // An unknown id is recorded as a failure and gives an empty list, so kPrjNone16 is not used to
    // read a page; callers then stop at their size assertion before they index the list.
    return index == kPrjNone16 ? std::vector<PRJ_CTRL>{} : Controls(Page(index));
  }
  template <class T>
  static T DetailOf(const PRJ_CTRL& c, uint8_t type) {
    T v{};
    EXPECT_TRUE(PrjReadDetail(m_view, c, type, v)) << c.id;
    return v;
  }
  // Records name a register by its index in the register table. This turns the address used in the
  // project into that index.
  static int Reg(uint32_t addr) { return PrjFindRegIndex(m_view, m_header, addr); }
  // Gives the raw bytes in the text's own code page, so expectations are spelled as byte strings
  // rather than as Unicode.
  static QByteArray String(uint32_t offset) {
    std::span<const uint8_t> text;
    EXPECT_TRUE(PrjReadString(m_view, offset, text));
    return QByteArray(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()));
  }

  static inline QTemporaryDir* m_dir = nullptr;
  static inline std::vector<uint8_t> m_images;
  static inline PRJ_TABLE_HEAD m_imageHead{};
  static inline std::vector<uint8_t> m_main;
  static inline CPrjBytes m_view;
  static inline PRJ_MAIN_HEADER m_header{};
};

TEST_F(ExamplePages, ThePageTableIsSortedById) {
  // Pages, the keyboards of the new project, menus.
  const struct {
    // Ids climb through the whole table: 0 to 5 for pages, 4096 and 4097 for keyboards, 5120 and
    // 5121 for menus. 0xFFFF as the default control means that there is none.
    uint16_t kind, id, defaultCtrl, ctrlCount;
  } want[] = {{0, 0, 3, 8},         {0, 1, 0xFFFF, 7},   {0, 2, 0xFFFF, 9},     {0, 3, 0xFFFF, 15},
              {0, 4, 0xFFFF, 9},    {0, 5, 0xFFFF, 6},   {1, 4096, 0xFFFF, 19}, {1, 4097, 0xFFFF, 49},
              {2, 5120, 0xFFFF, 4}, {2, 5121, 0xFFFF, 6}};
  ASSERT_EQ(m_header.pageCount, std::size(want));
  EXPECT_EQ(m_header.startPage, 0);
  uint32_t lastFirst = 0;
  for (UINT i = 0; i < std::size(want); ++i) {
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
  // 5120 is the ninth row. Fields such as a link's target hold this index, not the id.
  EXPECT_EQ(PrjFindPageIndex(m_view, m_header, 5120), 8);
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
  // The order is that of the page's records: the pictures first, the background last. The line
  // keeps its direction, from x 760 to 40, so the left of a stored rectangle may exceed its right.
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].type, want[i].type) << i;
    EXPECT_EQ(all[i].flags, kPrjCtrlFlags) << i;
    EXPECT_EQ(all[i].id, want[i].id) << i;
    EXPECT_EQ(all[i].rect, want[i].rect) << i;
  }
  // The title logo is a fixed picture; the lamp the user image RUN_MODE picks.
  const PRJ_IMAGE_REF logo = Detail<PRJ_IMAGE_REF>(all[0]);
  // With mode 1, `image` is the id of a fixed picture. With mode 0, as in the lamp below, it is
  // the index of the register that selects one.
  EXPECT_EQ(logo.mode, 1);
  EXPECT_EQ(logo.image, 9000);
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
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(settings[1]).image, 9002);
  EXPECT_EQ(settings[5].type, PRJ_CTRL_ROUNDRECT);
  EXPECT_EQ(Detail<PRJ_ROUND_RECT>(settings[5]).radius, 24);
  EXPECT_EQ(Detail<PRJ_ROUND_RECT>(settings[5]).filled, 0);
  // The background image, over the whole page.
  EXPECT_EQ(settings[6].id, 0xFFFD);
  EXPECT_EQ(settings[6].type, PRJ_CTRL_IMAGE);
  EXPECT_EQ(settings[6].rect, (VRK_RECT{0, 0, 800, 480}));
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(settings[6]).mode, 1);
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(settings[6]).image, 9001);

  const std::vector<PRJ_CTRL> menu = PageControls(5120);
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].rect, (VRK_RECT{10, 60, 190, 60}));
  // The first page's background has 0xFFFE, and counting down one per table row gives the others;
  // this menu is row 8, so 0xFFFE - 8 = 0xFFF6.
  EXPECT_EQ(menu[3].id, 0xFFF6);  // backgrounds take the highest free ids, page after page
  EXPECT_EQ(Detail<PRJ_RECT>(menu[3]).color, 0xFFFF);
}

TEST_F(ExamplePages, TheControlIndexMapsEveryIdToItsPageAndPlace) {
  const struct {
    uint32_t id;
    // Both are indexes: control 20 lies on page row 8, the menu with id 5120, at place 0, and the
    // background 0xFFFE is place 7 of the 8 on page 0.
    uint16_t page, ctrl;
  } want[] = {{1, 0, 2},   {2, 0, 3},   {3, 0, 4},    {4, 0, 5},      {5, 0, 6},     {6, 0, 0},   {7, 0, 1},
              {10, 1, 2},  {11, 1, 3},  {12, 1, 4},   {13, 1, 5},     {14, 1, 0},    {15, 1, 1},  {20, 8, 0},
              {21, 8, 1},  {22, 8, 2},  {30, 2, 1},   {37, 2, 0},     {40, 3, 0},    {53, 3, 13}, {60, 9, 0},
              {200, 4, 1}, {213, 5, 4}, {1000, 6, 0}, {0xFFFD, 1, 6}, {0xFFFE, 0, 7}};
  for (const auto& w : want) {
    // The row number is signed so that a negative value can report a missing id. Asserting on it
    // first keeps the cast to an unsigned index below from turning such a value into a huge one.
    const int64_t at = PrjFindCtrlRow(m_view, m_header, w.id);
    ASSERT_GE(at, 0) << w.id;
    PRJ_CTRL_INDEX row{};
    ASSERT_TRUE(m_view.ReadAt(m_header.ctrlIndexTable, m_header.ctrlIndexCount, static_cast<uint64_t>(at), row));
    EXPECT_EQ(row.page, w.page) << row.id;
    EXPECT_EQ(row.ctrl, w.ctrl) << row.id;
  }
  // The list above samples some ids; this loop takes every row of the index and follows it through
  // the page to the record, so an index out of step with the control order is found anywhere.
  for (UINT i = 0; i < m_header.ctrlIndexCount; ++i) {
    PRJ_CTRL_INDEX row{};
    ASSERT_TRUE(m_view.ReadAt(m_header.ctrlIndexTable, m_header.ctrlIndexCount, i, row));
    // The row leads to the control record with that id.
    PRJ_CTRL ctrl{};
    const PRJ_PAGE page = Page(row.page);
    ASSERT_TRUE(m_view.ReadAt(page.firstCtrl, page.ctrlCount, row.ctrl, ctrl));
    EXPECT_EQ(ctrl.id, row.id);
  }
}

// A fixed picture (mode 1) with the id 0xFFFF: a look that shows no picture.
constexpr PRJ_IMAGE_REF kNoLook{1, 0, 0, 0xFFFF};

// Compares the raw bytes, so the two members between mode and image count too, and padding in the
// struct would upset the result.
bool SameRef(const PRJ_IMAGE_REF& a, const PRJ_IMAGE_REF& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(ExamplePages, TheKeyboardsOfTheNewProjectAreCompiled) {
  const std::vector<PRJ_CTRL> numpad = PageControls(4096);
  ASSERT_EQ(numpad.size(), 19u);
  // The keyboard's two text fields share one record type and one control type; the role tells the
  // limits display from the input line.
  const PRJ_KB_TEXT limits = DetailOf<PRJ_KB_TEXT>(numpad[0], PRJ_CTRL_KBINPUT);
  EXPECT_EQ(limits.role, PRJ_KB_TEXT_LIMITS);
  EXPECT_EQ(DetailOf<PRJ_KB_TEXT>(numpad[1], PRJ_CTRL_KBINPUT).role, PRJ_KB_TEXT_INPUT);
  EXPECT_EQ(limits.head.background, PRJ_TEXT_BK_COLOR);
  EXPECT_EQ(limits.head.align, 0);
  EXPECT_EQ(limits.head.marginV, 16);
  EXPECT_EQ(limits.head.color, 0);
  // The first key: "7"; only its pressed look has a picture, cut from the
  // pressed keyboard and composed over the keyboard's background.
  const PRJ_KEY_BTN seven = DetailOf<PRJ_KEY_BTN>(numpad[2], PRJ_CTRL_KEYBTN);
  EXPECT_EQ(seven.head.kind, PRJ_BTN_MOMENTARY);
  EXPECT_EQ(seven.head.trigger, 0);
  EXPECT_EQ(seven.head.hold, 0);
  // A character key carries two zero-terminated texts, `lower` and `upper`; for a digit both are
  // the same, unlike the 'a' and 'A' of the letter key on page 3.
  EXPECT_EQ(seven.lower[0], '7');
  EXPECT_EQ(seven.upper[0], '7');
  EXPECT_EQ(seven.lower[1], 0);
  EXPECT_TRUE(SameRef(seven.head.released, kNoLook));
  EXPECT_EQ(seven.head.pressed.mode, 1);
  const PRJ_IMAGE pressed = ImageEntry(seven.head.pressed.image);
  EXPECT_EQ(pressed.id, seven.head.pressed.image);
  EXPECT_EQ(PrjImageFormat(pressed), PRJ_IMAGE_RGB565);
  EXPECT_EQ(pressed.width, numpad[2].rect.right - numpad[2].rect.left);
  // Backspace is a control key.
  const PRJ_KEY_BTN back = DetailOf<PRJ_KEY_BTN>(numpad[5], PRJ_CTRL_KEYBTN);
  // The control key is told by 8 in `hold` together with an empty text; the "7" above has 0 there
  // and a text.
  EXPECT_EQ(back.head.hold, 8);
  EXPECT_EQ(back.lower[0], 0);
  // The background stays the keyboard's last control.
  EXPECT_EQ(numpad.back().type, PRJ_CTRL_IMAGE);
}

TEST_F(ExamplePages, TextRecords) {
  const std::vector<PRJ_CTRL> c = PageControls(2);
  ASSERT_EQ(c.size(), 9u);
  const PRJ_TEXT_STC title = DetailOf<PRJ_TEXT_STC>(c[1], PRJ_CTRL_TEXT);
  EXPECT_EQ(String(title.text), QByteArray("\xCE\xC2\xB6\xC8\xD3\xEB\xD7\xAA\xCB\xD9"));  // GBK
  EXPECT_EQ(title.head.font, 1);
  EXPECT_EQ(title.head.background, PRJ_TEXT_BK_NONE);
  EXPECT_EQ(title.head.color, Rgb565(0xFF1F4E79));
  const PRJ_TEXT_STC speed = DetailOf<PRJ_TEXT_STC>(c[2], PRJ_CTRL_TEXT);
  EXPECT_EQ(String(speed.text), QByteArray("SPEED"));
  EXPECT_EQ(speed.head.align, 1);
  uint16_t bk = 0, bkActive = 0;
  PrjTextBkColors(speed.head, bk, bkActive);
  EXPECT_EQ(bk, 0xFFFF);
  EXPECT_EQ(bkActive, 0xFFFF);
  const PRJ_TEXT_STC checks = DetailOf<PRJ_TEXT_STC>(c[3], PRJ_CTRL_TEXT);
  EXPECT_EQ(checks.head.align, 2);
  EXPECT_EQ(checks.head.background, PRJ_TEXT_BK_IMAGE);
  EXPECT_TRUE(SameRef(checks.head.bk, PRJ_IMAGE_REF{1, 0, 0, 9010}));
  // The active state refers to the same picture as the idle one instead of to none.
  EXPECT_TRUE(SameRef(checks.head.bkActive, checks.head.bk));

  const PRJ_TEXT_DYN temperature = DetailOf<PRJ_TEXT_DYN>(c[4], PRJ_CTRL_INPUT);
  EXPECT_EQ(temperature.reg, Reg(0x0000));
  // `input` is the table index of the keyboard page, here that of id 4096, which is row 6. For the
  // pressure field below, kPrjInputHostOnly takes the place of an index.
  EXPECT_EQ(temperature.input, PrjFindPageIndex(m_view, m_header, 4096));
  EXPECT_EQ(temperature.precision, 1);
  EXPECT_EQ(temperature.head.activeColor, Rgb565(0xFFC00000));
  PrjTextBkColors(temperature.head, bk, bkActive);
  EXPECT_EQ(bkActive, Rgb565(0xFFFFE699));
  const PRJ_TEXT_DYN name = DetailOf<PRJ_TEXT_DYN>(c[5], PRJ_CTRL_INPUT);
  EXPECT_EQ(name.input, PrjFindPageIndex(m_view, m_header, 4097));
  EXPECT_EQ(name.precision, 0xFF);
  EXPECT_EQ(name.flags, kPrjTextAppendMode);
  EXPECT_EQ(name.head.font, 1);  // the GB2312 font: the name may be Chinese
  const PRJ_TEXT_DYN pressure = DetailOf<PRJ_TEXT_DYN>(c[6], PRJ_CTRL_INPUT);
  EXPECT_EQ(pressure.input, kPrjInputHostOnly);
  EXPECT_EQ(pressure.precision, 6);
  EXPECT_EQ(pressure.head.bk.image, 9011);
  EXPECT_EQ(pressure.head.bkActive.image, 9012);
  EXPECT_EQ(ImageEntry(9012).width, 160);

  const PRJ_TEXT_SCROLL scrolling = DetailOf<PRJ_TEXT_SCROLL>(c[7], PRJ_CTRL_TEXTSCROLLING);
  EXPECT_EQ(scrolling.textReg, Reg(0x0020));
  EXPECT_EQ(scrolling.distanceReg, Reg(0x0005));
  EXPECT_EQ(scrolling.interval, 200);
  EXPECT_EQ(scrolling.direction, 1);
}

TEST_F(ExamplePages, ButtonRecordsAndLooks) {
  const std::vector<PRJ_CTRL> c = PageControls(3);
  ASSERT_EQ(c.size(), 15u);
  const PRJ_LINK_BTN home = DetailOf<PRJ_LINK_BTN>(c[0], PRJ_CTRL_LINKBTN);
  EXPECT_EQ(home.head.trigger, 1);
  EXPECT_EQ(home.head.hold, 0);
  EXPECT_EQ(home.target, 0);
  // kPrjNone32 means that the link sends nothing. The next button has an offset here instead,
  // which leads to the two bytes 5A 02.
  EXPECT_EQ(home.data, kPrjNone32);
  EXPECT_EQ(home.reserved, kPrjNone32);
  // Over the page's colour the looks are opaque pictures under the looks' ids.
  const PRJ_IMAGE released = ImageEntry(home.head.released.image);
  const PRJ_IMAGE pressed = ImageEntry(home.head.pressed.image);
  EXPECT_GE(released.id, 9100);
  EXPECT_EQ(pressed.id, released.id + 1);
  EXPECT_EQ(PrjImageFormat(released), PRJ_IMAGE_RGB565);
  EXPECT_EQ(PrjImageFormat(pressed), PRJ_IMAGE_RGB565);
  EXPECT_EQ(released.width, 160);

  const PRJ_LINK_BTN texts = DetailOf<PRJ_LINK_BTN>(c[1], PRJ_CTRL_LINKBTN);
  EXPECT_EQ(texts.head.trigger, 0);
  EXPECT_EQ(texts.head.hold, 500);
  EXPECT_EQ(texts.target, 2);
  std::span<const uint8_t> data;
  // `data` becomes a view into m_main, not a copy, and the jog button below reuses it, so a read
  // must have succeeded before its bytes are looked at.
  ASSERT_TRUE(PrjReadSendData(m_view, texts.data, data));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())),
            QByteArray("\x5A\x02"));

  const PRJ_CHECK_BTN automatic = DetailOf<PRJ_CHECK_BTN>(c[2], PRJ_CTRL_CHECKBTN);
  EXPECT_EQ(automatic.head.kind, PRJ_BTN_TOGGLE);
  EXPECT_EQ(automatic.reg, Reg(0x0002));
  EXPECT_EQ(automatic.value, 2u);
  // The step is a float whose sign gives the direction. 5 is exact in binary, so plain equality is
  // enough.
  EXPECT_EQ(DetailOf<PRJ_SPIN_BTN>(c[3], PRJ_CTRL_SPINBTN).step, 5.0f);
  const PRJ_SPIN_BTN down = DetailOf<PRJ_SPIN_BTN>(c[4], PRJ_CTRL_SPINBTN);
  EXPECT_EQ(down.step, -5.0f);
  EXPECT_EQ(down.wrap, 1);
  EXPECT_EQ(down.reg, Reg(0x0000));

  // `source` and `valueType` together decide what `value` holds: 1500 itself for a fixed number,
  // the offset of a string for a text, the row of a keyboard page for a typed value, and a
  // register index for a copy. This button and the next three take these cases in turn.
  const PRJ_ASSIGN_BTN speed = DetailOf<PRJ_ASSIGN_BTN>(c[5], PRJ_CTRL_ASSIGNBTN);
  EXPECT_EQ(speed.source, PRJ_ASSIGN_FIXED);
  EXPECT_EQ(speed.valueType, PRJ_VALUE_U32);
  EXPECT_EQ(speed.value, 1500u);
  EXPECT_EQ(speed.target, Reg(0x0001));
  const PRJ_ASSIGN_BTN name = DetailOf<PRJ_ASSIGN_BTN>(c[6], PRJ_CTRL_ASSIGNBTN);
  EXPECT_EQ(name.valueType, PRJ_VALUE_TEXT);
  EXPECT_EQ(String(name.value), QByteArray("VRK \xD1\xDD\xCA\xBE"));  // the register's code page, 936
  const PRJ_ASSIGN_BTN typed = DetailOf<PRJ_ASSIGN_BTN>(c[7], PRJ_CTRL_ASSIGNBTN);
  EXPECT_EQ(typed.source, PRJ_ASSIGN_KEYBOARD);
  EXPECT_EQ(typed.value, PrjFindPageIndex(m_view, m_header, 4096));
  const PRJ_ASSIGN_BTN copy = DetailOf<PRJ_ASSIGN_BTN>(c[8], PRJ_CTRL_ASSIGNBTN);
  EXPECT_EQ(copy.source, PRJ_ASSIGN_REG);
  EXPECT_EQ(copy.value, static_cast<uint32_t>(Reg(0x0000)));

  const PRJ_INCHING_BTN jog = DetailOf<PRJ_INCHING_BTN>(c[9], PRJ_CTRL_INCHINGBTN);
  EXPECT_EQ(jog.interval, 200);
  for (uint32_t at : {jog.press, jog.release, jog.repeat}) {
    ASSERT_TRUE(PrjReadSendData(m_view, at, data));
    EXPECT_EQ(data.size(), 2u);
  }
  const PRJ_LINK_BTN menu = DetailOf<PRJ_LINK_BTN>(c[10], PRJ_CTRL_LINKBTN);
  // The menu with id 5121 is table row 9. A link to a menu uses the same `target` field as a link
  // to a page.
  EXPECT_EQ(menu.target, PrjFindPageIndex(m_view, m_header, 5121));
  EXPECT_EQ(menu.data, kPrjNone32);

  // The bit button lies over a register image: its looks keep their alpha.
  const PRJ_BIT_BTN bit = DetailOf<PRJ_BIT_BTN>(c[11], PRJ_CTRL_BITBTN);
  EXPECT_EQ(bit.operation, PRJ_BIT_TOGGLE);
  EXPECT_EQ(bit.mask, 1u);
  EXPECT_EQ(bit.reg, Reg(0x0002));
  EXPECT_EQ(PrjImageFormat(ImageEntry(bit.released.image)), PRJ_IMAGE_ARGB);
  EXPECT_EQ(PrjImageFormat(ImageEntry(bit.pressed.image)), PRJ_IMAGE_ARGB);

  // A key with pictures under its label, as a look of text only shows nothing.
  const PRJ_KEY_BTN key = DetailOf<PRJ_KEY_BTN>(c[12], PRJ_CTRL_KEYBTN);
  EXPECT_EQ(ImageEntry(key.head.released.image).width, 160);
  EXPECT_EQ(key.head.pressed.image, key.head.released.image + 1);
  EXPECT_EQ(key.lower[0], 'a');
  EXPECT_EQ(key.upper[0], 'A');

  const std::vector<PRJ_CTRL> items = PageControls(5121);
  ASSERT_EQ(items.size(), 6u);
  const PRJ_ASSIGN_BTN stop = DetailOf<PRJ_ASSIGN_BTN>(items[1], PRJ_CTRL_ASSIGNBTN);
  EXPECT_EQ(stop.valueType, PRJ_VALUE_U32);
  EXPECT_EQ(stop.value, 0u);
  EXPECT_EQ(DetailOf<PRJ_ASSIGN_BTN>(items[4], PRJ_CTRL_ASSIGNBTN).value, static_cast<uint32_t>(Reg(0x0003)));
}

TEST_F(ExamplePages, EveryControlTypeIsCompiled) {
  std::set<int> types;
  for (UINT i = 0; i < m_header.pageCount; ++i)
    for (const PRJ_CTRL& c : Controls(Page(i))) types.insert(c.type);
  // The expected types form two ranges. Comparing whole sets means that a type added inside a
  // range fails here until the example uses it, and that a type outside both ranges fails as well.
  std::set<int> all;
  for (int t = PRJ_CTRL_LINE; t <= PRJ_CTRL_QRCODE; ++t) all.insert(t);
  for (int t = PRJ_CTRL_KBINPUT; t <= PRJ_CTRL_BITBTN; ++t) all.insert(t);
  EXPECT_EQ(types, all);
}

TEST_F(ExamplePages, GaugeRecordsAndTheirPictures) {
  const std::vector<PRJ_CTRL> gauges = PageControls(4);
  ASSERT_EQ(gauges.size(), 9u);
  // The needle from 315 over 0 to 225 degrees in steps of 15: 19 frames as
  // point lists, one for each value of its register (0 to 18).
  const PRJ_POINTER needle = DetailOf<PRJ_POINTER>(gauges[1], PRJ_CTRL_POINTER);
  EXPECT_EQ(needle.image, 9020);
  EXPECT_EQ(needle.reg, Reg(0x0004));
  const PRJ_IMAGE frames = ImageEntry(9020);
  // From 315 to 360 is 45 degrees and on to 225 another 225, together 270; 270 / 15 = 18 steps,
  // and the starting position makes 19 frames.
  EXPECT_EQ(PrjImageFrames(frames), 19u);
  EXPECT_EQ(frames.width, 200);

  const PRJ_PROGRESS progress = DetailOf<PRJ_PROGRESS>(gauges[2], PRJ_CTRL_PROGRESS);
  EXPECT_EQ(progress.showText, 1);
  EXPECT_EQ(progress.showPercent, 1);
  EXPECT_EQ(progress.fg, Rgb565(0xFF70AD47));
  // PROGRESS, 0..100 from 40: the text "40%" beside a bar filled 40 %.
  EXPECT_EQ(progress.reg, Reg(0x0006));
  PRJ_REG percent{};
  ASSERT_TRUE(m_view.ReadAt(m_header.regTable, m_header.regCount, progress.reg, percent));
  EXPECT_EQ(percent.value, 40u);
  EXPECT_EQ(percent.min, 0u);
  EXPECT_EQ(percent.max, 100u);
  const PRJ_BAR bar = DetailOf<PRJ_BAR>(gauges[3], PRJ_CTRL_BAR);
  EXPECT_EQ(bar.startReg, Reg(0x0003));
  EXPECT_EQ(bar.endReg, Reg(0x0000));
  EXPECT_EQ(bar.colorReg, Reg(0x0010));

  // MOTOR_SPEED 0..3000 in 30 steps; the ticks are drawn into a picture of the
  // build's own. The track ends 20 pixels in, room for half of "3000".
  const PRJ_SLIDER slider = DetailOf<PRJ_SLIDER>(gauges[4], PRJ_CTRL_SLIDER);
  EXPECT_EQ(slider.steps, 30);
  EXPECT_EQ(slider.background, 2);
  EXPECT_EQ(slider.bk.image, 28192);
  EXPECT_EQ(ImageEntry(28192).width, 300);
  EXPECT_EQ(slider.thumb.image, 9021);
  // The picture is 300 wide, so 20 pixels left free at both ends put the track at 20 to 300 - 20 =
  // 280. One of the 30 steps is 260 / 30, about 8.7 pixels, and changes the register by 3000 / 30
  // = 100.
  EXPECT_EQ(slider.minPos, 20);
  EXPECT_EQ(slider.maxPos, 280);
  EXPECT_EQ(slider.cross, 40);
  // RUN_MODE 0..3 on a vertical slider over a picture at its size.
  const PRJ_SLIDER pictured = DetailOf<PRJ_SLIDER>(gauges[5], PRJ_CTRL_SLIDER);
  EXPECT_EQ(pictured.horizontal, 0);
  EXPECT_EQ(pictured.steps, 3);
  EXPECT_EQ(pictured.bk.image, 9024);
  EXPECT_EQ(ImageEntry(9024).height, 300);
  EXPECT_EQ(pictured.thumbWidth, 30);
  EXPECT_EQ(pictured.thumbHeight, 20);

  const PRJ_BIT_LAMP lamp = DetailOf<PRJ_BIT_LAMP>(gauges[6], PRJ_CTRL_BITLAMP);
  EXPECT_EQ(lamp.lit.image, 9022);
  EXPECT_EQ(lamp.unlit.image, 9023);
  EXPECT_EQ(lamp.mask, 1u);
  EXPECT_EQ(ImageEntry(9022).width, 48);

  const PRJ_TREND_CHART chart = DetailOf<PRJ_TREND_CHART>(gauges[7], PRJ_CTRL_TRENDCHART);
  EXPECT_EQ(chart.direction, 1);
  EXPECT_EQ(chart.samples, 460);
  // Bits 0 and 1 stand for the first two channels. Channel 2 is off and has 0xFF as its buffer;
  // 0xFFFF as channel 1's offset register means that it has none.
  EXPECT_EQ(chart.channelMask, 0x03);
  EXPECT_EQ(chart.selectReg, Reg(0x0002));
  EXPECT_EQ(chart.channels[0].offsetYReg, Reg(0x0003));
  EXPECT_EQ(chart.channels[1].offsetYReg, 0xFFFF);
  EXPECT_EQ(chart.channels[2].buffer, 0xFF);
}

TEST_F(ExamplePages, ClockTimerCanvasAndQRCodeRecords) {
  const std::vector<PRJ_CTRL> page = PageControls(5);
  ASSERT_EQ(page.size(), 6u);
  const PRJ_CLOCK clock = DetailOf<PRJ_CLOCK>(page[1], PRJ_CTRL_CLOCK);
  // %yyyy年%M月%d日 %dddd %HH:%mm:%ss in GBK.
  const uint16_t items[] = {4, 0x0001, 5, 0x0301, 9, 0x0601, 12, 0x0A01, 16, 0x0C01, 18, 0x0E01, 20};
  // Items alternate between a field code and a literal. A literal has 1 in its low byte and its
  // offset in the literal bytes in the high one: 0x0A01 points at 10, the space between weekday
  // and hour. The pieces begin at 0, 3, 6, 10, 12 and 14, because a Chinese character takes two
  // bytes in GBK and a NUL ends each piece.
  EXPECT_EQ(clock.count, std::size(items));
  for (size_t i = 0; i < std::size(items); ++i) EXPECT_EQ(clock.items[i], items[i]) << i;
  std::span<const uint8_t> literal;
  ASSERT_TRUE(PrjReadBytes(m_view, clock.literal, literal));
  // The explicit length 17 keeps the embedded NULs; without it the expected array would end after
  // the first piece.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(literal.data()), static_cast<qsizetype>(literal.size())),
            QByteArray("\xC4\xEA\0\xD4\xC2\0\xC8\xD5\x20\0\x20\0:\0:\0\0", 17));
  std::span<const uint8_t> sunday;
  ASSERT_TRUE(PrjReadClockName(m_view, clock.names, 2, sunday));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sunday.data()), static_cast<qsizetype>(sunday.size())),
            QByteArray("\xD0\xC7\xC6\xDA\xC8\xD5"));  // 星期日

  const PRJ_TIMER timer = DetailOf<PRJ_TIMER>(page[2], PRJ_CTRL_TIMER);
  EXPECT_EQ(timer.interval, 1000u);
  EXPECT_EQ(timer.type, PRJ_TIMER_U32);
  EXPECT_EQ(timer.value, 1u);
  EXPECT_EQ(timer.loop, -1);
  EXPECT_EQ(timer.reg, Reg(0x0010));
  EXPECT_EQ(DetailOf<PRJ_CANVAS>(page[3], PRJ_CTRL_CANVAS).addr, 0x1000u);
  const PRJ_QRCODE qr = DetailOf<PRJ_QRCODE>(page[4], PRJ_CTRL_QRCODE);
  EXPECT_EQ(qr.reg, Reg(0x0020));
  EXPECT_EQ(qr.version, 2);
  EXPECT_EQ(qr.level, 1);
}

// Every QR record's symbol, as the module would draw it from the register's
// initial text, reads back as that text.
TEST_F(ExamplePages, QRCodeSymbolsDecodeToTheirRegistersText) {
  const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
  // The decoder is an outside program that may be absent, so its lack skips the test; the drawing
  // tool belongs to the project, and its lack is a failure.
  if (zbarimg.isEmpty()) GTEST_SKIP() << "zbarimg not found (package zbar-tools): symbols not decoded";
  const QString tool = QStringLiteral(PROJ_BIN_DIR "/../tools/qrpng");
  ASSERT_TRUE(QFile::exists(tool)) << tool.toStdString();
  QTemporaryDir dir;
  int decoded = 0;
  for (UINT i = 0; i < m_header.pageCount; ++i) {
    for (const PRJ_CTRL& c : Controls(Page(i))) {
      if (c.type != PRJ_CTRL_QRCODE) continue;
      const PRJ_QRCODE qr = DetailOf<PRJ_QRCODE>(c, PRJ_CTRL_QRCODE);
      PRJ_REG reg{};
      ASSERT_TRUE(m_view.ReadAt(m_header.regTable, m_header.regCount, qr.reg, reg));
      std::span<const uint8_t> cells;
      ASSERT_TRUE(PrjReadStrValue(m_view, reg.value, cells));
      // Built from a plain pointer, the array ends at the first NUL, so unused cells behind the
      // text are left out.
      const QByteArray text(reinterpret_cast<const char*>(cells.data()));
      const QString png = dir.filePath(QStringLiteral("%1.png").arg(c.id));
      QProcess draw;
      // The level indexes "LMQH", so 1 gives M; it has to lie between 0 and 3 to name a letter.
      draw.start(tool, {QString::fromLatin1(text), QString::number(qr.version), QString(QChar("LMQH"[qr.level])), png,
                        QString::number(qr.scale), QString::number(qr.margin), QString::number(qr.color, 16)});
      ASSERT_TRUE(draw.waitForFinished(-1));
      if (draw.exitCode() == 2) continue;  // the version cannot hold the text
      ASSERT_EQ(draw.exitCode(), 0) << draw.readAllStandardError().toStdString();
      QProcess read;
      // `--raw` leaves out the symbology name before the data and the binary setting asks for
      // unconverted bytes, so the output can be compared with the register's text directly.
      read.start(zbarimg, {"--quiet", "--raw", "-Sbinary", png});
      ASSERT_TRUE(read.waitForFinished(-1));
      QByteArray out = read.readAllStandardOutput();
      if (out.endsWith('\n')) out.chop(1);
      EXPECT_EQ(out, text) << c.id;
      ++decoded;
    }
  }
  // Symbols whose version cannot hold the text are skipped, so at least one must have been decoded
  // for the test to say anything.
  EXPECT_GT(decoded, 0);
}

// Page errors are all reported in the check phase, and then the build ends.
TEST(ExamplePagesBroken, PageErrorsEndTheBuildAfterTheChecks) {
  QTemporaryDir dir;
  // Works on a copy of its own, since this test changes the project before compiling it.
  const QString file = CopyExample(dir.filePath(QStringLiteral("demo")));
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(file), S_OK);
  // The added keyboard has one item, a Slider. That breaks two rules at once: the type is not
  // accepted there, and the keyboard is left without an input control. Both errors must appear in
  // one log, so the first may not stop the checks.
  CVelXmlNode keyboard = doc.Root().FindChild(QStringLiteral("Keyboards")).AppendElement(QStringLiteral("Keyboard"));
  CVelXmlNode prop = keyboard.AppendElement(QStringLiteral("Prop"));
  prop.WriteInt(QStringLiteral("ID"), 4100);
  CVelXmlNode item = keyboard.AppendElement(QStringLiteral("Items")).AppendElement(QStringLiteral("Item"));
  item.SetAttribute(QStringLiteral("Type"), QStringLiteral("Slider"));
  item.WriteInt(QStringLiteral("ID"), 3);
  ASSERT_EQ(doc.Save(file), S_OK);

  const auto [status, log] = CompilePages(file);
  EXPECT_EQ(status, 255);
  EXPECT_TRUE(log.contains(QStringLiteral("[x](IID=3)不可识别或不能接受的控件类型：“Slider”。"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("[x](PID=4100)这个键盘没有输入控件，无法输入。"))) << log.toStdString();
  // The failure line closes the log, and the absent image file below shows that the build ended
  // without a result.
  EXPECT_TRUE(log.endsWith(QStringLiteral("\n!!!编译失败!!!。\n\n"))) << log.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("demo/output/project.vrkbin"))));
}

}  // namespace
