// The main window: which commands are available with no image, with an image
// and with the port open; the port and baud lists; the port messages; the panes;
// File Open and dropped images.
#include <QAction>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>

#include "apptest.h"
#include "modalgrab.h"
#include "platform/msgbox.h"
#include "qstringprint.h"
#include "simapp/appframe.h"
#include "simapp/imageview.h"
#include "simapp/respane.h"
#include "simapp/filemgr.h"
#include "simapp/logpane.h"
#include "simapp/myclient.h"
#include "simapp/pageview.h"
#include "simcore/appdata.h"
#include "uilib/mypane.h"
#include "uilib/wuxcombobox.h"

namespace {

class AppFrameTest : public SimAppTest {
 protected:
  void SetUp() override {
    SimAppTest::SetUp();
    m_app = CAppData::Create(QStringLiteral(PROJ_BIN_DIR));
    ASSERT_TRUE(m_app);
    // The port list is asked for through this callback, which reads m_ports at call time, so a
    // test can change m_ports and then refresh.
    m_frame = std::make_unique<CAppFrame>(*m_app, m_files, [this] { return m_ports; });
    m_frame->resize(1000, 640);
    m_frame->show();
  }
  void TearDown() override {
    // The frame was built on a reference to the application data, so it goes first; the reverse
    // order would leave that reference dangling.
    m_frame.reset();
    m_app.reset();
    SimAppTest::TearDown();
  }

  QAction* Command(UINT id) { return m_frame->GetCommand(id); }
  CWuxComboBox* PortCombo() { return m_frame->findChild<CWuxComboBox*>(QString::number(ID_COMM_PORT)); }
  CWuxComboBox* BaudCombo() { return m_frame->findChild<CWuxComboBox*>(QString::number(ID_COMM_BAUD)); }
  void OpenImage() {
    // The prepared answer is what the file dialog returns. A failed ASSERT in this helper returns
    // from the helper alone; the calling test runs on.
    m_answer = {SaveImage()};
    Command(ID_FILE_OPEN)->trigger();
    ASSERT_TRUE(m_app->Runtime().IsLoaded());
  }

  struct State {
    bool fileOpen, res, ports, commOpen, commChecked;
  };
  // The ports flag covers both combo boxes, and the log command is expected to be enabled in each
  // state. The name labels failures and the saved picture.
  void ExpectState(const State& want, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Command(ID_FILE_OPEN)->isEnabled(), want.fileOpen);
    EXPECT_EQ(Command(ID_VIEW_RES)->isEnabled(), want.res);
    EXPECT_TRUE(Command(ID_VIEW_LOG)->isEnabled());
    EXPECT_EQ(PortCombo()->isEnabled(), want.ports);
    EXPECT_EQ(BaudCombo()->isEnabled(), want.ports);
    EXPECT_EQ(Command(ID_COMM_OPEN)->isEnabled(), want.commOpen);
    EXPECT_EQ(Command(ID_COMM_OPEN)->isChecked(), want.commChecked);
    EXPECT_TRUE(WriteGrab(*m_frame, QStringLiteral("simulator_") + QLatin1String(name)));
  }

  QStringList m_ports{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")};
  CFileMgr m_files;
  std::unique_ptr<CAppData> m_app;
  std::unique_ptr<CAppFrame> m_frame;
};

TEST_F(AppFrameTest, CommandsFollowTheImageAndThePort) {
  EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Panelwright-工程仿真"));
  EXPECT_EQ(m_frame->findChild<QMenuBar*>(), nullptr);
  EXPECT_TRUE(m_frame->GetResPane()->isHidden());
  EXPECT_TRUE(m_frame->GetLogPane()->isHidden());
  // The fields are file open, resource pane, port lists, open command enabled and open command
  // checked: without an image just the port cannot be opened.
  ExpectState({true, true, true, false, false}, "no_image");

  OpenImage();
  EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Panelwright-工程仿真 - 测试工程"));
  m_frame->GetResPane()->show();
  EXPECT_TRUE(Command(ID_VIEW_RES)->isChecked());
  ExpectState({true, true, true, true, false}, "image_loaded");

  TestPty host;
  // The spaces around the path have to be trimmed before the port is opened, or the name would
  // match no device.
  PortCombo()->setEditText(QStringLiteral("  ") + host.SlavePath() + QStringLiteral(" "));
  Command(ID_COMM_OPEN)->trigger();
  ASSERT_TRUE(m_app->Comm().IsOpen());
  EXPECT_TRUE(m_frame->GetResPane()->isHidden()) << "opening the port hides the resource pane";
  EXPECT_FALSE(Command(ID_VIEW_RES)->isChecked());
  m_frame->GetLogPane()->show();
  // While the port is open, File Open, the resource pane and the port lists are disabled; the open
  // command stays enabled because it also closes the port.
  ExpectState({false, false, false, true, true}, "port_open");
  EXPECT_TRUE(m_messages.texts.empty());

  Command(ID_COMM_OPEN)->trigger();
  EXPECT_FALSE(m_app->Comm().IsOpen());
  ExpectState({true, true, true, true, false}, "port_closed_again");
}

TEST_F(AppFrameTest, MissingPortNameOrBaudRateIsReported) {
  OpenImage();
  // A name made of blanks counts as missing.
  PortCombo()->setEditText(QStringLiteral("   "));
  Command(ID_COMM_OPEN)->trigger();
  // Index -1 leaves no rate selected. The port name is no longer blank, so the check gets as far
  // as the baud rate and the second message follows the first.
  BaudCombo()->setCurrentIndex(-1);
  PortCombo()->setEditText(QStringLiteral("ttyS0"));
  Command(ID_COMM_OPEN)->trigger();
  EXPECT_EQ(m_messages.texts, (std::vector<QString>{LoadStr(IDS_NO_PORT_NAME), LoadStr(IDS_NO_BAUD)}));
  EXPECT_FALSE(m_app->Comm().IsOpen());
  EXPECT_FALSE(Command(ID_COMM_OPEN)->isChecked());
}

// The real error box, as the user sees it: Qt's button in Chinese.
TEST_F(AppFrameTest, TheErrorBoxSpeaksChinese) {
  OpenImage();
  PortCombo()->setEditText(QStringLiteral("   "));
  // An empty presenter takes the place of the recording one, so the real dialog opens.
  SetMsgBoxPresenter({});
  // The trigger blocks while the modal box is open, so it runs inside the helper, which grabs the
  // box, rejects it and returns the button texts.
  const QStringList buttons =
      GrabAndRejectModal([this] { Command(ID_COMM_OPEN)->trigger(); }, QStringLiteral("simulator_error_box"));
  EXPECT_EQ(buttons, QStringList{QStringLiteral("确定")});
  EXPECT_FALSE(m_app->Comm().IsOpen());
}

TEST_F(AppFrameTest, APortThatCannotBeOpenedLeavesEverythingAsItWas) {
  OpenImage();
  m_frame->GetResPane()->show();
  PortCombo()->setEditText(m_dir.filePath(QStringLiteral("no-such-tty")));
  Command(ID_COMM_OPEN)->trigger();
  ASSERT_EQ(m_messages.texts.size(), 1u);
  EXPECT_TRUE(m_messages.texts[0].contains(QStringLiteral("打开串口失败"))) << m_messages.texts[0].toStdString();
  EXPECT_FALSE(m_app->Comm().IsOpen());
  // A successful open hides this pane; after a failed one it still has to be showing.
  EXPECT_FALSE(m_frame->GetResPane()->isHidden());
  EXPECT_TRUE(Command(ID_FILE_OPEN)->isEnabled());
  EXPECT_FALSE(Command(ID_COMM_OPEN)->isChecked());
}

TEST_F(AppFrameTest, PortAndBaudLists) {
  CWuxComboBox* ports = PortCombo();
  ASSERT_EQ(ports->count(), 3);
  EXPECT_TRUE(ports->isEditable());
  EXPECT_EQ(ports->currentIndex(), 0);
  EXPECT_EQ(ports->itemText(2), QStringLiteral("刷新..."));
  EXPECT_EQ(ports->itemData(2).toLongLong(), ID_COMM_PORT);

  m_ports = {QStringLiteral("ttyACM0")};
  ports->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
  // test emits it to set off the refresh.
  emit ports->activated(2);
  ASSERT_EQ(ports->count(), 2);
  EXPECT_EQ(ports->currentIndex(), 0);
  EXPECT_EQ(ports->currentText(), QStringLiteral("ttyACM0"));

  m_ports.clear();
  // With one port listed, the refresh item has moved to index 1.
  ports->setCurrentIndex(1);
  emit ports->activated(1);
  ASSERT_EQ(ports->count(), 1) << "no ports: only the refresh item";
  EXPECT_EQ(ports->currentIndex(), -1);
  EXPECT_TRUE(ports->currentText().isEmpty());

  CWuxComboBox* bauds = BaudCombo();
  QStringList rates;
  for (int i = 0; i < bauds->count(); ++i) rates << bauds->itemText(i);
  EXPECT_EQ(rates.join(QLatin1Char(' ')), QStringLiteral("1200 2400 4800 9600 14400 19200 38400 57600 115200"));
  EXPECT_EQ(bauds->GetSelData(), 115200);
}

TEST_F(AppFrameTest, TheLogPaneCanBeShownAndHiddenWhileThePortIsOpen) {
  OpenImage();
  TestPty host;
  PortCombo()->setEditText(host.SlavePath());
  Command(ID_COMM_OPEN)->trigger();
  ASSERT_TRUE(m_app->Comm().IsOpen());
  // The pane starts hidden and each trigger flips it, so the three rounds show, hide and show it
  // again.
  for (bool shown : {true, false, true}) {
    Command(ID_VIEW_LOG)->trigger();
    EXPECT_EQ(m_frame->GetLogPane()->isHidden(), !shown);
    EXPECT_EQ(Command(ID_VIEW_LOG)->isChecked(), shown);
  }
  Command(ID_VIEW_RES)->trigger();  // disabled: nothing happens
  EXPECT_TRUE(m_frame->GetResPane()->isHidden());
}

TEST_F(AppFrameTest, FileOpenOffersImagesAndRemembersTheFolder) {
  // An empty answer acts as a cancelled dialog: a request is recorded, but nothing loads.
  m_answer = {};
  Command(ID_FILE_OPEN)->trigger();
  ASSERT_EQ(m_requests.size(), 1u);
  EXPECT_TRUE(m_requests[0].folder.isEmpty());
  EXPECT_TRUE(m_requests[0].fileName.isEmpty());
  EXPECT_EQ(m_requests[0].mode, CFileDialogRequest::OpenFile);
  EXPECT_EQ(m_requests[0].filter, QStringLiteral("已编译工程文件(*.vrkbin);;所有文件(*.*)"));
  EXPECT_EQ(m_requests[0].defaultSuffix, QStringLiteral("vrkbin"));
  EXPECT_FALSE(m_app->Runtime().IsLoaded());

  m_answer = {SaveImage(QStringLiteral("sub/b.vrkbin"))};
  Command(ID_FILE_OPEN)->trigger();
  EXPECT_TRUE(m_app->Runtime().IsLoaded());
  Command(ID_FILE_OPEN)->trigger();
  ASSERT_EQ(m_requests.size(), 3u);
  // Index 2 is the third request. It starts in the folder of the file opened by the second, with a
  // closing slash.
  EXPECT_EQ(m_requests[2].folder, m_dir.filePath(QStringLiteral("sub")) + QLatin1Char('/'));
}

TEST_F(AppFrameTest, ADroppedImageLoadsWhileThePortIsClosed) {
  auto drop = [&](const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // Straight to the window: the application would deliver a drop only during a
    // drag that the system started.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // QWidget declares event() as protected while QObject has it public, so the cast allows the
    // direct call and virtual dispatch still reaches the frame.
    static_cast<QObject*>(m_frame.get())->event(&enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event starts as not accepted, so an accepted result can come only from the window's
    // handling of it.
    event.ignore();
    static_cast<QObject*>(m_frame.get())->event(&event);
    // The enter and the drop have to agree: a file refused at the drop must not look welcome
    // during the drag.
    EXPECT_EQ(enter.isAccepted(), event.isAccepted());
    return event.isAccepted();
  };
  EXPECT_FALSE(drop(m_dir.filePath(QStringLiteral("notes.txt"))));
  EXPECT_FALSE(m_app->Runtime().IsLoaded());
  const QString image = SaveImage();
  EXPECT_TRUE(drop(image));
  EXPECT_TRUE(m_app->Runtime().IsLoaded());
  EXPECT_TRUE(Command(ID_COMM_OPEN)->isEnabled());

  TestPty host;
  PortCombo()->setEditText(host.SlavePath());
  Command(ID_COMM_OPEN)->trigger();
  // With the image unloaded first, IsLoaded staying false proves that the refused drop loaded
  // nothing.
  m_app->Runtime().Unload();
  EXPECT_FALSE(drop(image)) << "no image is taken while the port is open";
  EXPECT_FALSE(m_app->Runtime().IsLoaded());
}

TEST_F(AppFrameTest, TheVersionTextShowsOnlyWithoutAnImage) {
  CMyClient* client = m_frame->GetClient();
  const QRgb workspace = client->palette().color(QPalette::Dark).rgb();
  auto textPixels = [&] {
    const QImage image = client->grab().toImage();
    int n = 0;
    // Looks at the bottom right corner, the last quarter of the width and of the height: in an
    // image 800 wide the scan starts at x 600. A pixel that differs from the background adds one
    // to the count.
    for (int y = image.height() * 3 / 4; y < image.height(); ++y)
      for (int x = image.width() * 3 / 4; x < image.width(); ++x) n += image.pixel(x, y) != workspace;
    return n;
  };
  EXPECT_EQ(client->GetVersionText(),
            QStringLiteral("Panelwright ver 3.1\nBuild ") + QStringLiteral(PROJ_BUILD_DATE) + QLatin1Char('\n'));
  EXPECT_GT(textPixels(), 0);
  const QImage image = client->grab().toImage();
  EXPECT_EQ(image.pixel(5, 5), workspace);

  OpenImage();
  client->SetView(nullptr);  // the screen covers the client once a page shows
  EXPECT_EQ(textPixels(), 0);
}

TEST_F(AppFrameTest, TheClientShowsOneViewAtATime) {
  CMyClient* client = m_frame->GetClient();
  client->GetPageView()->Activate();
  EXPECT_EQ(client->GetShownView(), client->GetPageView());
  EXPECT_TRUE(client->GetPageView()->isVisible());
  EXPECT_EQ(client->GetPageView()->geometry(), client->rect());
  client->GetImageView()->Activate();
  EXPECT_FALSE(client->GetPageView()->isVisible());
  EXPECT_TRUE(client->GetImageView()->isVisible());
  m_frame->resize(700, 500);
  // Lets the resize of the frame reach the client, which passes it on to the active view; the
  // comparison below needs both done.
  QCoreApplication::processEvents();
  EXPECT_EQ(client->GetImageView()->geometry(), client->rect());
  client->GetImageView()->Deactivate();
  EXPECT_EQ(client->GetShownView(), nullptr);
  EXPECT_FALSE(client->GetImageView()->isVisible());
}

}  // namespace
