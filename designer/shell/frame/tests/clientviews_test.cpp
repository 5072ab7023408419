// The client area's four views: switching by the designer events, event 35,
// the image view's placement and redrawing, and the drawing tools per view.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "document/designerevents.h"
#include "document/imageref.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/userimagelist.h"
#include "frametest.h"
#include "grab.h"
#include "shellbase/appsettings.h"
#include "shellbase/shellutil.h"
#include "shellframe/editorviews.h"
#include "shellframe/imageview.h"
#include "shellframe/myclient.h"

namespace {

// Records every event 35 as (new view, old view).
class ViewChanges {
 public:
  // Registers the object's own address as the user pointer, so the recorder must stay where it is
  // until the destructor unregisters it. `codes` holds one entry, matching the count of 1.
  ViewChanges() {
    const UINT codes[] = {EVT_VIEW_CHANGED};
    theApp.m_pAppData->m_eventLib.Register(this, &ViewChanges::On, codes, 1);
  }
  // Unregistering still needs theApp.m_pAppData. A recorder local to a test body is gone before
  // TearDown calls ExitInstance.
  ~ViewChanges() { theApp.m_pAppData->m_eventLib.Unregister(this); }
  std::vector<std::pair<QWidget*, QWidget*>> seen;

 private:
  // The event system takes a plain function, so the object comes back through `user`. The views
  // travel as integers; a missing view is 0 and turns into a null pointer here.
  static long On(void* user, UINT, ULONG_PTR p1, ULONG_PTR p2) {
    static_cast<ViewChanges*>(user)->seen.emplace_back(reinterpret_cast<QWidget*>(p1), reinterpret_cast<QWidget*>(p2));
    return 0;
  }
};

// Gives a borrowed pointer, or null for an index the list refuses. It is good only as long as the
// image stays in the list, so don't use it after removing that image.
IProjImage* ImageAt(CProject& project, int index) {
  IProjImage* image = nullptr;
  if (!project.GetUserImages().GetAt(index, &image)) return nullptr;
  image->Release();  // the list keeps its own reference
  return image;
}

}  // namespace

class ClientTest : public FrameTest {
 protected:
  // Returns void because ASSERT_TRUE leaves the function with a bare return. A failure here ends
  // only this helper, not the test that called it.
  void OpenDemo() {
    const QString path = CopyDemo();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Project().OpenPath(path));
  }
  CMyClient& Client() { return *Frame().GetClient(); }
  CPageObj* Page(int id) { return Project().GetPageMgr().FindById(id); }
};

// Walks one project through each kind of view in turn; every step starts from the view the step
// before left shown, so the order matters. `changes` collects the switches, and its size tells
// whether a step switched at all.
TEST_F(ClientTest, ViewsSwitchByTheirEvents) {
  OpenDemo();
  CMyClient& client = Client();
  // The views are found by object name, "100" to "103", and exist before one of them is shown.
  // Opening a project alone shows none.
  for (int id = 100; id <= 103; ++id) EXPECT_NE(client.findChild<CMyView*>(QString::number(id)), nullptr) << id;
  EXPECT_EQ(client.GetShownView(), nullptr);
  // Created after the project is open, so the first entry is the switch made by the next line.
  ViewChanges changes;
  Page(0)->Open();
  CEditorView* pageView = client.GetEditorView(PAGE_KIND_PAGE);
  ASSERT_EQ(client.GetShownView(), pageView);
  EXPECT_EQ(pageView->GetPage(), Page(0));
  // The shown view fills the whole client area.
  EXPECT_EQ(pageView->geometry(), client.rect());
  ASSERT_EQ(changes.seen.size(), 1u);
  // The old view is null because nothing was shown before.
  EXPECT_EQ(changes.seen[0], std::make_pair(static_cast<QWidget*>(pageView), static_cast<QWidget*>(nullptr)));

  // Opening the shown page again switches and reloads nothing.
  pageView->Select(Page(0)->GetObjAt(0), FALSE);
  Page(0)->Open();
  EXPECT_EQ(changes.seen.size(), 1u);
  // The selection made before the second Open is still there. Loading the page anew would have
  // been the way to lose it.
  EXPECT_EQ(pageView->GetSelection().size(), 1u);

  // Removing another page keeps the page view.
  CPageList& pages = *Project().GetPageMgr().GetList(PAGE_KIND_PAGE);
  // RemoveAt takes a position, so the page is first looked up in its list.
  pages.RemoveAt(pages.IndexOf(Page(1)));
  EXPECT_EQ(client.GetShownView(), pageView);

  // A user image hides the page view, whose page is detached.
  IProjImage* image = ImageAt(Project(), 0);
  BroadcastEvent(EVT_IMAGE_OPEN, image, 0);
  CImageView* imageView = client.GetImageView();
  ASSERT_EQ(client.GetShownView(), imageView);
  EXPECT_EQ(imageView->GetImage(), image);
  // Hiding goes with letting go of the page, so a hidden view doesn't keep a pointer to a page
  // that may be removed.
  EXPECT_EQ(pageView->GetPage(), nullptr);
  EXPECT_TRUE(pageView->isHidden());
  ASSERT_EQ(changes.seen.size(), 2u);
  EXPECT_EQ(changes.seen[1], std::make_pair(static_cast<QWidget*>(imageView), static_cast<QWidget*>(pageView)));

  // A keyboard shows its own view; removing it leaves no view.
  CPageObj* keyboard = Project().GetPageMgr().FindById(4096);
  // In the demo, id 4096 belongs to the keyboard list and 5120, used below, to a menu.
  keyboard->Open();
  EXPECT_EQ(client.GetShownView(), client.GetEditorView(PAGE_KIND_KEYBOARD));
  // The rule works the other way round too: leaving the image view clears its image.
  EXPECT_EQ(imageView->GetImage(), nullptr);
  CPageList& keyboards = *Project().GetPageMgr().GetList(PAGE_KIND_KEYBOARD);
  keyboards.RemoveAt(keyboards.IndexOf(keyboard));
  EXPECT_EQ(client.GetShownView(), nullptr);

  // Closing the project leaves no view and the background text again.
  Project().GetPageMgr().FindById(5120)->Open();
  EXPECT_EQ(client.GetShownView(), client.GetEditorView(PAGE_KIND_MENU));
  // Whatever question Close raises is answered with No, so closing goes on.
  m_answer = IDNO;
  Project().Close();
  EXPECT_EQ(client.GetShownView(), nullptr);
  EXPECT_EQ(changes.seen.back().first, nullptr);
  EXPECT_EQ(changes.seen.back().second, client.GetEditorView(PAGE_KIND_MENU));
  const QImage shot = client.grab().toImage();
  // The corner pixel stands for the plain background. Text at the lower right is then recognised
  // as a pixel of another colour.
  const QColor workspace = shot.pixelColor(2, 2);
  bool text = false;
  // Scans the bottom 30 rows and the last 150 columns. Both loops test `text`, so they stop at the
  // first pixel that differs.
  for (int y = shot.height() - 30; y < shot.height() && !text; ++y)
    for (int x = shot.width() - 150; x < shot.width() && !text; ++x) text = shot.pixelColor(x, y) != workspace;
  EXPECT_TRUE(text);
  EXPECT_TRUE(WriteGrab(*&client, QStringLiteral("client_no_project")));
}

// Shows a small image, then a large one, then the large one shrunk, all in the same view. The
// positions expected depend on the viewport size, which is read once and reused.
TEST_F(ClientTest, ImageIsCentredOrScrolledAndRedrawnAfterAChange) {
  OpenDemo();
  // At this frame size a 48 x 48 image has room on all sides, while 900 x 700 needs scrolling.
  Frame().resize(1000, 760);
  QImage big(900, 700, QImage::Format_RGB32);
  big.fill(Qt::green);
  const QString bigFile = m_dir.filePath(QStringLiteral("big.png"));
  ASSERT_TRUE(big.save(bigFile));
  CUserImageList& images = Project().GetUserImages();
  IProjImage* small = ImageAt(Project(), 0);  // 48 x 48
  // A new image goes to the end of the list, which is why it is fetched at GetCount() - 1.
  ASSERT_TRUE(images.Add(bigFile, 900, 700));
  IProjImage* large = ImageAt(Project(), images.GetCount() - 1);
  CImageView* view = Client().GetImageView();
  BroadcastEvent(EVT_IMAGE_OPEN, small, 0);
  ASSERT_EQ(Client().GetShownView(), view);
  // Lets pending resize and layout events run; the viewport size read next would otherwise be that
  // of an earlier layout.
  QApplication::processEvents();
  const QSize client = view->viewport()->size();
  ASSERT_GT(client.width(), 100);
  // The division rounds down: a viewport 701 wide gives (701 - 48) / 2 = 326.
  EXPECT_EQ(view->GetImageOrigin(), QPoint((client.width() - 48) / 2, (client.height() - 48) / 2));
  QImage shot = view->viewport()->grab().toImage();
  // The corner lies outside the centred image, so this is the colour around it. With a width just
  // above 100 the image would still start 26 pixels in.
  const QColor window = shot.pixelColor(1, 1);
  EXPECT_NE(shot.pixelColor(client.width() / 2, client.height() / 2), window);
  // Half the image is 24 pixels wide, so 30 to the left of the centre is 6 pixels beyond its edge.
  EXPECT_EQ(shot.pixelColor(client.width() / 2 - 30, client.height() / 2), window);
  EXPECT_TRUE(WriteGrab(*&Frame(), QStringLiteral("image_view_centred")));

  BroadcastEvent(EVT_IMAGE_OPEN, large, 0);
  QApplication::processEvents();
  EXPECT_EQ(view->GetImageOrigin(), QPoint(0, 0));
  // One scroll bar is enough; which one appears depends on the room the panes leave.
  EXPECT_TRUE(view->horizontalScrollBar()->isVisible() || view->verticalScrollBar()->isVisible());
  shot = view->viewport()->grab().toImage();
  // With the origin at (0, 0) the image covers the corner. PNG keeps colours exactly, so plain
  // green can be compared.
  EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::green));
  EXPECT_TRUE(WriteGrab(*&Frame(), QStringLiteral("image_view_scrolled")));

  // A new output size is drawn at once, decoded again.
  CImageRef ref(large);
  ASSERT_TRUE(ref.ChangeOutputSize(40, 30));
  // The size is already the new one before events are processed; the picture is checked after
  // them.
  EXPECT_EQ(view->GetImageSize(), QSize(40, 30));
  QApplication::processEvents();
  // `client` was measured while no scroll bar was shown. The sum only fits again if the bars of
  // the large image are gone.
  EXPECT_EQ(view->GetImageOrigin(), QPoint((client.width() - 40) / 2, (client.height() - 30) / 2));
  shot = view->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(client.width() / 2, client.height() / 2), QColor(Qt::green));
  EXPECT_EQ(shot.pixelColor(1, 1), window);

  // Removing the shown image leaves no view.
  images.RemoveAt({images.GetCount() - 1});
  EXPECT_EQ(Client().GetShownView(), nullptr);
  EXPECT_EQ(view->GetImage(), nullptr);
}

// Checks that each kind of view offers its own set of tools. The states come from the router, so
// they are current without a call to UpdateCommands.
TEST_F(ClientTest, DrawingToolsFollowTheActiveView) {
  OpenDemo();
  CAppFrame& frame = Frame();
  auto query = [&](UINT id) { return frame.GetRouter().Query(id); };
  // The project is open but no view is active, so the tool is disabled.
  EXPECT_FALSE(query(10216).enabled);
  Page(0)->Open();
  EXPECT_TRUE(query(10216).enabled);
  // This tool is checked without having been chosen, so it is the one a page starts with. Choosing
  // 10216 below takes the check mark away from it.
  EXPECT_TRUE(query(10203).checked);
  ASSERT_TRUE(frame.RunCommand(10216));
  EXPECT_TRUE(query(10216).checked);
  EXPECT_FALSE(query(10203).checked);
  Project().GetPageMgr().FindById(4096)->Open();
  EXPECT_FALSE(query(10216).enabled);  // link button
  EXPECT_TRUE(query(10215).enabled);   // key button
  EXPECT_FALSE(query(10227).enabled);  // menu item
  Project().GetPageMgr().FindById(5120)->Open();
  EXPECT_FALSE(query(10215).enabled);
  EXPECT_TRUE(query(10227).enabled);
  EXPECT_TRUE(query(10214).enabled);  // parameter display
  ASSERT_TRUE(frame.RunCommand(10227));
  EXPECT_TRUE(query(10227).checked);
}

// Three runs on the same settings: the first stores a page, the second a keyboard, and the third
// must come up with that keyboard. Only the first run opens the project itself.
TEST_F(ClientTest, LastPageIsTheShownPageAndAKeyboardReopens) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  Page(2)->Open();
  // The setting is read after the run has ended, when the last page has been stored.
  ASSERT_TRUE(Stop());
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastPage")).toInt(), 2);
  ASSERT_TRUE(Start());
  // This works without OpenPath because the start has reopened the last project.
  Project().GetPageMgr().FindById(4097)->Open();
  ASSERT_TRUE(Stop());
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastPage")).toInt(), 4097);
  ASSERT_TRUE(Start());
  // The test has opened nothing in this run, so an active view can only come from the reopening.
  ASSERT_NE(Frame().GetActiveView(), nullptr);
  EXPECT_EQ(Frame().GetActiveView()->GetPage(), Project().GetPageMgr().FindById(4097));
  EXPECT_EQ(Frame().GetClient()->GetShownView(), Frame().GetClient()->GetEditorView(PAGE_KIND_KEYBOARD));
}
