// The upload extension against the fake module: the bytes on the wire, the order
// of the parts, the digest skip, the progress and every failure's message.
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>
#include <future>
#include <thread>

#include "fakeusb.h"
#include "grab.h"
#include "platform/hresult_text.h"
#include "testapp.h"
#include "uploadtest_util.h"
#include "usb.h"

namespace {

// The success message up to the bracket; the date and time after it differ in each run.
const QString kDone = QStringLiteral("向“VRK070T”上传工程已经成功完成(");

// Runs the real extension against a fake module and a recording host. A test sets up the module's
// digests and replies, calls Prepare to attach, set the image and open the device, then uploads
// and compares what the module received and what the host was shown.
class UploadExtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.parent = &window;
    module.model = "VRK070T";
    ASSERT_EQ(CreateUploadExtObject(&ext), S_OK);
  }
  void TearDown() override {
    // The extension has to go first, because it holds its references to the host until it is
    // destroyed.
    ext.Reset();
    EXPECT_EQ(host.refs, 0);  // every reference the extension took is given back
  }
  // Attaches, sets the image with `resources`, opens the device.
  void Prepare(const Resources& resources) {
    const QString path = dir.filePath(QStringLiteral("p.vrkbin"));
    ASSERT_TRUE(MakeImage(path, resources));
    image = OpenImage(path);
    // The order is fixed: SetImage needs the reporter that Attach takes, and OpenDevice needs both
    // host and image. A failed ASSERT ends Prepare but not the test.
    ASSERT_TRUE(ext->Attach(&host));
    ASSERT_TRUE(ext->SetImage(image.get()));
    ASSERT_TRUE(ext->OpenDevice()) << host.reporter->Last().toStdString();
  }
  // Makes the module's digests differ from the image's.
  void StaleDigests() {
    for (int code : {0xF011, 0xF012, 0xF013}) module.digests[code] = QByteArray(16, '\x5A');
  }
  // Resources 2, 5 and 8 are the digests of the configuration, the fonts and the images. at()
  // throws if `r` lacks one of them.
  void SameDigests(const Resources& r) { module.digests = {{0xF011, r.at(2)}, {0xF012, r.at(5)}, {0xF013, r.at(8)}}; }
  // Read back through the loader, as the extension does, and in hex so that a mismatch prints
  // legibly.
  QString Resource(UINT id) const { return QString::fromLatin1(LoaderResource(image.get(), id).toHex()); }

  // The application must exist before `window` is built, and the fake module before the scope that
  // puts it in place.
  QApplication* app = TestApp();
  QTemporaryDir dir;
  QWidget window;
  FakeUploadHost host;
  FakeUsbModule module;
  FakeUsbScope scope{module};
  CVelObjPtr<IProjUploadExt> ext;
  CVelObjPtr<IProjBinFileLoader> image;
};

// Gives a braced list the element type of a transfer, so that EXPECT_EQ can compare the two.
std::vector<uint8_t> V(std::initializer_list<uint8_t> b) { return b; }

TEST_F(UploadExtTest, DownloadsFontsImagesAndConfigurationInOrder) {
  const Resources r = FullImage();
  StaleDigests();
  Prepare(r);
  ASSERT_TRUE(ext->Upload()) << host.reporter->Last().toStdString();

  EXPECT_EQ(module.out.front(), V({4, 0, 0x14, 0xF0}));  // the model first
  EXPECT_EQ(module.out[1], V({4, 0, 0x12, 0xF0}));       // then the font digest
  // One request for the model, then one for the digest of each part, in the order fonts, images,
  // configuration.
  EXPECT_EQ(module.requests, (std::vector<int>{0xF014, 0xF012, 0xF013, 0xF011}));
  EXPECT_EQ(module.WriteCodes(), (std::vector<int>{0xF001, 0xF002, 0xF003, 0xF004, 0xF005, 0xF006}));
  const UINT ids[] = {3, 4, 6, 7, 0, 1};
  uint64_t total = 0;
  for (size_t i = 0; i < 6; ++i) {
    const FakeUsbModule::Write& w = module.writes[i];
    // The size in the announcement must equal the resource's size, and the payload must arrive
    // without the padding of its last packet.
    EXPECT_EQ(w.size, r.at(ids[i]).size()) << i;
    EXPECT_EQ(QString::fromLatin1(w.data.toHex()), Resource(ids[i])) << i;
    total += w.size;
  }
  for (const auto& transfer : module.out) {
    const bool command = transfer.size() == 4 || transfer.size() == 8;
    EXPECT_TRUE(command || transfer.size() == 2052) << transfer.size();
  }
  // Digests are awaited for 1 s, replies to data for 5 s; the next upload starts at 5 s again.
  EXPECT_EQ(module.inTimeouts[1], 1000u);
  EXPECT_EQ(module.inTimeouts[2], 5000u);
  EXPECT_TRUE(std::is_sorted(host.percents.begin(), host.percents.end()));
  EXPECT_EQ(host.percents.back(), 100);
  // Exactly one 100: the count of bytes reaches the total with the last packet and no sooner.
  EXPECT_EQ(std::count(host.percents.begin(), host.percents.end(), 100), 1);
  // The font table is 792 bytes long and goes first, so the first percentage is its share of the
  // total, rounded down.
  EXPECT_EQ(host.percents.front(), static_cast<int>(792 * 100 / total));  // the font table's one packet
  ASSERT_EQ(host.statuses.size(), 2u);
  EXPECT_TRUE(host.statuses[0].isNull());  // cleared at the start
  EXPECT_TRUE(host.statuses[1].startsWith(kDone)) << host.statuses[1].toStdString();
  EXPECT_TRUE(host.reporter->messages.empty());

  module.out.clear();
  module.inTimeouts.clear();
  ASSERT_TRUE(ext->Upload());
  // The first read of an upload is the model's, made before a part sets its own time-out. It shows
  // whether the previous upload gave back the 5 s.
  EXPECT_EQ(module.inTimeouts.front(), 5000u);
}

TEST_F(UploadExtTest, PinsTheFontDigestRequestAndATableAnnouncement) {
  Resources r = FullImage();
  // 1000 is 0x3E8, which gives the size bytes E8 03 00 00 in the announcement. The digest is cut
  // to 16 bytes to keep the length the extension insists on.
  r[3] = Pattern(1000, 3);
  r[5] = r[3].left(16);
  StaleDigests();
  Prepare(r);
  ASSERT_TRUE(ext->Upload());
  EXPECT_EQ(module.out[1], V({0x04, 0x00, 0x12, 0xF0}));
  EXPECT_EQ(module.out[2], V({0x08, 0x00, 0x01, 0xF0, 0xE8, 0x03, 0x00, 0x00}));
  // The table follows as one packet of 1000 payload bytes, zero-padded.
  ASSERT_EQ(module.out[3].size(), 2052u);
  // The packet header starts with the payload length, low byte first.
  EXPECT_EQ(module.out[3][0] | module.out[3][1] << 8, 1000);
}

// Equal digests for all three parts mean no announcement and no packet. The skipped bytes are
// still counted, so the display ends at 100 with the success text.
TEST_F(UploadExtTest, PartsThatMatchTheModuleAreSkipped) {
  const Resources r = FullImage();
  SameDigests(r);
  Prepare(r);
  ASSERT_TRUE(ext->Upload());
  EXPECT_TRUE(module.writes.empty());
  EXPECT_EQ(module.packets, 0u);
  EXPECT_EQ(host.percents.back(), 100);
  EXPECT_TRUE(host.statuses.back().startsWith(kDone));
}

TEST_F(UploadExtTest, AnImageWithoutFontsSkipsThatPart) {
  Resources r = FullImage();
  // Without resources 3 and 4 the fonts count as missing although their digest, resource 5, is
  // still there. The module is therefore not asked for 0xF012.
  r.erase(3);
  r.erase(4);
  SameDigests(FullImage());
  module.digests[0xF011] = QByteArray(16, '\0');  // only the configuration is stale
  Prepare(r);
  ASSERT_TRUE(ext->Upload());
  EXPECT_EQ(module.requests, (std::vector<int>{0xF014, 0xF013, 0xF011}));
  EXPECT_EQ(module.WriteCodes(), (std::vector<int>{0xF005, 0xF006}));
  // The skipped images make up their share of a total without fonts.
  const uint64_t images = r.at(6).size() + r.at(7).size();
  const uint64_t total = images + r.at(0).size() + r.at(1).size();
  ASSERT_GE(host.percents.size(), 2u);
  // A skipped part reports once per data resource, so the second percentage covers both image
  // resources.
  EXPECT_EQ(host.percents[1], static_cast<int>(images * 100 / total));
  EXPECT_EQ(host.percents.back(), 100);
}

TEST_F(UploadExtTest, ADigestResourceOfTheWrongLengthEndsItsPart) {
  for (int size : {15, 17}) {
    SCOPED_TRACE(size);
    Resources r = FullImage();
    r[5] = Pattern(size, 5);
    // A fresh extension and an empty request list for each size, so the last check sees this round
    // alone.
    ext.Reset();
    ASSERT_EQ(CreateUploadExtObject(&ext), S_OK);
    module.requests.clear();
    Prepare(r);
    EXPECT_FALSE(ext->Upload());
    EXPECT_EQ(host.reporter->Last(),
              QStringLiteral("发送字库数据失败。\n工程内包含无效的校验数据，可能是数据出错或版本不正确。"));
    EXPECT_EQ(host.reporter->messages.back().style, 0x1010u);
    // Just the model was asked for: the length of the image's digest is checked before the
    // module's digest is requested.
    EXPECT_EQ(module.requests, std::vector<int>{0xF014});  // nothing asked of the module
  }
}

TEST_F(UploadExtTest, AModuleWithoutSpaceForImagesStopsBeforeTheConfiguration) {
  StaleDigests();
  // The module refuses the announcement of the first image resource and accepts everything else.
  module.writeReply = [](int code, uint32_t) { return code == 0xF003 ? 0xF4 : 0xCC; };
  Prepare(FullImage());
  EXPECT_FALSE(ext->Upload());
  EXPECT_EQ(host.reporter->Last(), QStringLiteral("发送图像数据失败。\n(0x00F4)设备存储空间不足。"));
  // The fonts went through and 0xF003 was announced and refused, so 0xF004 does not follow. The
  // last request is the images' digest, which shows that the configuration was not begun.
  EXPECT_EQ(module.WriteCodes(), (std::vector<int>{0xF001, 0xF002, 0xF003}));
  EXPECT_EQ(module.requests.back(), 0xF013);
}

TEST_F(UploadExtTest, ReplyBytesGiveTheirMessages) {
  // 0xF1 to 0xF6 have messages of their own, with 0xF4 covered by the test above. 0x00 lies
  // outside that range and gives the text for an unknown code.
  const std::pair<int, const char*> rows[] = {
      {0xF1, "(0x00F1)设备已经停止本操作。"}, {0xF2, "(0x00F2)设备操作失败。"},
      {0xF3, "(0x00F3)设备类型不匹配。"},     {0xF5, "(0x00F5)设备不支持这个功能。"},
      {0xF6, "(0x00F6)设备不支持这个功能。"}, {0x00, "设备返回代码不可识别。"}};
  StaleDigests();
  Prepare(FullImage());
  for (auto [reply, text] : rows) {
    // The announcement is still accepted here; it is the packets that get the bad reply. A refusal
    // does not close the device, so the next row can upload again without reopening it.
    module.packetReply = [reply](size_t) { return reply; };
    EXPECT_FALSE(ext->Upload());
    EXPECT_EQ(host.reporter->Last(), QStringLiteral("发送字库数据失败。\n") + QString::fromUtf8(text));
  }
}

// A cable pulled at one point of the download, or a module busy there, and the
// whole message the user then reads.
struct LinkFailure {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Sets the hooks of the fake module before the upload. lastPacket is the index of the final
  // packet, counted from 0.
  std::function<void(FakeUsbModule& module, size_t lastPacket)> arrange;
  const char* message;
};

// Packets of the whole download: every data resource ends with a short packet.
size_t PacketCount(const Resources& r) {
  size_t n = 0;
  // 792 bytes make 0 + 1 = 1 packet; 2048 bytes make 1 + 1 = 2, the second one empty.
  for (UINT id : {3, 4, 6, 7, 0, 1}) n += static_cast<size_t>(r.at(id).size()) / 2048 + 1;
  return n;
}

// The rows follow the course of an upload. Their hooks pull the plug while the module handles a
// request, an announcement or a packet, so the extension has sent its bytes and fails on the
// answer. The first line of the message names the part that was running, the second the cause.
const LinkFailure kLinkFailures[] = {
    {"ModelAnswer",
     [](FakeUsbModule& m, size_t) {
       m.onRequest = [&m](int code) {
         if (code == 0xF014) m.Plug(false);
       };
     },
     "读取设备信息失败，请确保设备已经正确连接。\n设备未连接。"},
    {"FontDigestAnswer",
     [](FakeUsbModule& m, size_t) {
       m.onRequest = [&m](int code) {
         if (code == 0xF012) m.Plug(false);
       };
     },
     "发送字库数据失败。\n设备未连接。"},
    {"FontDataPacket",
     [](FakeUsbModule& m, size_t) {
       m.packetReply = [&m](size_t i) {
         if (i == 2) m.Plug(false);  // the font table is packet 0, the glyphs follow
         return 0xCC;
       };
     },
     "发送字库数据失败。\n设备未连接。"},
    {"ImageTableAnnouncement",
     [](FakeUsbModule& m, size_t) {
       m.writeReply = [&m](int code, uint32_t) {
         if (code == 0xF003) m.Plug(false);
         // The accepting code does not help after the plug is pulled; the expected text is that of
         // a lost device.
         return 0xCC;
       };
     },
     "发送图像数据失败。\n设备未连接。"},
    {"ConfigurationDigestAnswer",
     [](FakeUsbModule& m, size_t) {
       m.onRequest = [&m](int code) {
         if (code == 0xF011) m.Plug(false);
       };
     },
     "发送触控配置失败。\n设备未连接。"},
    {"LastPacket",
     [](FakeUsbModule& m, size_t last) {
       // By now the whole image has been sent, yet without the last answer the upload must count
       // as failed.
       m.packetReply = [&m, last](size_t i) {
         if (i == last) m.Plug(false);
         return 0xCC;
       };
     },
     "发送触控配置失败。\n设备未连接。"},
    {"BusyAtTheFontDigestRequest",
     [](FakeUsbModule& m, size_t) {
       // Outgoing transfers are counted from 0: 0 is the model's request and 1 the font digest's.
       // This row fails on sending, with the device still plugged in.
       m.failOutAt = 1;  // after the model's request
       m.failResult = -6;
     },
     "发送字库数据失败。\n请求的资源在使用中。"},
};

// Adds a table row as parameter to the fixture above, so that its helpers and members can be used
// unchanged.
class UploadLinkFailureTest : public UploadExtTest, public ::testing::WithParamInterface<LinkFailure> {};

TEST_P(UploadLinkFailureTest, TheUserReadsWhatHappened) {
  const Resources r = FullImage();
  StaleDigests();
  // Packets are counted from 0, so the last index is the count less one. The hooks are in place
  // before Prepare opens the device.
  GetParam().arrange(module, PacketCount(r) - 1);
  Prepare(r);
  EXPECT_FALSE(ext->Upload());
  // One failure gives one message; a second would mean that two layers reported the same error.
  ASSERT_EQ(host.reporter->messages.size(), 1u);
  EXPECT_EQ(host.reporter->Last(), QString::fromUtf8(GetParam().message));
  EXPECT_EQ(host.reporter->messages.back().style, 0x1010u);
  EXPECT_EQ(host.statuses.size(), 1u);  // only cleared at the start
}

INSTANTIATE_TEST_SUITE_P(PulledOrBusy, UploadLinkFailureTest, ::testing::ValuesIn(kLinkFailures),
                         [](const ::testing::TestParamInfo<LinkFailure>& info) { return info.param.name; });

// The first upload gets a model in other letters and is refused before anything is written. The
// second gets no answer and ends with the time-out result 0x800705B4.
TEST_F(UploadExtTest, AModelThatDiffersInCaseIsRefused) {
  module.model = "vrk070t";
  StaleDigests();
  Prepare(FullImage());
  EXPECT_FALSE(ext->Upload());
  EXPECT_EQ(host.reporter->Last(),
            QStringLiteral("设备型号不匹配。\n当前工程的设置为：“VRK070T”，\n当前连接的设备为：“vrk070t”。"));
  EXPECT_TRUE(module.writes.empty());
  module.model.reset();  // no answer at all
  EXPECT_FALSE(ext->Upload());
  EXPECT_EQ(host.reporter->Last(),
            QStringLiteral("读取设备信息失败，请确保设备已经正确连接。\n") + DescribeHResult(MakeHResult(0x800705B4)));
}

TEST_F(UploadExtTest, AbortFromAnotherThreadEndsTheTransfer) {
  StaleDigests();
  // Two signals keep the threads in step: `reached` tells the test that the worker is inside
  // packet 2, and `aborted` lets the worker go on after Abort was called.
  std::promise<void> reached, aborted;
  std::shared_future<void> resume = aborted.get_future().share();
  module.packetReply = [&](size_t i) {
    if (i == 2) {
      reached.set_value();
      resume.wait();
    }
    return 0xCC;
  };
  Prepare(FullImage());
  BOOL result = TRUE;
  std::thread worker([&] { result = ext->Upload(); });
  reached.get_future().wait();
  // Called while the worker is held, so the abort is certain to fall within a running upload.
  EXPECT_TRUE(ext->Abort());
  aborted.set_value();
  worker.join();
  // Read after join, which makes the worker's write to `result` visible here.
  EXPECT_FALSE(result);
  EXPECT_EQ(host.reporter->Last(), QStringLiteral("发送字库数据失败。\n") + DescribeHResult(E_ABORT));
  const size_t sent = module.out.size();
  EXPECT_FALSE(ext->Upload());  // refused until the device is closed
  // An aborted link stays closed to transfers: the second upload fails without a single byte going
  // out.
  EXPECT_EQ(module.out.size(), sent);
  // Close and OpenDevice end the aborted state, after which a full upload must work.
  ext->Close();
  module.in.clear();  // the reply to the packet that was never read
  // Replaces the handler above, whose promise could not be set a second time.
  module.packetReply = [](size_t) { return 0xCC; };
  ASSERT_TRUE(ext->OpenDevice());
  EXPECT_TRUE(ext->Upload()) << host.reporter->Last().toStdString();
}

// The refusal goes to the host that is already attached. The second host sees no message and keeps
// a count of 0, which proves that nothing was taken from it.
TEST_F(UploadExtTest, ASecondHostIsRefusedAndTheFirstKeepsItsReporter) {
  Prepare(FullImage());
  FakeUploadHost second;
  second.parent = &window;
  EXPECT_FALSE(ext->Attach(&second));
  EXPECT_EQ(host.reporter->Last(), QStringLiteral("无效访问。"));
  EXPECT_TRUE(second.reporter->messages.empty());
  EXPECT_EQ(second.refs, 0);
  EXPECT_TRUE(ext->Attach(&host));  // the attached host again
  // A null host is answered with 0 and without a message.
  EXPECT_FALSE(ext->Attach(nullptr));
  module.Plug(false);
  EXPECT_FALSE(ext->Upload());
  // Two messages in all: the refused second host and the failed upload. Attaching the same host
  // again and passing null added none.
  EXPECT_EQ(host.reporter->messages.size(), 2u);
}

TEST_F(UploadExtTest, OpeningTheDeviceFails) {
  ASSERT_TRUE(ext->Attach(&host));
  // The host is attached but no image is set, so the device is not even tried.
  EXPECT_FALSE(ext->OpenDevice());
  EXPECT_EQ(host.reporter->Last(), QStringLiteral("未准备好。"));
  EXPECT_FALSE(ext->SetImage(nullptr));
  EXPECT_EQ(host.reporter->Last(), QStringLiteral("参数无效。"));
  const QString path = dir.filePath(QStringLiteral("p.vrkbin"));
  ASSERT_TRUE(MakeImage(path, FullImage()));
  image = OpenImage(path);
  ASSERT_TRUE(ext->SetImage(image.get()));
  // With host and image in place the next obstacle is the missing device. The library itself
  // opens, so the message is the one about the device.
  module.Plug(false);
  EXPECT_FALSE(ext->OpenDevice());
  EXPECT_EQ(host.reporter->Last(), QStringLiteral("未检测到USB设备，请确保驱动已经安装并且正确连接设备。\n") +
                                       DescribeHResult(MakeHResult(0x8007006E)));
  module.Plug(true);
  module.initResult = -1;
  FakeUploadHost host2;
  // A new extension with its own host meets the failing library. `other` is declared after host2
  // and so releases it before host2 is destroyed.
  host2.parent = &window;
  CVelObjPtr<IProjUploadExt> other;
  ASSERT_EQ(CreateUploadExtObject(&other), S_OK);
  ASSERT_TRUE(other->Attach(&host2));
  ASSERT_TRUE(other->SetImage(image.get()));
  EXPECT_FALSE(other->OpenDevice());
  EXPECT_EQ(host2.reporter->Last(), QStringLiteral("初始化USB组件失败。\n") + DescribeHResult(MakeHResult(0x8007045D)));
  EXPECT_EQ(host2.reporter->messages.back().style, 0x1010u);
}

TEST_F(UploadExtTest, WithoutAProgressSinkTheUploadShowsNothing) {
  // Attach succeeds without a sink and the upload still sends all six resources; neither a
  // percentage nor a status text reaches the host.
  host.withSink = false;
  StaleDigests();
  Prepare(FullImage());
  EXPECT_TRUE(ext->Upload());
  EXPECT_TRUE(host.percents.empty());
  EXPECT_TRUE(host.statuses.empty());
  EXPECT_EQ(module.writes.size(), 6u);
}

TEST_F(UploadExtTest, AttachNeedsAWindowAndAnOwner) {
  host.parent = nullptr;
  EXPECT_FALSE(ext->Attach(&host));
  EXPECT_EQ(host.reporter->Last(), QStringLiteral("初始化界面失败。"));
  host.parent = &window;
  host.withOwner = false;
  ext.Reset();
  ASSERT_EQ(CreateUploadExtObject(&ext), S_OK);
  EXPECT_FALSE(ext->Attach(&host));
  // The host gets the window only after it has handed over its owner object, so neither failed
  // Attach passed one on.
  EXPECT_TRUE(host.children.empty());
  EXPECT_EQ(CreateUploadExtObject(nullptr), E_INVALIDARG);
}

// The window shows the image; releasing the extension takes it back from the host.
TEST_F(UploadExtTest, TheInformationWindowShowsTheImage) {
  // POSIX offsets count westwards, so "CST-8" means UTC+8. The setting holds for the whole process
  // and must be made before the time is converted.
  qputenv("TZ", "CST-8");  // eight hours east of UTC
  tzset();
  const QString path = dir.filePath(QStringLiteral("p.vrkbin"));
  ASSERT_TRUE(MakeImage(path, FullImage()));
  // Rewrite the build time in the header and the digest that covers it.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  // The fields are year, month, day of week, day, hour, minute, second and milliseconds: Thursday,
  // 5 March 2026, 01:07:03 UTC.
  const SYSTEMTIME built{2026, 3, 4, 5, 1, 7, 3, 0};
  // The build time lies at offset 32. It must be replaced before the hash is taken, since the hash
  // covers it.
  bytes.replace(32, sizeof built, Bytes(built));
  QCryptographicHash md5(QCryptographicHash::Md5);
  // The digest occupies bytes 8 to 23 and is left out of its own calculation: bytes 0 to 7 are
  // hashed, then everything from 24 on.
  md5.addData(bytes.left(8));
  md5.addData(bytes.mid(24));
  bytes.replace(8, 16, md5.result());
  ASSERT_TRUE(f.seek(0) && f.write(bytes) == bytes.size());
  f.close();
  image = OpenImage(path);

  window.resize(460, 140);
  // Attach creates the window, so it has to come before SetImage, which writes the image's data
  // into it.
  ASSERT_TRUE(ext->Attach(&host));
  ASSERT_EQ(host.children.size(), 1u);
  QWidget* child = host.children[0];
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->parentWidget(), &window);
  ASSERT_TRUE(ext->SetImage(image.get()));
  auto* edit = child->findChild<QPlainTextEdit*>(QStringLiteral("3000"));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isReadOnly());
  // 01:07:03 UTC appears as 09:07:03, and the "\r\n" of the message has become one line break
  // each.
  EXPECT_EQ(edit->toPlainText(), QStringLiteral("设备：VRK070T\n名称：demo\n时间：2026/3/5 09:07:03\n"));
  child->resize(window.size());
  EXPECT_TRUE(WriteGrab(window, QStringLiteral("uploader_info")));

  // A QPointer turns null when its object is deleted. It shows that the extension deletes the
  // window itself, although the parent is still alive.
  QPointer<QWidget> watch(child);
  ext.Reset();
  EXPECT_EQ(host.children.back(), nullptr);
  EXPECT_TRUE(watch.isNull());
}

// The percentage never passes 100 and is 100 with nothing to send.
TEST(UploadProgress, ClampsAndNeverDividesByZero) {
  struct Sink final : CObjStaticImpl<IProjUploadProgress> {
    void SetStatusText(int, const QString&) override {}
    void SetPercent(int p) override { last = p; }
    // Starts at -1, a value no case expects, so a missing SetPercent call cannot pass for a
    // result.
    int last = -1;
  } sink;
  struct Case {
    uint64_t done, total;
    UINT add;
    int percent;
  };
  // With a total of 0 the answer is 100 without a division. 90 + 2048 is capped at 100.
  // 4,000,002,048 of 5,000,000,000 gives 80, which needs 64-bit arithmetic. 1 of 3 gives 33, cut
  // and not rounded.
  const Case cases[] = {{0, 0, 0, 100},
                        {0, 100, 50, 50},
                        {90, 100, 2048, 100},
                        {4'000'000'000ull, 5'000'000'000ull, 2048, 80},
                        {0, 3, 1, 33}};
  CUsb usb;
  for (const Case& c : cases) {
    UploadProgress p{c.done, c.total, &sink};
    // The link keeps the address of `p`, which lasts for one round, so each round sets it anew and
    // the pointer is cleared after the loop.
    usb.SetProgress(&p);
    EXPECT_EQ(usb.UpdateProgress(c.add), 1);
    EXPECT_EQ(sink.last, c.percent) << c.done << "/" << c.total;
    EXPECT_LE(p.done, p.total);
  }
  usb.SetProgress(nullptr);
  // With no record set the call still answers 1 and touches nothing.
  EXPECT_EQ(usb.UpdateProgress(10), 1);
}

}  // namespace
