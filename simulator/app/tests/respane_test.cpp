// The resource pane in the main window: its tabs and virtual lists, rows chosen
// by clicks (pages over a cleared background, keyboards without a target), rows
// that follow pages shown by other means, the image view with an image larger
// than the screen, and what an unload leaves.
#include <QAbstractItemModelTester>
#include <QTabWidget>
#include <QTest>

#include "apptest.h"
#include "pageimage.h"
#include "simapp/appframe.h"
#include "simapp/filemgr.h"
#include "simapp/imageview.h"
#include "simapp/myclient.h"
#include "simapp/pageview.h"
#include "simapp/reslists.h"
#include "simapp/respane.h"
#include "simcore/appdata.h"
#include "simcore/drawkeyboard.h"
#include "simcore/regapi.h"
#include "simcore/simevents.h"

namespace {

// Full red in RGB565, which reads back as 255, 0, 0 from a grabbed window.
constexpr uint16_t kBigColor = 0xF800;

class ResPaneTest : public SimAppTest {
 protected:
  void SetUp() override {
    SimAppTest::SetUp();
    m_app = CAppData::Create(QStringLiteral(PROJ_BIN_DIR));
    ASSERT_TRUE(m_app);
    m_frame = std::make_unique<CAppFrame>(*m_app, m_files);
    m_frame->resize(1100, 700);
    m_frame->show();
    m_frame->GetResPane()->show();
    static const UINT kShow[] = {EVT_SHOW_PAGE};
    m_app->Events().Register(this, &ResPaneTest::CountShows, kShow, 1);
  }
  // The counter is unregistered first, while the event source still exists. The frame was built on
  // *m_app and goes before it.
  void TearDown() override {
    m_app->Events().Unregister(this);
    m_frame.reset();
    m_app.reset();
    SimAppTest::TearDown();
  }
  // Registered with the fixture as its user pointer, it counts page shows whatever caused them, so
  // the tests can tell one show from a repeated one.
  static long CountShows(void* user, UINT, ULONG_PTR, ULONG_PTR) {
    ++static_cast<ResPaneTest*>(user)->m_shows;
    return 0;
  }

  // Pages 0 and 1 with a focused register text each, keyboard 2, menu 3, and an
  // image of 900 x 500 beside the two small ones.
  void Load() {
    TestPageImage image;
    image.startPage = 0;
    image.pages = {{PRJ_PAGE_PAGE, 0, 0}, {PRJ_PAGE_PAGE, 1, 0}, {PRJ_PAGE_KEYBOARD, 2}, {PRJ_PAGE_MENU, 3}};
    PRJ_TEXT_DYN text{};
    text.head.color = 0xFFFF;
    text.reg = 0;
    text.input = kPrjInputHostAndKeys;
    text.precision = 0xFF;
    // The text covers 0 to 100 across and 0 to 20 down, the rectangle everything from x = 400. The
    // area between stays free, and a test reads the background there at 200,200.
    for (int p = 0; p < 2; ++p)
      image.pages[p].ctrls = {image.Ctrl(PRJ_CTRL_INPUT, 1, 0, 0, 100, 20, image.Add(text)),
                              image.Rect(2, 400, 0, 800, 480, 0x07E0)};
    // One control of each role: the input shows the typed text, the limits the allowed range. The
    // keyboard test checks both texts.
    PRJ_KB_TEXT input{}, limits{};
    input.role = PRJ_KB_TEXT_INPUT;
    limits.role = PRJ_KB_TEXT_LIMITS;
    image.pages[2].ctrls = {image.Ctrl(PRJ_CTRL_KBINPUT, 1, 0, 50, 400, 82, image.Add(input)),
                            image.Ctrl(PRJ_CTRL_KBINPUT, 2, 0, 0, 400, 32, image.Add(limits))};
    image.pages[3].ctrls = {image.Rect(1, 0, 0, 200, 200, 0x001F)};
    Bytes pixels;
    // 900 * 500 pixels of two bytes make 900000 bytes, the size given in the table entry below.
    for (int i = 0; i < 900 * 500; ++i) Append(pixels, kBigColor);
    image.images.push_back({PRJ_IMAGE{20, 1 << 4, 900, 500, 900 * 500 * 2, 0}, pixels});
    // The counter gives each load its own file, r1.vrkbin and then r2.vrkbin, so a second load in
    // a test does not write over the first image.
    m_app->Runtime().Load(image.Save(m_dir.filePath(QStringLiteral("r%1.vrkbin").arg(++m_saved))));
    ASSERT_TRUE(m_app->Runtime().IsLoaded());
  }
  CResPane* Pane() { return m_frame->GetResPane(); }
  CPageScreen& Screen() { return m_frame->GetClient()->GetPageView()->GetScreen(); }
  // Clicks a row of the list on its tab.
  void Click(CResList* list, int row) {
    // The list must be on the current tab and laid out before visualRect gives a cell that can be
    // clicked, hence the event round in between.
    Pane()->GetTabs()->setCurrentWidget(list);
    QCoreApplication::processEvents();
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  // Reads the current page from register 0xFF02, which can differ from the page on the screen.
  // Starting at -1 keeps an unwritten value from passing for page 0.
  static int CurrentPage() {
    int id = -1;
    RegGetInt(0xFF02, &id);
    return id;
  }

  std::unique_ptr<CAppData> m_app;
  CFileMgr m_files;
  std::unique_ptr<CAppFrame> m_frame;
  int m_shows = 0;
  int m_saved = 0;
};

TEST_F(ResPaneTest, TabsListsAndHeaders) {
  Load();
  QTabWidget* tabs = m_frame->findChild<QTabWidget*>(QStringLiteral("1000"));
  ASSERT_EQ(tabs, Pane()->GetTabs());
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->currentIndex(), 0);
  const char* names[] = {"页面", "键盘", "菜单", "图像"};
  const int rows[] = {2, 1, 1, 3};
  // The expected first row of each list. Pages show their id and control count; keyboards and
  // menus count from 1 instead, so keyboard 2 with its two controls reads "1", "2". An image row
  // holds its number, width and height.
  const std::vector<std::vector<QString>> first = {{"0", "2"}, {"1", "2"}, {"1", "1"}, {"1", "2", "2"}};
  for (int i = 0; i < 4; ++i) {
    // The lists carry the object names 1001 to 1004 in tab order, after 1000 for the tab control
    // itself.
    auto* list = m_frame->findChild<CResList*>(QString::number(1001 + i));
    ASSERT_TRUE(list);
    EXPECT_EQ(tabs->widget(i), list);
    EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(names[i]));
    EXPECT_EQ(list->GetItemCount(), rows[i]);
    for (int c = 0; c < static_cast<int>(first[i].size()); ++c)
      EXPECT_EQ(list->model()->index(0, c).data().toString(), first[i][c]) << i << "," << c;
  }
  CResListModel* images = Pane()->GetImageList()->GetModel();
  EXPECT_EQ(images->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("宽度"));
  EXPECT_EQ(images->index(2, 1).data().toString(), QStringLiteral("900"));
  // The tester checks the model when it is built and again on the model's signals, and reports a
  // broken rule as a Qt warning. Setting the row count to its present value tries the update path
  // under its eyes.
  QAbstractItemModelTester tester(images, QAbstractItemModelTester::FailureReportingMode::Warning);
  images->SetRowCount(images->rowCount());
}

TEST_F(ResPaneTest, AClickedPageShowsOverAClearedBackgroundWithoutFocus) {
  Load();
  CPageObj* start = Screen().GetPage();
  ASSERT_EQ(start->GetId(), 0);
  EXPECT_TRUE(start->GetFocus());
  // The load has shown the start page already, so counting begins anew.
  m_shows = 0;
  Click(Pane()->GetPageList(), 0);  // the page on the screen
  // Choosing the page already on the screen changes nothing: no show event, the same object, and a
  // show flag still 0.
  EXPECT_EQ(m_shows, 0);
  EXPECT_EQ(Screen().GetPage(), start);
  EXPECT_EQ(start->GetShowFlag(), 0);

  Click(Pane()->GetPageList(), 1);
  CPageObj* shown = Screen().GetPage();
  ASSERT_EQ(shown->GetId(), 1);
  EXPECT_EQ(m_shows, 1);
  // Flag 1 marks a page chosen from the list. Such a page gets no focus, though its text would
  // have it in a normal show, and the register goes on naming page 0.
  EXPECT_EQ(shown->GetShowFlag(), 1);
  EXPECT_EQ(shown->GetFocus(), nullptr);
  EXPECT_EQ(CurrentPage(), 0);
  EXPECT_EQ(Pane()->GetPageList()->GetFirstSelected(), 1);
  // The area no control covers has the window colour.
  QImage pixels;
  const RECT s = Screen().GetScreenRect();
  // Only one pixel is composed, so the image holds it at 0,0.
  ASSERT_TRUE(Screen().Compose({s.left + 200, s.top + 200, s.left + 201, s.top + 201}, pixels));
  EXPECT_EQ(pixels.pixelColor(0, 0).rgb(), QColor(Screen().GetWindowColor()).rgb());
}

TEST_F(ResPaneTest, APageShownByTheRegisterBecomesTheSelectedRowOnce) {
  Load();
  m_shows = 0;
  // Showing the page selects its row, and that selection must not show the page again. A second
  // round would raise the count to 2 and set the flag to 1.
  SetCurrentPage(1, FALSE);
  EXPECT_EQ(Screen().GetPage()->GetId(), 1);
  EXPECT_EQ(Pane()->GetPageList()->GetFirstSelected(), 1);
  EXPECT_EQ(m_shows, 1);
  EXPECT_EQ(Screen().GetPage()->GetShowFlag(), 0);
}

TEST_F(ResPaneTest, AKeyboardFromTheListHasNoRangeAndIgnoresKeys) {
  Load();
  CPageMgr& pages = m_app->Runtime().GetPages();
  KeyboardRequest request;
  request.address = 0;
  // The range text belongs to the class and not to one keyboard. A real request fills it first, so
  // that the empty text after the click proves it was cleared.
  pages.RequestKeyboard(pages.GetKeyboards().GetAt(0), request);
  EXPECT_STRNE(CDrawKeyboardLimits::GetRangeText(), "");
  SetCurrentPage(0, FALSE);

  Click(Pane()->GetKeyboardList(), 0);
  CPageObj* keyboard = Screen().GetPage();
  ASSERT_EQ(keyboard->GetKind(), PAGE_KIND_KEYBOARD);
  EXPECT_STREQ(CDrawKeyboardLimits::GetRangeText(), "");
  // Without a target register the digit must leave the input empty, and the carriage return (13)
  // must not close the keyboard.
  keyboard->OnKey('5');
  EXPECT_STREQ(CDrawKeyboardInput::GetText(), "");
  keyboard->OnKey(13);
  EXPECT_EQ(Screen().GetPage(), keyboard);

  Click(Pane()->GetMenuList(), 0);
  ASSERT_EQ(Screen().GetPage()->GetKind(), PAGE_KIND_MENU);
  EXPECT_EQ(Screen().GetPage()->GetShowFlag(), 1);
  EXPECT_TRUE(WriteGrab(*m_frame, QStringLiteral("simulator_res_menus")));
  // Changing the tab alone is enough for the picture; no row is clicked.
  Pane()->GetTabs()->setCurrentIndex(1);
  EXPECT_TRUE(WriteGrab(*m_frame, QStringLiteral("simulator_res_keyboards")));
}

TEST_F(ResPaneTest, AnImageLargerThanTheScreenShowsItsTopLeftPart) {
  Load();
  EXPECT_TRUE(WriteGrab(*m_frame, QStringLiteral("simulator_res_pages")));
  Click(Pane()->GetImageList(), 2);
  CImageView* view = m_frame->GetClient()->GetImageView();
  ASSERT_EQ(m_frame->GetClient()->GetShownView(), view);
  ASSERT_TRUE(view->GetImage());
  EXPECT_EQ(view->GetImage()->GetId(), 20);
  EXPECT_EQ(view->GetTotalSize(), QSize(900, 500));
  const QImage shot = view->viewport()->grab().toImage();
  const QColor window = view->palette().color(QPalette::Base);
  // The view centres the full 900 x 500 picture and starts at 0 where it does not fit. In a
  // viewport 1000 wide, left is 50 and the last drawn column is 50 + 799 = 849.
  const int left = std::max((view->viewport()->width() - 900) / 2, 0);
  const int top = std::max((view->viewport()->height() - 500) / 2, 0);
  EXPECT_EQ(shot.pixelColor(left + 10, top + 10), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(left + 799, top + 479), QColor(255, 0, 0));
  // The total size stays 900 x 500, but drawing stops after 800 columns and 480 rows. The first
  // pixel past each limit therefore has the window colour, although the picture has red there.
  EXPECT_EQ(shot.pixelColor(left + 800, top + 10), window) << "cut at the screen's width";
  EXPECT_EQ(shot.pixelColor(left + 10, top + 480), window) << "cut at the screen's height";
  EXPECT_TRUE(WriteGrab(*m_frame, QStringLiteral("simulator_res_images")));

  // A page chosen afterwards brings the screen back.
  Click(Pane()->GetPageList(), 1);
  EXPECT_EQ(m_frame->GetClient()->GetShownView(), m_frame->GetClient()->GetPageView());
  // Once hidden, the image view must hold no surface.
  EXPECT_FALSE(view->HasSurface());
}

TEST_F(ResPaneTest, AfterUnloadingTheImageViewGoesAndTheListsFollow) {
  Load();
  Click(Pane()->GetImageList(), 0);
  CImageView* view = m_frame->GetClient()->GetImageView();
  ASSERT_EQ(m_frame->GetClient()->GetShownView(), view);
  EXPECT_TRUE(WriteGrab(*view, QStringLiteral("simulator_image_view")));
  // The image belongs to the loaded project, so the view has to drop its pointer and leave the
  // client area. The view object itself stays and can be asked afterwards.
  m_app->Runtime().Unload();
  EXPECT_NE(m_frame->GetClient()->GetShownView(), view);
  EXPECT_EQ(view->GetImage(), nullptr);
  for (CResList* list : std::initializer_list<CResList*>{Pane()->GetPageList(), Pane()->GetKeyboardList(),
                                                         Pane()->GetMenuList(), Pane()->GetImageList()})
    EXPECT_EQ(list->GetItemCount(), 0);
  // Loading again after an unload must fill the same list objects anew.
  Load();
  EXPECT_EQ(Pane()->GetPageList()->GetItemCount(), 2);
  EXPECT_EQ(Pane()->GetImageList()->GetItemCount(), 3);
}

}  // namespace
