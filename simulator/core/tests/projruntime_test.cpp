// Loading compiled images into the simulator: the device model, the graph
// plug-in, fonts, images, main data and registers, rotation and link settings,
// the start page, the events, and every failure with its message.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "imagefile.h"
#include "platform/hresult_text.h"
#include "simcore/appdata.h"
#include "simcore/simevents.h"
#include "simcore/simstrings.h"
#include "simtest.h"

namespace {

// Each test writes a compiled image to a temporary folder, passes its path to the runtime and then
// reads the outcome from outside: the runtime's getters, register 0, the link settings, the shown
// pages, the events and the message texts. The fixture owns the recorders for these outcomes. They
// go on growing over several loads within one test, so a test either clears them or counts on the
// earlier entries. Expected messages are built from the simulator's own string table, so the tests
// follow its wording.
QString Message(UINT id, HRESULT hr) {
  CStringTableScope scope(&SimStringTable());
  CVelStrFormat f;
  return f.FormatIR(id, hr);
}

QString MessageWith(UINT id, const QString& argument) {
  CStringTableScope scope(&SimStringTable());
  CVelStrFormat f;
  return f.FormatIV(id, argument);
}

// The page runtime as the current-page register sees it: every id below 100
// is a normal page; shown pages are kept.
class TestPages : public IRegPages {
 public:
  // The pointer is only a token, the address of byte `id` in m_pages, so id 5 gives m_pages + 5.
  // No CPageObj lives there, and nothing may dereference it.
  CPageObj* FindPage(int id) override {
    return id >= 0 && id < 100 ? reinterpret_cast<CPageObj*>(&m_pages[id]) : nullptr;
  }
  bool IsNormalPage(CPageObj*) override { return true; }
  // Turns FindPage's token back into the id by its distance from the array start: m_pages + 3
  // gives 3. This holds only for pointers that FindPage handed out.
  void ShowPage(CPageObj* page) override { shown.push_back(static_cast<int>(reinterpret_cast<char*>(page) - m_pages)); }
  int FocusedControlId(CPageObj*) override { return -1; }
  bool FocusControl(CPageObj*, int) override { return false; }
  void PassKey(CPageObj*, int) override {}
  std::vector<int> shown;

 private:
  // Just the addresses matter; the size has to match the bound in FindPage.
  char m_pages[100] = {};
};

class ProjRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestCoreApp();
    ASSERT_TRUE(m_dir.isValid());
    m_app = CAppData::Create(QStringLiteral(PROJ_BIN_DIR));
    ASSERT_TRUE(m_app);
    m_app->RegEnv().pages = &m_pages;
    m_app->Log().SetWindow(&m_log);
    // The last argument of Register is the number of entries here, so the two change together.
    static const UINT kEvents[] = {EVT_IMAGE_LOADED, EVT_IMAGE_UNLOADED};
    m_app->Events().Register(this, &ProjRuntimeTest::OnEvent, kEvents, 2);
  }
  // gtest calls this even when an ASSERT in SetUp failed, and m_app may then be null.
  void TearDown() override {
    if (m_app) m_app->Events().Unregister(this);
  }
  // `user` is the fixture pointer given to Register. Ids are kept in order of arrival, so
  // comparing the whole vector also catches an event that came twice.
  static long OnEvent(void* user, UINT event, ULONG_PTR, ULONG_PTR) {
    static_cast<ProjRuntimeTest*>(user)->m_events.push_back(static_cast<int>(event));
    return 0;
  }

  // An image with main data, one font and one image.
  TestImageFile Image(const TestMainData& main = {}) {
    TestImageFile file;
    file.resources[PRJ_RES_MAIN] = main.Build();
    PRJ_FONT font{0, 1, 1252, 0, 8, 0, 16, 0, 1, 0, 16, kPrjNone32, 0};
    file.resources[PRJ_RES_FONT_TABLE] = TableSection(std::vector<PRJ_FONT>{font});
    file.resources[PRJ_RES_FONT_DATA] = Bytes(16, 0xFF);
    file.resources[PRJ_RES_IMAGE_TABLE] = TableSection(std::vector<PRJ_IMAGE>{{1, 1 << 4, 2, 3, 12, 0}});
    // Six 16-bit pixels with the values 1 to 6, low byte first, making the 12 bytes that the table
    // entry states. As all values differ, the rotation test can tell where each pixel went.
    file.resources[PRJ_RES_IMAGE_DATA] = Bytes{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};
    return file;
  }
  // A second call with the default name overwrites the first file, so tests that need several
  // images pass names. A failed write fails the test but still returns the empty path.
  QString Save(const TestImageFile& file, const QString& name = QStringLiteral("a.vrkbin")) {
    const QString path = file.Save(m_dir.filePath(name));
    EXPECT_FALSE(path.isEmpty());
    return path;
  }

  // Looked up through m_app at each call, so it stays right in a test that replaces the
  // application object.
  CProjRuntime& Runtime() { return m_app->Runtime(); }

  QTemporaryDir m_dir;
  MessageLog m_messages;
  TestPages m_pages;
  TestLogWindow m_log;
  // Declared after m_pages and m_log, to which it is given pointers, so it is destroyed before
  // them. m_events goes earlier still, which is why TearDown ends the event registration first.
  std::unique_ptr<CAppData> m_app;
  std::vector<int> m_events;
};

TEST_F(ProjRuntimeTest, LoadsAnImage) {
  TestMainData main;
  main.init.CmdCRC = 1;
  main.init.CmdACK = 1;
  main.init.CmdHdr[0] = 0x12;
  main.init.CmdHdr[1] = 0x34;
  main.init.CmdVarLE = 1;
  main.init.CurveBuf[0] = 100;
  main.init.CurveBuf[1] = 3000;  // beyond a channel: ignored
  main.pageIds = {3, 9};
  const QString path = Save(Image(main));
  QString title;
  Runtime().SetTitleSink([&](const QString& t) { title = t; });
  Runtime().Load(path);

  ASSERT_TRUE(Runtime().IsLoaded());
  EXPECT_TRUE(m_messages.texts.empty());
  EXPECT_EQ(Runtime().GetPath(), QFileInfo(path).canonicalFilePath());
  EXPECT_EQ(Runtime().GetTitle(), QStringLiteral("测试工程"));
  EXPECT_EQ(title, QStringLiteral("测试工程"));
  EXPECT_EQ(Runtime().GetDevice()->GetID(), QStringLiteral("VRK070T"));
  EXPECT_EQ(Runtime().GetScreenSize(), (SIZE{800, 480}));
  EXPECT_EQ(Runtime().GetPixelFormat(), kPixelFormat16bppRGB565);
  EXPECT_EQ(Runtime().GetRotation(), 0);
  EXPECT_NE(Runtime().GetGraphLib(), nullptr);
  EXPECT_EQ(Runtime().GetFonts().GetCount(), 1);
  EXPECT_EQ(Runtime().GetImages().GetImages().GetCount(), 1);
  ASSERT_NE(Runtime().GetInitParam(), nullptr);
  EXPECT_EQ(Runtime().GetRegisters().GetCount(), 2);
  int value = 0;
  EXPECT_EQ(RegGetInt(0, &value), REG_OK);
  EXPECT_EQ(value, 7);

  CCommMgr& comm = m_app->Comm();
  EXPECT_TRUE(comm.IsCrcOn());
  EXPECT_TRUE(comm.IsAckOn());
  EXPECT_EQ(comm.GetH1(), 0x12);
  EXPECT_EQ(comm.GetH2(), 0x34);
  EXPECT_TRUE(comm.GetComm().IsLittleEndian());
  // Three cases: channel 0 takes the 100 asked for, channel 1 was asked for 3000 and stands at its
  // maximum, and channel 7, which the test does not set, has 1024.
  EXPECT_EQ(comm.GetChannel(0)->GetCapacity(), 100);
  EXPECT_EQ(comm.GetChannel(1)->GetCapacity(), CCurveChannel::kMaxCapacity);
  EXPECT_EQ(comm.GetChannel(7)->GetCapacity(), 1024);

  EXPECT_EQ(m_events, std::vector<int>{EVT_IMAGE_LOADED});
  EXPECT_EQ(m_pages.shown, std::vector<int>{3}) << "the start page through 0xFF02";
  EXPECT_EQ(RegGetInt(0xFF02, &value), REG_OK);
  EXPECT_EQ(value, 3);

  Runtime().Unload();
  EXPECT_FALSE(Runtime().IsLoaded());
  EXPECT_TRUE(Runtime().GetPath().isEmpty());
  EXPECT_EQ(Runtime().GetScreenSize(), (SIZE{0, 0}));
  // With no image loaded the answer is REG_NOT_APPLY; a loaded image that lacks registers answers
  // REG_NO_REGISTER instead, as the test of bad main data shows.
  EXPECT_EQ(RegGetInt(0, &value), REG_NOT_APPLY);
  EXPECT_EQ(m_events, (std::vector<int>{EVT_IMAGE_LOADED, EVT_IMAGE_UNLOADED}));
}

// Quarter turns swap width and height, so 800 x 480 becomes 480 x 800, while a half turn keeps
// them. Code 9 lies outside 0 to 3 and counts as no rotation.
TEST_F(ProjRuntimeTest, RotationTurnsTheScreen) {
  const struct {
    uint8_t code;
    int degrees;
    SIZE screen;
  } cases[] = {{0, 0, {800, 480}}, {1, 90, {480, 800}}, {2, 180, {800, 480}}, {3, 270, {480, 800}}, {9, 0, {800, 480}}};
  for (const auto& c : cases) {
    TestMainData main;
    main.init.Rotation = c.code;
    // Each case needs its own file name, because a path that is already loaded is not loaded
    // again.
    Runtime().Load(Save(Image(main), QStringLiteral("r%1.vrkbin").arg(c.code)));
    ASSERT_TRUE(Runtime().IsLoaded());
    // Converted to int so that a failure prints a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(Runtime().GetRotation(), c.degrees) << int{c.code};
    EXPECT_EQ(Runtime().GetScreenSize(), c.screen) << int{c.code};
    EXPECT_EQ(Runtime().GetImages().GetRotation(), c.degrees);
  }
  // The stored 3 x 2 pixels of the 90-degree image were turned back once.
  TestMainData turned;
  turned.init.Rotation = 1;
  Runtime().Load(Save(Image(turned), QStringLiteral("turned.vrkbin")));
  const BYTE* frame = Runtime().GetImages().GetImages().Find(1)->GetFrame(0);
  // The stored rows 1 2 3 / 4 5 6 are turned counter-clockwise into 3 6 / 2 5 / 1 4, which is 2
  // wide and 3 high as the image table says. A second turn, or none, would give another order.
  EXPECT_EQ(Bytes(frame, frame + 12), (Bytes{3, 0, 6, 0, 2, 0, 5, 0, 1, 0, 4, 0}));
}

// startPage is an index into pageIds, not a page id: 1 selects page 6. 0xFFFF falls back to the
// first page, and 2, past the two entries, shows no page though the image still loads.
TEST_F(ProjRuntimeTest, StartPage) {
  const struct {
    uint16_t start;
    std::vector<int> shown;
  } cases[] = {{0xFFFF, {5}}, {1, {6}}, {2, {}}};
  int n = 0;
  for (const auto& c : cases) {
    m_pages.shown.clear();
    TestMainData main;
    main.pageIds = {5, 6};
    main.startPage = c.start;
    Runtime().Load(Save(Image(main), QStringLiteral("s%1.vrkbin").arg(n++)));
    ASSERT_TRUE(Runtime().IsLoaded());
    EXPECT_EQ(m_pages.shown, c.shown) << c.start;
  }
}

TEST_F(ProjRuntimeTest, TheSameImageIsLoadedOnce) {
  const QString path = Save(Image());
  Runtime().Load(path);
  Runtime().Load(path);
  // The link and the "./" spelling both resolve to the canonical path of the running image, so
  // neither causes a reload. The empty path is ignored without a message.
  ASSERT_TRUE(QFile::link(path, m_dir.filePath(QStringLiteral("link.vrkbin"))));
  Runtime().Load(m_dir.filePath(QStringLiteral("link.vrkbin")));
  Runtime().Load(m_dir.filePath(QStringLiteral("./a.vrkbin")));
  Runtime().Load(QString());
  EXPECT_EQ(m_events, std::vector<int>{EVT_IMAGE_LOADED});
  EXPECT_TRUE(m_messages.texts.empty());

  // Names are compared exactly: another case is another (here missing) file.
  Runtime().Load(m_dir.filePath(QStringLiteral("A.vrkbin")));
  ASSERT_EQ(m_messages.texts.size(), 1u);
  EXPECT_TRUE(m_messages.texts[0].startsWith(QStringLiteral("读取工程文件失败。\n")));
  // A file that can't be read does not displace the running image.
  EXPECT_EQ(Runtime().GetPath(), QFileInfo(path).canonicalFilePath());
}

// The digest is checked before the running image is given up, so the path, register 0 and the
// event list stay as they were. An image that fails later, such as one for an absent model, does
// cost the running one.
TEST_F(ProjRuntimeTest, ADamagedFileLeavesTheRunningImage) {
  const QString path = Save(Image());
  Runtime().Load(path);
  const QString damaged = Save(Image(), QStringLiteral("damaged.vrkbin"));
  QFile f(damaged);
  // ReadWrite keeps the contents, so a single byte changes; WriteOnly alone would truncate the
  // file.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(4096);
  f.write("x", 1);  // the digest no longer matches
  f.close();
  Runtime().Load(damaged);
  ASSERT_EQ(m_messages.texts.size(), 1u);
  EXPECT_EQ(m_messages.texts[0], Message(IDS_READ_IMAGE_FAILED, kPrjBinCrcError));
  EXPECT_TRUE(Runtime().IsLoaded());
  EXPECT_EQ(Runtime().GetPath(), QFileInfo(path).canonicalFilePath());
  int value = 0;
  EXPECT_EQ(RegGetInt(0, &value), REG_OK);
  EXPECT_EQ(m_events, std::vector<int>{EVT_IMAGE_LOADED});
}

// Bytes of address space the process holds now.
uint64_t AddressSpace() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  // The first field of statm is the total program size in pages: 50000 pages of 4096 bytes make
  // 204800000 bytes.
  return statm.readAll().split(' ').value(0).toULongLong() * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

// A small image whose one ARGB picture claims 65535 x 16384 pixels (4 GiB) over
// 16 bytes of pixel data, on a screen turned by 180 degrees: it is refused with
// a message before anything is sized from the picture. The load runs in a child
// whose address space may grow by 100 MB only; the child sends back what it was
// told.
TEST_F(ProjRuntimeTest, AnImageClaimingMorePixelsThanItHoldsFailsWithinLittleMemory) {
  TestMainData main;
  main.init.Rotation = 2;
  TestImageFile file = Image(main);
  // The claim is 65535 * 16384 * 4 = 4294901760 bytes, just under 2^32, so it does not wrap to a
  // small number in 32 bits. The size field of 0xFFFFFFFF would cover it; only the 16 bytes really
  // present contradict it.
  file.resources[PRJ_RES_IMAGE_TABLE] =
      TableSection(std::vector<PRJ_IMAGE>{{1, PRJ_IMAGE_ARGB | 1 << 4, 65535, 16384, 0xFFFFFFFF, 0}});
  file.resources[PRJ_RES_IMAGE_DATA] = Bytes(16, 0x7F);
  const QString path = Save(file, QStringLiteral("claims.vrkbin"));
  EXPECT_LT(QFileInfo(path).size(), 8192);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The child works on its own copy of the fixture, so the limit never binds the test process. For
  // the same reason its messages don't reach the parent's m_messages and have to go through the
  // pipe.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    const rlim_t limit = AddressSpace() + 100 * 1024 * 1024;
    const rlimit as{limit, limit};
    // The child leaves by _exit on each path, so it runs neither gtest's reporting nor the
    // fixture's destructors, which would delete the temporary folder the parent still uses. Code 2
    // means the limit could not be set, 3 that the text was not written whole.
    if (::setrlimit(RLIMIT_AS, &as) != 0) ::_exit(2);
    Runtime().Load(path);
    // An image that was accepted puts "loaded" in front, which makes the parent's comparison fail.
    QByteArray told = Runtime().IsLoaded() ? QByteArray("loaded") : QByteArray();
    for (const QString& text : m_messages.texts) told += text.toUtf8() + '|';
    const bool written = ::write(fds[1], told.constData(), static_cast<size_t>(told.size())) == told.size();
    ::_exit(written ? 0 : 3);
  }
  ::close(fds[1]);
  QByteArray told;
  char buffer[512];
  // read returns 0 only when no write end is open any more: the parent closed its own above, and
  // the child's goes with its exit. An interrupted read is tried again; any other error ends the
  // loop.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    told.append(buffer, n);
  }
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal, for instance after an uncaught bad_alloc, fails here because
  // WIFEXITED is false.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(QString::fromUtf8(told), Message(IDS_READ_IMAGE_FAILED, HResultFromWin32(13)) + QLatin1Char('|'));
}

TEST_F(ProjRuntimeTest, AnImageForAnAbsentModelLeavesNothing) {
  Runtime().Load(Save(Image()));
  TestImageFile other = Image();
  other.target = QStringLiteral("NO_SUCH_MODEL");
  Runtime().Load(Save(other, QStringLiteral("other.vrkbin")));
  ASSERT_EQ(m_messages.texts.size(), 1u);
  EXPECT_EQ(m_messages.texts[0], MessageWith(IDS_NO_DEVICE_MODEL, QStringLiteral("NO_SUCH_MODEL")));
  EXPECT_FALSE(Runtime().IsLoaded());
  EXPECT_TRUE(Runtime().GetPath().isEmpty());
  EXPECT_EQ(Runtime().GetFonts().GetCount(), 0);
  int value = 0;
  EXPECT_EQ(RegGetInt(0, &value), REG_NOT_APPLY);
  // The file itself is sound, so the first image has already been unloaded by the time the model
  // turns out to be absent.
  EXPECT_EQ(m_events, (std::vector<int>{EVT_IMAGE_LOADED, EVT_IMAGE_UNLOADED}));
}

TEST_F(ProjRuntimeTest, BadMainDataLeavesAnImageWithoutRegisters) {
  // A header unlike the image's own 0x77, so that a later H1 of 0xA5 proves the image's settings
  // were not applied.
  m_app->Comm().SetHeader(0xA5, 0x5A);
  const struct {
    const char* what;
    // Changes the built section in place. For example, b[33] = 0x10 sets the second byte of the
    // field at 32, which moves the table offset to 4096 or beyond, and four bytes of 0x7F at 28
    // make a count of 0x7F7F7F7F.
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"no main data", [](Bytes& b) { b.clear(); }},
      {"shorter than the header", [](Bytes& b) { b.resize(40); }},
      {"header size", [](Bytes& b) { b[0] = 57; }},
      {"record size", [](Bytes& b) { b[36] = 40; }},
      {"the field at 44", [](Bytes& b) { b[44] = 25; }},
      {"no pages", [](Bytes& b) { std::memset(b.data() + 20, 0, 4); }},
      {"register table beyond the section", [](Bytes& b) { b[33] = 0x10; }},
      {"register count beyond the section", [](Bytes& b) { std::memset(b.data() + 28, 0x7F, 4); }},
      {"start-up record beyond the section", [](Bytes& b) { std::memset(b.data() + 40, 0xFF, 4); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    TestMainData main;
    main.init.CmdHdr[0] = 0x77;
    TestImageFile file = Image(main);
    // Done before Save, so the file is written around the damaged section and passes the digest
    // check; the fault is met only when the main data is read.
    c.damage(file.resources[PRJ_RES_MAIN]);
    Runtime().Load(Save(file, QStringLiteral("m%1.vrkbin").arg(n++)));
    ASSERT_TRUE(Runtime().IsLoaded()) << c.what;
    EXPECT_TRUE(m_messages.texts.empty()) << c.what;
    EXPECT_EQ(Runtime().GetRegisters().GetCount(), 0) << c.what;
    EXPECT_EQ(Runtime().GetInitParam(), nullptr) << c.what;
    int value = 0;
    EXPECT_EQ(RegGetInt(0, &value), REG_NO_REGISTER) << c.what;
    EXPECT_EQ(m_app->Comm().GetH1(), 0xA5) << c.what << ": the link settings stay";
    EXPECT_EQ(Runtime().GetFonts().GetCount(), 1) << c.what;
  }
}

TEST_F(ProjRuntimeTest, GraphLibraryFailuresLeaveNothing) {
  // An install folder of its own: a model whose graph library is missing, one
  // whose library lacks the factory, and one that names it the Windows way.
  QTemporaryDir install;
  ASSERT_TRUE(QDir(install.path()).mkdir(QStringLiteral("models")));
  QFile model(QStringLiteral(PROJ_BIN_DIR "/models/vrk070t.xml"));
  ASSERT_TRUE(model.open(QIODevice::ReadOnly));
  const QByteArray xml = model.readAll();
  const struct {
    const char* id;
    const char* library;
    HRESULT hr;
  } cases[] = {{"NOLIB", "no_such_graph.so", HResultFromWin32(126)},
               {"NOEXPORT", "nograph.so", HResultFromWin32(127)},
               {"WINNAME", "graph.dll", S_OK}};  // a name written on Windows maps to the shared object
  for (const auto& c : cases) {
    QByteArray text = xml;
    // Both replacements need the exact text of the model file. If its spacing changed, they would
    // silently do nothing and the cases below would fail.
    text.replace("ID=\"VRK070T\"", QByteArray("ID=\"") + c.id + "\"");
    text.replace("<Graphics>graph.so</Graphics>", QByteArray("<Graphics>") + c.library + "</Graphics>");
    QFile out(install.filePath(QStringLiteral("models/%1.xml").arg(QString::fromLatin1(c.id))));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
  // varbank.so is a real shared object, so opening it succeeds and just the search for the factory
  // fails. That separates this case from the missing library.
  ASSERT_TRUE(QFile::link(QStringLiteral(PROJ_BIN_DIR "/varbank.so"), install.filePath(QStringLiteral("nograph.so"))));
  ASSERT_TRUE(QFile::link(QStringLiteral(PROJ_BIN_DIR "/graph.so"), install.filePath(QStringLiteral("graph.so"))));
  m_app->Events().Unregister(this);
  // The new object gets none of SetUp's wiring: no pages, log window or event handler. m_messages
  // is not tied to it and still collects the failures.
  m_app = CAppData::Create(install.path());
  ASSERT_TRUE(m_app);

  for (const auto& c : cases) {
    m_messages.texts.clear();
    TestImageFile file = Image();
    file.target = QString::fromLatin1(c.id);
    Runtime().Load(Save(file, QString::fromLatin1(c.id)));
    if (c.hr == S_OK) {
      EXPECT_TRUE(Runtime().IsLoaded());
      EXPECT_NE(Runtime().GetGraphLib(), nullptr);
      EXPECT_TRUE(m_messages.texts.empty());
      continue;
    }
    EXPECT_FALSE(Runtime().IsLoaded()) << c.id;
    ASSERT_EQ(m_messages.texts.size(), 1u) << c.id;
    const QString expected = QStringLiteral("加载图形管理组件失败。\n") + DescribeHResult(c.hr);
    EXPECT_TRUE(m_messages.texts[0].startsWith(expected)) << m_messages.texts[0].toStdString();
    // The loader's own wording varies, so the test asks only that some text follows the fixed
    // part.
    EXPECT_GT(m_messages.texts[0].size(), expected.size()) << "the system's reason follows";
  }
}

TEST_F(ProjRuntimeTest, StoredDataIsSentByKind) {
  TestMainData main;
  const uint32_t at = main.ExtraOffset();
  main.extra = {3, 0, 0, 0xA5, 0x5A, 0x01, 0, 2, 0, 1, 0xEE, 0xEE, 0, 0};  // kind 0, then kind 1
  Runtime().Load(Save(Image(main)));
  ASSERT_TRUE(Runtime().IsLoaded());
  m_log.lines.clear();
  // A record here is a two-byte length, a kind byte and the data, so the first takes 3 + 3 bytes
  // and the second starts at `at + 6`. Only the kind 0 record is sent; the kind 1 record,
  // kPrjNone32 and an offset past the section leave no log line.
  Runtime().SendStoredData(at);
  Runtime().SendStoredData(at + 6);
  Runtime().SendStoredData(kPrjNone32);
  Runtime().SendStoredData(at + 100000);
  ASSERT_EQ(m_log.lines.size(), 1u);
  EXPECT_EQ(m_log.lines[0].kind, LOG_TX);
  EXPECT_EQ(m_log.lines[0].bytes, (Bytes{0xA5, 0x5A, 0x01}));
}

}  // namespace
