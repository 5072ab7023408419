/*
 * Drives the USB link against a scripted module held in memory and checks packets, replies, text
 * reads, error codes, device opening and the streaming of a stored resource. FakeUsbModule
 * supplies the answers through its settings and its `in` queue and keeps what was written in
 * `out`; RecordingLink puts CProjUsb2 on top of it and notes each progress call. The library has
 * to be opened before the device, and the device before a transfer. Two tests create the link
 * without a transport: one gets the fake through the factory, the other starts the real libusb and
 * is skipped where that fails.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <random>
#include <vector>

#include "fakeusb.h"
#include "modelcore/device/usb.h"
#include "modelcore/format/binfile.h"
#include "platform/hresult_text.h"
#include "qstringprint.h"

namespace {

// A link over the fake module that records the progress calls and can stop a transfer. It receives
// the module as a plain pointer, so the module has to outlive it.
class RecordingLink : public CProjUsb2 {
 public:
  explicit RecordingLink(FakeUsbModule* m) : CProjUsb2(std::make_unique<FakeUsbTransport>(m)) {}
  int UpdateProgress(UINT bytes) override {
    progress.push_back(bytes);
    // A result of 0 stops the transfer. With stopAfter at 1 the first call already finds 1 < 1
    // false and stops; a negative value never stops.
    return stopAfter < 0 || static_cast<int>(progress.size()) < stopAfter;
  }
  std::vector<UINT> progress;
  int stopAfter = -1;
};

// Puts the sent data together again from the data packets. A packet has 2052 bytes: a payload
// length of two bytes, low byte first, two zero bytes, and 2048 bytes of payload padded with
// zeros.
std::vector<uint8_t> Payloads(const FakeUsbModule& m) {
  std::vector<uint8_t> all;
  for (const auto& p : m.out) {
    // Other writes, such as the four-byte read request, are not data packets and are passed over.
    if (p.size() != 2052) continue;
    const size_t n = p[0] | (p[1] << 8);
    EXPECT_LE(n, 2048u);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 0);
    all.insert(all.end(), p.begin() + 4, p.begin() + 4 + n);
    EXPECT_TRUE(std::all_of(p.begin() + 4 + n, p.end(), [](uint8_t b) { return b == 0; }));
  }
  return all;
}

class UsbLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(link.OpenLib(), S_OK);
    ASSERT_EQ(link.OpenDevice(), S_OK);
  }
  // Must be declared before the link, which keeps a pointer to it: members are built in this order
  // and destroyed in reverse.
  FakeUsbModule module;
  RecordingLink link{&module};
};

TEST_F(UsbLinkTest, PacketsForEverySize) {
  struct Case {
    UINT size;
    std::vector<UINT> lengths;
  };
  // A size that is an exact multiple of 2048 gets an extra empty packet to mark the end, and so
  // does size 0. For 300000 the lengths are not listed, so only their number and the last one are
  // checked: 300000 / 2048 + 1 = 147 packets, the last with 992 bytes.
  const Case cases[] = {
      {0, {0}}, {1, {1}}, {100, {100}}, {2048, {2048, 0}}, {2049, {2048, 1}}, {4096, {2048, 2048, 0}}, {300000, {}}};
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    module.out.clear();
    link.progress.clear();
    std::vector<uint8_t> data(c.size);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    int reply = -1;
    ASSERT_EQ(link.VRKWritePackets(data.data(), c.size, &reply), S_OK) << c.size;
    EXPECT_EQ(reply, 0xCC);
    std::vector<UINT> lengths;
    for (const auto& p : module.out) lengths.push_back(p[0] | (p[1] << 8));
    if (!c.lengths.empty()) {
      EXPECT_EQ(lengths, c.lengths) << c.size;
    }
    EXPECT_EQ(lengths.size(), c.size / 2048 + 1);
    EXPECT_LT(lengths.back(), 2048u);  // every transfer ends with a short packet
    // Progress is reported once per packet with its payload length, including the 0 of an empty
    // closing packet.
    EXPECT_EQ(link.progress, lengths);
    const std::vector<uint8_t> sent = Payloads(module);
    EXPECT_EQ(QCryptographicHash::hash(QByteArrayView(sent.data(), sent.size()), QCryptographicHash::Md5),
              QCryptographicHash::hash(QByteArrayView(data.data(), data.size()), QCryptographicHash::Md5));
  }
}

// 4096 bytes would take three packets. Stopping after the first sends nothing more, not even the
// short packet that normally ends a transfer.
TEST_F(UsbLinkTest, ProgressThatStopsEndsWithAbort) {
  link.stopAfter = 1;
  std::vector<uint8_t> data(4096, 1);
  int reply = 0;
  EXPECT_EQ(link.VRKWritePackets(data.data(), 4096, &reply), E_ABORT);
  EXPECT_EQ(module.out.size(), 1u);
}

TEST_F(UsbLinkTest, RefusedPacketReturnsAtOnceWithTheReply) {
  // Accepts the first packet and refuses the second.
  module.packetReply = [](size_t i) { return i == 1 ? 0x05 : 0xCC; };
  std::vector<uint8_t> data(3 * 2048 + 10, 2);
  int reply = 0;
  // A refusal by the module is not a transfer error: the result is S_OK and only the reply tells.
  // Callers have to look at both.
  EXPECT_EQ(link.VRKWritePackets(data.data(), static_cast<UINT>(data.size()), &reply), S_OK);
  EXPECT_EQ(reply, 0x05);
  EXPECT_EQ(module.out.size(), 2u);  // no final packet after the refusal
  // The refused packet is not reported as progress, so only the first one counts.
  EXPECT_EQ(link.progress, std::vector<UINT>{2048});
}

TEST_F(UsbLinkTest, TransferErrorsAndShortWrites) {
  std::vector<uint8_t> data(5000, 3);
  int reply = 0;
  // The second write fails with a time-out, and the link passes that code on unchanged. A write
  // that merely moves too few bytes gives E_FAIL instead, as the second half shows.
  module.failOutAt = 1;
  EXPECT_EQ(link.VRKWritePackets(data.data(), 5000, &reply), static_cast<HRESULT>(0x800705B4));
  module.out.clear();
  module.failOutAt = -1;
  module.shortOutAt = 0;
  EXPECT_EQ(link.VRKWritePackets(data.data(), 5000, &reply), E_FAIL);
}

TEST_F(UsbLinkTest, AbortStopsEveryTransferUntilReopened) {
  link.Abort(TRUE);
  // Starts away from 0 to show that an aborted command still resets the reply.
  int reply = 7;
  uint8_t cmd[2] = {1, 2};
  EXPECT_EQ(link.VRKWriteCmd(cmd, 2, &reply), E_ABORT);
  EXPECT_EQ(reply, 0);
  EXPECT_EQ(link.VRKWritePackets(cmd, 2, &reply), E_ABORT);
  EXPECT_TRUE(module.out.empty());
  // The device is still open at this point, so reopening needs no CloseDevice first.
  EXPECT_EQ(link.OpenDevice(), S_OK);  // clears the flag
  EXPECT_FALSE(link.IsAborted());
  // A command reads its reply from this queue, so the answer has to be waiting before the call.
  module.in.push_back({0xCC});
  EXPECT_EQ(link.VRKWriteCmd(cmd, 2, &reply), S_OK);
  EXPECT_EQ(reply, 0xCC);
}

TEST_F(UsbLinkTest, ReadsBinaryAndTexts) {
  module.in.push_back({1, 2, 3, 4});
  uint8_t bin[4] = {};
  EXPECT_EQ(link.VRKReadBinary(0x0102, bin, 4), S_OK);
  // The request has four bytes, low byte first in both halves: the number of bytes wanted, 4, and
  // then the code 0x0102 as 02 01.
  EXPECT_EQ(module.out.back(), (std::vector<uint8_t>{4, 0, 0x02, 0x01}));
  EXPECT_EQ(bin[3], 4);

  // A text arrives in one packet with padding after its terminator.
  std::vector<uint8_t> text = {'V', '3', '.', '1', 0};
  text.resize(64, 0xEE);
  module.in.push_back(text);
  char a[16];
  EXPECT_EQ(link.VRKReadStringA(7, a, sizeof a), S_OK);
  EXPECT_STREQ(a, "V3.1");

  // 36 characters take at most 35 bytes of text.
  std::vector<uint8_t> longText(40, 'x');
  longText.push_back(0);
  module.in.push_back(longText);
  // The size counts characters with the terminator, so 35 of the 40 sent remain.
  char16_t w[36];
  EXPECT_EQ(link.VRKReadStringW(8, w, 36), S_OK);
  EXPECT_EQ(QString::fromUtf16(w).size(), 35);

  // GBK text becomes UTF-16.
  module.in.push_back({0xD6, 0xD0, 0xCE, 0xC4, 0});
  EXPECT_EQ(link.VRKReadStringW(9, w, 36), S_OK);
  EXPECT_EQ(QString::fromUtf16(w), QStringLiteral("中文"));

  EXPECT_EQ(link.VRKReadStringA(7, nullptr, 4), E_INVALIDARG);
  // Room for the terminator alone is refused, but the buffer still ends up as a valid empty
  // string.
  char one[1];
  EXPECT_EQ(link.ReadString(one, 1), E_FAIL);
  EXPECT_EQ(one[0], '\0');
}

TEST_F(UsbLinkTest, ShortReadsAndTimeOuts) {
  module.in.push_back({1, 2});
  uint8_t buf[4];
  // Without a place for the count, fewer bytes than asked for is a failure. The same short read
  // below succeeds because the caller passes one and can see that only 2 of 4 arrived.
  EXPECT_EQ(link.ReadData(buf, 4), E_FAIL);
  module.in.push_back({1, 2});
  UINT done = 0;
  EXPECT_EQ(link.ReadData(buf, 4, &done), S_OK);
  EXPECT_EQ(done, 2u);
  int reply = 5;
  // Both queued packets were used up by the reads above. The reply is reset to 0 although the read
  // fails.
  EXPECT_EQ(link.VRKReadReply(&reply), static_cast<HRESULT>(0x800705B4));  // nothing queued
  EXPECT_EQ(reply, 0);
}

// Walks one link through the results of opening, in the order in which it can fail: no library, no
// device, no access, interface busy.
TEST(UsbLink, OpenDeviceResults) {
  FakeUsbModule m;
  RecordingLink link(&m);
  EXPECT_EQ(link.OpenDevice(), E_FAIL);  // no context
  ASSERT_EQ(link.OpenLib(), S_OK);
  m.present = false;
  EXPECT_EQ(link.OpenDevice(), static_cast<HRESULT>(0x8007006E));
  m.present = true;
  m.openResult = -3;
  EXPECT_EQ(link.OpenDevice(), E_ACCESSDENIED);
  m.openResult = 0;
  m.claimResult = -6;
  // A failed claim leaves the device open. The next OpenDevice then succeeds without trying the
  // claim again, so CloseDevice has to come first to get a new one, which is why the count reaches
  // 2 only after it.
  EXPECT_EQ(link.OpenDevice(), static_cast<HRESULT>(0x800700AA));
  EXPECT_TRUE(link.IsDeviceOk());
  EXPECT_EQ(link.OpenDevice(), S_OK);  // still open: no second claim
  EXPECT_EQ(m.claims, 1);
  link.CloseDevice();
  m.claimResult = 0;
  EXPECT_EQ(link.OpenDevice(), S_OK);
  EXPECT_EQ(m.claims, 2);
  uint8_t b = 0;
  link.CloseDevice();
  EXPECT_EQ(link.ReadData(&b, 1), E_FAIL);  // no device
}

// Every result the link can give has words, so that a pulled cable reads
// differently from a busy device.
TEST(UsbLink, ErrorTable) {
  struct Row {
    int rc;
    uint32_t hr;
    const char* words;
  };
  const Row rows[] = {{0, 0, "操作成功完成。"},
                      {-1, 0x8007045D, "由于 I/O 设备错误，无法运行此项请求。"},
                      {-2, 0x80070057, "参数错误。"},
                      {-3, 0x80070005, "拒绝访问。"},
                      {-4, 0x8007048F, "设备未连接。"},
                      {-5, 0x80070490, "找不到元素。"},
                      {-6, 0x800700AA, "请求的资源在使用中。"},
                      {-7, 0x800705B4, "操作超时。"},
                      {-8, 0x80004005, "未指定的错误。"},
                      {-9, 0x800700E6, "管道状态无效。"},
                      {-10, 0x80004005, "未指定的错误。"},
                      {-11, 0x8007000E, "内存资源不足，无法完成此操作。"},
                      {-12, 0x80004001, "未实现。"},
                      {-99, 0x80004005, "未指定的错误。"}};
  for (const Row& r : rows) {
    // The table holds the results as unsigned numbers because values from 0x80000000 up do not fit
    // a signed 32-bit literal; the cast brings them back to HRESULT.
    EXPECT_EQ(CProjUsb::USBE2HRES(r.rc), static_cast<HRESULT>(r.hr)) << r.rc;
    EXPECT_EQ(DescribeHResult(CProjUsb::USBE2HRES(r.rc)), QString::fromUtf8(r.words)) << r.rc;
  }
  // The link's own results beside the library's.
  const std::pair<uint32_t, const char*> own[] = {
      {0x8007006E, "系统无法打开此设备或文件。"},
      {0x80004004, "操作已中止。"},
      {0x80070459, "在多字节的目标代码页中，没有此 Unicode 字符可以映射到的字符。"},
      {0x8007007A, "传递给系统调用的数据区域太小。"}};
  // These results do not come from the code mapping above, so their words are checked directly.
  for (auto [hr, words] : own) EXPECT_EQ(DescribeHResult(static_cast<HRESULT>(hr)), QString::fromUtf8(words)) << hr;
}

TEST(UsbLink, TimeoutsIgnoreNegativeValues) {
  FakeUsbModule m;
  RecordingLink link(&m);
  // The link passes over the negative value and keeps its default of 5000, while the plain wrapper
  // below reports it as an invalid argument.
  link.SetReadTimeout(-1);
  link.SetWriteTimeout(100);
  EXPECT_EQ(link.GetReadTimeout(), 5000);
  EXPECT_EQ(link.GetWriteTimeout(), 100);
  CProjUsb plain(std::make_shared<FakeUsbTransport>(&m));
  EXPECT_EQ(plain.SetReadTimeout(-1), E_INVALIDARG);
}

TEST(UsbLink, PlainWrapperAddsTheInDirection) {
  FakeUsbModule m;
  CProjUsb plain(std::make_shared<FakeUsbTransport>(&m));
  EXPECT_EQ(plain.OpenDevice(0x0ADC, 0x0021), E_FAIL);
  ASSERT_EQ(plain.OpenLib(), S_OK);
  // The library is open now, but no device has this vendor number, so the result differs from the
  // E_FAIL before OpenLib.
  EXPECT_EQ(plain.OpenDevice(0x1234, 0x0021), static_cast<HRESULT>(0x8007006E));
  ASSERT_EQ(plain.OpenDevice(0x0ADC, 0x0021), S_OK);
  EXPECT_EQ(plain.ClaimInterface(0), S_OK);
  m.in.push_back({9});
  uint8_t b = 0;
  UINT done = 0;
  EXPECT_EQ(plain.BulkRead(2, &b, 1, &done), S_OK);  // endpoint 2 becomes 0x82
  EXPECT_EQ(b, 9);
  CProjUsb copy = plain;  // copies share the connection
  EXPECT_TRUE(copy.IsDeviceOk());
}

// Links made without a transport take the factory's, also inside plug-ins.
TEST(UsbLink, TheFactoryStandsInForLibUsb) {
  FakeUsbModule m;
  m.version = "V1.2";
  {
    // The fake factory applies only while this object lives, so the link has to be created inside
    // the block.
    const FakeUsbScope scope(m);
    CProjUsb2 link;
    ASSERT_EQ(link.OpenLib(), S_OK);
    ASSERT_EQ(link.OpenDevice(), S_OK);
    char16_t text[16];
    // Nothing is queued in `in`: the fake answers this request from its version text and records
    // the request code, which is checked after the block.
    EXPECT_EQ(link.VRKReadStringW(0xF015, text, 16), S_OK);
    EXPECT_EQ(QString::fromUtf16(text), QStringLiteral("V1.2"));
  }
  EXPECT_EQ(m.requests, std::vector<int>{0xF015});
  // The library itself now fails to start. Code -99 maps to E_FAIL, and the link must not count
  // its library as open.
  m.initResult = -99;
  const FakeUsbScope scope(m);
  CProjUsb2 link;
  EXPECT_EQ(link.OpenLib(), E_FAIL);
  EXPECT_FALSE(link.IsLibOk());
}

// The real library with no module attached.
TEST(UsbLink, RealLibUsbWithoutModule) {
  CProjUsb2 link;
  const HRESULT hr = link.OpenLib();
  // Skipped rather than failed, since whether libusb starts depends on the machine and not on the
  // link.
  if (FAILED(hr)) GTEST_SKIP() << "libusb cannot start here";
  EXPECT_EQ(link.OpenDevice(), static_cast<HRESULT>(0x8007006E));
  EXPECT_FALSE(link.IsDeviceOk());
  link.CloseLib();
  EXPECT_FALSE(link.IsLibOk());
}

}  // namespace

namespace {

// A resource of a real compiled image streams as packets whose payloads add up to it.
TEST(UsbLink, StreamsOneResourceOfACompiledImage) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.vrkbin"));
  std::vector<uint8_t> data(5000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  {
    // The block releases the creator before the loader opens the saved file.
    CVelObjPtr<IProjBinFileCreator> creator;
    ASSERT_EQ(CreateBinFileCreatorObject(&creator), S_OK);
    ASSERT_EQ(creator->AddResource(data.data(), static_cast<UINT>(data.size()), 3), S_OK);
    ASSERT_EQ(creator->Save(path), S_OK);
  }
  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  ASSERT_EQ(loader->Open(path), S_OK);
  CVelObjPtr<IProjBinFileRes> res;
  ASSERT_EQ(loader->OpenResource(3, &res), S_OK);
  std::vector<uint8_t> skip(10);
  UINT done = 0;
  // Moves the read position on by 10 bytes. If the link did not go back to the start, the payload
  // would lack them and differ from the data.
  ASSERT_EQ(res->Read(skip.data(), 10, &done), S_OK);  // the link rewinds first

  FakeUsbModule module;
  RecordingLink link(&module);
  ASSERT_EQ(link.OpenLib(), S_OK);
  ASSERT_EQ(link.OpenDevice(), S_OK);
  int reply = 0;
  ASSERT_EQ(link.VRKWritePackets(res.get(), &reply), S_OK);
  EXPECT_EQ(Payloads(module), data);
  // 5000 bytes are two full packets and 5000 - 4096 = 904 more. The last one is short already, so
  // no empty packet follows.
  EXPECT_EQ(link.progress, (std::vector<UINT>{2048, 2048, 904}));
}

}  // namespace
