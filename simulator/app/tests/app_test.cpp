// The application: start-up with no argument, with a stray argument and with a
// parameter block from the designer; the window's placement kept between runs;
// and a whole run of the compiled example over a pseudo-terminal: the host
// writes and reads registers, the log shows each kind of line, and a
// "SHUTDOWN" write to the power register closes the window.
#include <QAction>
#include <QProcess>

#include "apptest.h"
#include "modelcore/ipc/paramblock.h"
#include "shmleaks.h"
#include "simapp/app.h"
#include "simapp/appframe.h"
#include "simapp/respane.h"
#include "simapp/logpane.h"
#include "simapp/logwnd.h"
#include "simapp/myclient.h"
#include "simapp/pageview.h"
#include "simcore/pageobj.h"
#include "uilib/mypane.h"
#include "uilib/wuxcombobox.h"

namespace {

// The initializer runs before main, so the leak check is registered before the tests start;
// GoogleTest takes ownership of the environment.
const bool kShmCheck = [] {
  ::testing::AddGlobalTestEnvironment(new CShmLeakCheck);
  return true;
}();

class AppTest : public SimAppTest {
 protected:
  bool Start(CApp& app, const QStringList& args) {
    return app.InitInstance(args, QStringLiteral(PROJ_BIN_DIR), [] { return QStringList(); });
  }
  // A published block naming `target`; the designer waits on it.
  CVelObjPtr<IProjParamWriter> Publish(const QString& target) {
    CVelObjPtr<IProjParamWriter> block;
    EXPECT_EQ(CreateParamWriterObject(&block), S_OK);
    EXPECT_EQ(block->PutString(QStringLiteral("target"), target), S_OK);
    EXPECT_EQ(block->Publish(TRUE), S_OK);
    return block;
  }
};

TEST_F(AppTest, WithoutArgumentsTheWindowStartsEmpty) {
  CApp app;
  ASSERT_TRUE(Start(app, {}));
  CAppFrame* frame = app.GetFrame();
  ASSERT_TRUE(frame && frame->isVisible());
  EXPECT_FALSE(app.GetAppData()->Runtime().IsLoaded());
  EXPECT_TRUE(app.GetFrame()->GetClient()->GetVersionText().startsWith(QStringLiteral("Panelwright ver 3.1\n")));
  EXPECT_TRUE(WriteGrab(*frame, QStringLiteral("simulator_started_empty")));
}

// A path given as the argument does not name a published block, so start-up succeeds, nothing
// loads and no message appears. Passing two paths loads nothing either.
TEST_F(AppTest, AFilePathIsNotABlockName) {
  const QString image = SaveImage();
  CApp app;
  ASSERT_TRUE(Start(app, {image}));
  EXPECT_FALSE(app.GetAppData()->Runtime().IsLoaded());
  EXPECT_TRUE(m_messages.texts.empty());
  CApp two;
  ASSERT_TRUE(Start(two, {image, image}));
  EXPECT_FALSE(two.GetAppData()->Runtime().IsLoaded());
}

TEST_F(AppTest, TheBlockIsSignalledBeforeTheImageLoads) {
  CVelObjPtr<IProjParamWriter> good = Publish(SaveImage());
  CApp app;
  ASSERT_TRUE(Start(app, {good->GetName()}));
  // A zero timeout only polls: S_OK means the block was signalled before Start returned.
  EXPECT_EQ(good->Wait(0), S_OK);
  EXPECT_TRUE(app.GetAppData()->Runtime().IsLoaded());
  EXPECT_EQ(app.GetFrame()->windowTitle(), QStringLiteral("Panelwright-工程仿真 - 测试工程"));

  CVelObjPtr<IProjParamWriter> bad = Publish(m_dir.filePath(QStringLiteral("missing.vrkbin")));
  CApp failing;
  // Start still returns true: a failed load is reported by one message and leaves the application
  // running without an image.
  ASSERT_TRUE(Start(failing, {bad->GetName()}));
  EXPECT_EQ(bad->Wait(0), S_OK) << "signalled although the image then fails";
  EXPECT_FALSE(failing.GetAppData()->Runtime().IsLoaded());
  ASSERT_EQ(m_messages.texts.size(), 1u);
  EXPECT_TRUE(m_messages.texts[0].startsWith(QStringLiteral("读取工程文件失败。")));
}

TEST_F(AppTest, TheWindowPlacementAndPanesAreKept) {
  QRect placed;
  {
    // The inner scope destroys the first application before the second starts, so what the second
    // shows was read back from the settings rather than shared in memory.
    CApp app;
    ASSERT_TRUE(Start(app, {}));
    app.GetFrame()->setGeometry(60, 70, 900, 600);
    app.GetFrame()->GetCommand(ID_VIEW_LOG)->trigger();
    placed = app.GetFrame()->geometry();
    app.GetFrame()->close();
  }
  CApp app;
  ASSERT_TRUE(Start(app, {}));
  EXPECT_EQ(app.GetFrame()->geometry().size(), placed.size());
  EXPECT_FALSE(app.GetFrame()->GetLogPane()->isHidden());
  EXPECT_TRUE(app.GetFrame()->GetCommand(ID_VIEW_LOG)->isChecked());
  EXPECT_TRUE(app.GetFrame()->GetResPane()->isHidden());
}

// A host frame with the example's link settings: A5 5A, big-endian, no CRC.
Bytes Frame(BYTE cmd, const Bytes& body) {
  // The length byte counts the command as well as the body, and its high byte is fixed at zero, so
  // a body may hold up to 254 bytes. Command 82 with the body 00 01 becomes A5 5A 00 03 82 00 01.
  Bytes out{0xA5, 0x5A, 0, static_cast<BYTE>(body.size() + 1), cmd};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

QString Hex(const Bytes& bytes) {
  QStringList parts;
  for (BYTE b : bytes) parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  return parts.join(QLatin1Char(' '));
}

// The example project compiled by the builder, as the designer compiles it.
QString CompileExample(const QTemporaryDir& dir) {
  // The build writes below the project folder, so it works on a copy in the temporary directory
  // and leaves the source tree unchanged.
  const QString project = dir.filePath(QStringLiteral("demo"));
  QProcess copy;
  copy.start(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(PROJ_SOURCE_DIR "/examples/demo"), project});
  if (!copy.waitForFinished(60000) || copy.exitCode() != 0) return {};
  QProcess build;
  build.start(QStringLiteral(PROJ_TOOLS_DIR "/buildlaunch"), {project + QStringLiteral("/project.vrkprj")});
  if (!build.waitForFinished(300000) || build.exitCode() != 0) {
    ADD_FAILURE() << build.readAll().toStdString();
    return {};
  }
  return project + QStringLiteral("/output/project.vrkbin");
}

TEST_F(AppTest, RunsTheCompiledExampleUntilTheHostShutsItDown) {
  const QString image = CompileExample(m_dir);
  ASSERT_FALSE(image.isEmpty());
  CVelObjPtr<IProjParamWriter> block = Publish(image);
  auto app = std::make_unique<CApp>();
  ASSERT_TRUE(Start(*app, {block->GetName()}));
  ASSERT_TRUE(app->GetAppData()->Runtime().IsLoaded())
      << (m_messages.texts.empty() ? "" : m_messages.texts[0].toStdString());
  CAppFrame* frame = app->GetFrame();
  frame->GetCommand(ID_VIEW_LOG)->trigger();

  TestPty host;
  frame->findChild<CWuxComboBox*>(QString::number(ID_COMM_PORT))->setEditText(host.SlavePath());
  frame->GetCommand(ID_COMM_OPEN)->trigger();
  ASSERT_TRUE(app->GetAppData()->Comm().IsOpen());

  CLogWnd* log = frame->GetLogPane()->GetLogWnd();
  // Scans the whole log on each poll, so a line that is already there counts. Both the kind and
  // the exact text have to match.
  auto waitLine = [&](int kind, const Bytes& bytes) {
    const QString text = Hex(bytes);
    return PumpUntil([&] {
      for (int i = 0; i < log->GetLineCount(); ++i)
        if (log->GetLineKind(i) == kind && log->GetLineText(i) == text) return true;
      return false;
    });
  };
  // Writes 0BB8, which is 3000, to register 0001; the read below has to return the same two bytes
  // after the repeated address. On the wire this is A5 5A 00 05 80 00 01 0B B8.
  const Bytes write = Frame(0x80, {0x00, 0x01, 0x0B, 0xB8});
  host.Write(write);
  EXPECT_TRUE(waitLine(LOG_RX, write));
  const Bytes read = Frame(0x82, {0x00, 0x01});
  const Bytes reply = Frame(0x82, {0x00, 0x01, 0x0B, 0xB8});
  host.Write(read);
  EXPECT_EQ(host.Read(reply.size()), reply);
  EXPECT_TRUE(waitLine(LOG_TX, reply));
  // These bytes hold no frame header. They have to be logged as discarded on a line of their own,
  // and the read sent right behind them still has to be answered.
  Bytes junk{0x11, 0x22, 0x33};
  host.Write(junk);
  host.Write(read);
  EXPECT_TRUE(waitLine(LOG_RX_DISCARDED, junk));
  EXPECT_EQ(host.Read(reply.size()), reply);
  const Bytes reserved = Frame(0x85, {0x00});
  host.Write(reserved);
  EXPECT_TRUE(waitLine(LOG_RX_REFUSED, reserved));
  EXPECT_TRUE(WriteGrab(*frame, QStringLiteral("simulator_running_example")));

  // The start page on the screen, inside its black border.
  frame->resize(1200, 900);
  QCoreApplication::processEvents();
  CPageView* view = frame->GetClient()->GetPageView();
  EXPECT_EQ(frame->GetClient()->GetShownView(), view);
  ASSERT_NE(view->GetScreen().GetPage(), nullptr);
  EXPECT_EQ(view->GetScreen().GetPage()->GetId(), 0);
  const QImage shot = view->viewport()->grab().toImage();
  const RECT screen = view->GetScreen().GetScreenRect();
  // Coordinates count from the screen's top left corner inside the viewport, so -3 lies left of
  // the screen. Each channel may differ by up to 4.
  auto near = [&](int x, int y, QColor want) {
    const QColor got = shot.pixelColor(screen.left + x, screen.top + y);
    return std::abs(got.red() - want.red()) <= 4 && std::abs(got.green() - want.green()) <= 4 &&
           std::abs(got.blue() - want.blue()) <= 4;
  };
  // RGB565 keeps the top five bits of red and blue and the top six of green, and widening repeats
  // the high bits. Red 1F is 31, which keeps 3 and widens to 24; green 4E keeps 19 and gives 77;
  // blue 79 keeps 15 and gives 123.
  EXPECT_TRUE(near(400, 30, QColor(24, 77, 123)));     // the title bar, 1F4E79 in RGB565
  EXPECT_TRUE(near(400, 280, QColor(222, 235, 247)));  // the page background, DDEBF7
  EXPECT_TRUE(near(200, 180, QColor(115, 174, 66)));   // the rounded rectangle, 70AD47
  EXPECT_TRUE(near(-3, 100, Qt::black));               // the border
  EXPECT_TRUE(near(800, 479, Qt::black));
  EXPECT_TRUE(WriteGrab(*view, QStringLiteral("simulator_start_page")));

  // The host switches pages through the current-page register.
  host.Write(Frame(0x80, {0xFF, 0x02, 0x00, 0x01}));
  EXPECT_TRUE(PumpUntil([&] { return view->GetScreen().GetPage() && view->GetScreen().GetPage()->GetId() == 1; }));

  // The body is the register FF00, the eight letters and a terminating zero: 11 bytes, so the
  // frame's length byte is 12.
  Bytes shutdown{0xFF, 0x00};
  for (char c : std::string("SHUTDOWN")) shutdown.push_back(static_cast<BYTE>(c));
  shutdown.push_back(0);
  host.Write(Frame(0x80, shutdown));
  EXPECT_TRUE(PumpUntil([&] { return !frame->isVisible(); })) << "the window closes";
  // Reset by hand while the pseudo-terminal still exists: host was declared after app and would
  // otherwise be destroyed first.
  app.reset();  // the window, then the data: the port closes and the worker stops
}

}  // namespace
