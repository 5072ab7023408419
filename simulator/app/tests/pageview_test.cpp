// The screen's window: mouse actions become touches at screen points, a double
// click is a second touch down, and the window shows the composed screen.
#include <QMouseEvent>

#include "apptest.h"
#include "pageimage.h"
#include "simapp/pageview.h"

namespace {

class PageViewTest : public SimAppTest {
 protected:
  void SetUp() override {
    SimAppTest::SetUp();
    m_data = CAppData::Create(QStringLiteral(PROJ_BIN_DIR));
    ASSERT_TRUE(m_data);
    m_view = std::make_unique<CPageView>(*m_data);
    m_view->resize(900, 600);
    m_view->show();
  }
  // The view was built on *m_data, so it has to go before the data does.
  void TearDown() override {
    m_view.reset();
    m_data.reset();
    SimAppTest::TearDown();
  }
  // Sends the event straight to the viewport; sendEvent returns after delivery, so a test can
  // check the result at once. As Qt reports it, a release names the left button as its cause but
  // no longer lists it among the buttons held.
  void Mouse(QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, m_view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &event);
  }

  std::unique_ptr<CAppData> m_data;
  std::unique_ptr<CPageView> m_view;
};

TEST_F(PageViewTest, MouseActionsBecomeTouchesAndADoubleClickASecondTouchDown) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.pages[0].ctrls = {image.Rect(1, 0, 0, 800, 480, 0xFFE0)};
  m_data->Runtime().Load(image.Save(m_dir.filePath(QStringLiteral("v.vrkbin"))));
  ASSERT_TRUE(m_data->Runtime().IsLoaded());
  // A page made by hand takes the place of the loaded one, so that its probe, as large as the
  // screen, records each touch in page coordinates.
  HandPage<CPageNormal> page(m_data->Runtime().GetPages(), 50);
  Probe* probe = page.AddProbe({0, 0, 800, 480});
  m_view->GetScreen().ShowPage(&page);
  const RECT screen = m_view->GetScreen().GetScreenRect();
  // Plain centring would give (900 - 800) / 2 = 50 and (600 - 480) / 2 = 60; both edges lie five
  // pixels less.
  EXPECT_EQ(screen.left, 45);  // centred in 900 x 600
  EXPECT_EQ(screen.top, 55);
  // Window point 52,64 must arrive as page point 7,9, which shows that the screen's offset is
  // taken off.
  const QPoint at(screen.left + 7, screen.top + 9);
  Mouse(QEvent::MouseButtonPress, at);
  Mouse(QEvent::MouseButtonRelease, at);
  // Qt sends a double click in place of the second press, so without its own handling the second
  // touch down would be lost.
  Mouse(QEvent::MouseButtonDblClick, at);
  Mouse(QEvent::MouseButtonRelease, at);
  EXPECT_EQ(probe->events, (std::vector<std::string>{"down 7,9", "up 7,9", "down 7,9", "up 7,9"}));
  // The page is a local of this test while the view lives until TearDown, so the screen must let
  // go of it first.
  m_view->GetScreen().ShowPage(nullptr);
}

TEST_F(PageViewTest, ShowsTheComposedScreen) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // The earlier control lies on top.
  image.pages[0].ctrls = {image.Rect(1, 100, 100, 300, 200, 0xF800), image.Rect(2, 0, 0, 800, 480, 0xFFE0)};
  m_data->Runtime().Load(image.Save(m_dir.filePath(QStringLiteral("v.vrkbin"))));
  ASSERT_EQ(m_view->GetScreen().GetPage()->GetId(), 0);
  const QImage shot = m_view->viewport()->grab().toImage();
  const RECT s = m_view->GetScreen().GetScreenRect();
  // Point 150,150 lies in both rectangles and must show the red one; 10,10 lies in the yellow one
  // alone.
  EXPECT_EQ(shot.pixelColor(s.left + 150, s.top + 150), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(s.left + 10, s.top + 10), QColor(255, 255, 0));
  // Just outside the screen's corner the window is black, while farther out it has the palette's
  // base colour.
  EXPECT_EQ(shot.pixelColor(s.left - 1, s.top - 1), QColor(0, 0, 0));
  EXPECT_EQ(shot.pixelColor(2, 2), m_view->palette().color(QPalette::Base));
  EXPECT_TRUE(WriteGrab(*m_view, QStringLiteral("simulator_page_view")));
}

}  // namespace
