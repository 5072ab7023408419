// uploadhost in process with the real uploader.so and the fake module, and the
// program itself started on a parameter block.
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <future>

#include "exampleproject.h"
#include "fakeusb.h"
#include "grab.h"
#include "hostapp.h"
#include "modelcore/ipc/paramblock.h"
#include "platform/hresult_text.h"
#include "platform/msgbox.h"
#include "testapp.h"
#include "uploadhost.h"
#include "uploadtest_util.h"

namespace {

// Holds the module's answer to one packet until the test lets it go, so the
// test can look at the window while the upload runs.
class PacketGate {
 public:
  // The reply hook captures this, so the gate must outlive the last packet the module answers.
  // Index `at` may come up only once per gate, because a promise throws when it is set a second
  // time.
  explicit PacketGate(FakeUsbModule& m, size_t at) {
    m.packetReply = [this, at](size_t i) {
      if (i == at) {
        m_reached.set_value();
        m_resume.wait();
      }
      return 0xCC;
    };
  }
  void WaitReached() { m_reached.get_future().wait(); }
  void Release() { m_go.set_value(); }

 private:
  std::promise<void> m_reached, m_go;
  // Members are initialised in declaration order, so m_go has to stand above m_resume, which takes
  // its future from it.
  std::shared_future<void> m_resume = m_go.get_future().share();
};

class UploadHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Message boxes are recorded and answered with IDOK, so a failure does not stop the test
    // behind a modal window. The presenter captures this, which is why TearDown has to take it out
    // again.
    SetMsgBoxPresenter([this](const QString& text, UINT style) {
      boxes.push_back({style, text});
      return IDOK;
    });
    // Sixteen bytes of 0x5A differ from the digests in the test images, so the parts that an image
    // has are really sent.
    for (int code : {0xF011, 0xF012, 0xF013}) module.digests[code] = QByteArray(16, '\x5A');
    host.SetFinishedHandler([this](bool ok) { results.push_back(ok); });
  }
  void TearDown() override { SetMsgBoxPresenter({}); }
  // Waits until `count` uploads have ended.
  void WaitFinished(size_t count = 1) {
    // qWaitFor keeps the event loop running, up to 60 s, so the finished handler can be called
    // meanwhile. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(QTest::qWaitFor([this, count] { return results.size() >= count; }, 60000));
  }
  template <class T>
  T* Find(const char* name) {
    return host.Window().findChild<T*>(QString::fromLatin1(name));
  }
  QString ContainerImage(const QString& model = QStringLiteral("VRK070T")) {
    const QString path = dir.filePath(QStringLiteral("p.vrkbin"));
    EXPECT_TRUE(MakeImage(path, FullImage(), model));
    return path;
  }

  // The order of these members matters. The application must exist before the host makes its
  // window, and the host, declared last, is destroyed before the fake module, the recording
  // vectors and `chosen`, which its callbacks use.
  QApplication* app = TestApp();
  QTemporaryDir dir;
  FakeUsbModule module;
  FakeUsbScope scope{module};
  std::vector<CRecordingReporter::Message> boxes;
  std::vector<bool> results;
  QString chosen;
  CUploadHost host{QStringLiteral(PROJ_BIN_DIR), [this](QWidget*) { return chosen; }};
};

TEST_F(UploadHostTest, AutoDownloadsTheExampleImageToTheEnd) {
  const QString image = CompileExample(dir.filePath(QStringLiteral("demo")));
  const CVelObjPtr<IProjBinFileLoader> loader = OpenImage(image);
  // The module takes its model from the compiled image itself, so the model check passes whatever
  // the example project targets.
  module.model = loader->GetTarget().toLatin1();
  CVelObjPtr<IProjParamWriter> block;
  ASSERT_EQ(CreateParamWriterObject(&block), S_OK);
  ASSERT_EQ(block->PutString(QStringLiteral("Target"), image), S_OK);
  ASSERT_EQ(block->PutString(QStringLiteral("Auto"), QStringLiteral("Y")), S_OK);
  ASSERT_EQ(block->Publish(TRUE), S_OK);
  PacketGate gate(module, 60);  // inside the fonts' glyphs

  HostParams params;
  ASSERT_TRUE(ReadHostParams(block->GetName(), &params));
  // A wait of 0 ms succeeds here because ReadHostParams has already signalled the block.
  EXPECT_EQ(block->Wait(0), S_OK);
  EXPECT_TRUE(params.autoStart);
  StartFromParams(host, params);
  // This blocks the test's thread until packet 60 is being answered, so the upload has to run on
  // another one. processEvents then lets the window catch up with the progress made so far.
  gate.WaitReached();
  QApplication::processEvents();
  EXPECT_TRUE(Find<QPushButton>("abort")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("upload")->isEnabled());
  const int running = Find<QProgressBar>("progress")->value();
  EXPECT_GT(running, 0);
  EXPECT_LT(running, 100);
  EXPECT_TRUE(WriteGrab(host.Window(), QStringLiteral("uploadhost_running")));
  gate.Release();
  WaitFinished();
  QApplication::processEvents();

  EXPECT_EQ(results, std::vector<bool>{true});
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  std::vector<int> codes;
  std::vector<UINT> ids;
  // Resource ids and the codes that announce them, in sending order: fonts, images, configuration.
  const std::pair<std::array<UINT, 2>, std::array<int, 2>> parts[] = {
      {{3, 4}, {0xF001, 0xF002}}, {{6, 7}, {0xF003, 0xF004}}, {{0, 1}, {0xF005, 0xF006}}};
  for (const auto& [res, code] : parts) {
    // The same rule as in the extension: a part with one of its two data resources missing is left
    // out whole.
    if (!loader->HasResource(res[0]) || !loader->HasResource(res[1])) continue;
    ids.insert(ids.end(), res.begin(), res.end());
    codes.insert(codes.end(), code.begin(), code.end());
  }
  EXPECT_GE(codes.size(), 4u);  // fonts and configuration at least
  // An ASSERT, because the loop below indexes module.writes by ids. ids and codes grow by two
  // together, so equal codes also prove that there are enough writes.
  ASSERT_EQ(module.WriteCodes(), codes);
  for (size_t i = 0; i < ids.size(); ++i)
    EXPECT_TRUE(module.writes[i].data == LoaderResource(loader.get(), ids[i])) << "resource " << ids[i];
  for (const auto& transfer : module.out) {
    // 4 bytes ask for a model or digest, 8 announce a resource, and 2052 are a packet of 4 header
    // bytes and 2048 of payload.
    const size_t n = transfer.size();
    EXPECT_TRUE(n == 4 || n == 8 || n == 2052) << n;
  }
  EXPECT_EQ(Find<QProgressBar>("progress")->value(), 100);
  // Just the start of the text is compared, since the date and time in the brackets change from
  // run to run.
  EXPECT_TRUE(Find<QLabel>("status")->text().startsWith(QStringLiteral("向“") + loader->GetTarget() +
                                                        QStringLiteral("”上传工程已经成功完成(")));
  EXPECT_FALSE(Find<QPlainTextEdit>("3000")->toPlainText().isEmpty());
  EXPECT_TRUE(Find<QPushButton>("upload")->isEnabled());
  EXPECT_TRUE(WriteGrab(host.Window(), QStringLiteral("uploadhost_done")));
}

// The image is for VRK070T and the module answers VRK035P. The comparison comes before the first
// part, so one box appears and nothing is written.
TEST_F(UploadHostTest, ARefusalShowsItsMessage) {
  module.model = "VRK035P";
  StartFromParams(host, {ContainerImage(), true});
  WaitFinished();
  EXPECT_EQ(results, std::vector<bool>{false});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].style, 0x1010u);
  EXPECT_EQ(boxes[0].text,
            QStringLiteral("设备型号不匹配。\n当前工程的设置为：“VRK070T”，\n当前连接的设备为：“VRK035P”。"));
  EXPECT_TRUE(module.writes.empty());
}

TEST_F(UploadHostTest, TheAbortButtonEndsTheUpload) {
  module.model = "VRK070T";
  chosen = ContainerImage();
  QTest::mouseClick(Find<QPushButton>("choose"), Qt::LeftButton);
  ASSERT_TRUE(Find<QPushButton>("upload")->isEnabled());
  EXPECT_TRUE(WriteGrab(host.Window(), QStringLiteral("uploadhost_ready")));
  // Packet 0 is the font table, so packet 1 still belongs to the fonts and the failure carries the
  // font message.
  PacketGate gate(module, 1);
  QTest::mouseClick(Find<QPushButton>("upload"), Qt::LeftButton);
  gate.WaitReached();
  // Abort has to come before Release. The other way round, the upload could run on past the packet
  // before the button is pressed.
  QTest::mouseClick(Find<QPushButton>("abort"), Qt::LeftButton);
  gate.Release();
  WaitFinished();
  EXPECT_EQ(results, std::vector<bool>{false});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("发送字库数据失败。\n") + DescribeHResult(E_ABORT));
  // The device was closed: the next upload runs.
  module.in.clear();
  QTest::mouseClick(Find<QPushButton>("upload"), Qt::LeftButton);
  WaitFinished(2);
  EXPECT_EQ(results.back(), true) << boxes.back().text.toStdString();
}

// An unknown model is refused as soon as the image is chosen, and a file that does not exist when
// it is opened. The upload button stays disabled after the first.
TEST_F(UploadHostTest, ImagesThatCannotBeUploadedAreRefused) {
  chosen = ContainerImage(QStringLiteral("NOSUCH"));
  QTest::mouseClick(Find<QPushButton>("choose"), Qt::LeftButton);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("找不到工程的设备型号“NOSUCH”。"));
  EXPECT_FALSE(Find<QPushButton>("upload")->isEnabled());
  EXPECT_FALSE(host.OpenImage(dir.filePath(QStringLiteral("none.vrkbin"))));
  EXPECT_TRUE(boxes.back().text.startsWith(QStringLiteral("打开工程编译文件失败。\n")));
  EXPECT_TRUE(WriteGrab(host.Window(), QStringLiteral("uploadhost_empty")));
}

// The program as the designer starts it: it tells the writer that it read the
// block and waits for the user.
TEST(UploadHostProgram, SignalsTheParameterBlockAndKeepsRunning) {
  QTemporaryDir dir;
  const QString image = dir.filePath(QStringLiteral("p.vrkbin"));
  ASSERT_TRUE(MakeImage(image, FullImage()));
  CVelObjPtr<IProjParamWriter> block;
  ASSERT_EQ(CreateParamWriterObject(&block), S_OK);
  ASSERT_EQ(block->PutString(QStringLiteral("Target"), image), S_OK);
  ASSERT_EQ(block->Publish(TRUE), S_OK);
  QProcess program;
  // The block's name is the program's only argument; the image path travels inside the block.
  program.start(QStringLiteral(PROJ_BIN_DIR "/uploadhost"), {block->GetName()});
  ASSERT_TRUE(program.waitForStarted());
  // Succeeds once the program has read the block, with 60 s allowed for its start. The block has
  // no "Auto" entry, so the program must still be running afterwards, waiting for the user.
  EXPECT_EQ(block->Wait(60000), S_OK);
  EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
  program.terminate();
  EXPECT_TRUE(program.waitForFinished(60000));
}

}  // namespace
