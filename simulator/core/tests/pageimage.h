// Compiled images with pages for the page runtime's tests: a main-data builder
// whose pages hold control records, detail records and send data, saved with
// an image table, and a screen window that records what it is asked to do.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <string>
#include "imagefile.h"

#include "simcore/appdata.h"
#include "simcore/pagemgr.h"
#include "simcore/pagescreen.h"
#include "simcore/regobj.h"
#include "simtest.h"

struct TestPage {
  uint16_t kind = PRJ_PAGE_PAGE;
  uint16_t id = 0;
  uint16_t defaultCtrl = kPrjNone16;
  std::vector<PRJ_CTRL> ctrls{};  // every member has its default: {kind, id} is a whole page
  uint32_t showData = kPrjNone32;
  uint32_t hideData = kPrjNone32;
};

class TestPageImage {
 public:
  std::vector<TestPage> pages;
  std::vector<PRJ_REG> regs;
  uint16_t startPage = kPrjNone16;
  Bytes blob;  // detail records and send data, after the tables
  // Images saved after the two fixed ones: the entry (its data offset is
  // filled in) and the RGB565 pixels of all its frames.
  std::vector<std::pair<PRJ_IMAGE, Bytes>> images;
  // Font 0's 8 x 16 single-byte glyphs by code, 16 bytes each, the top row
  // first and the leftmost pixel in the high bit; empty: two solid glyphs.
  Bytes sbcGlyphs;
  // Changes the built main data before it is saved.
  std::function<void(Bytes&)> patchMain;

  TestPageImage() {
    const uint8_t rw = kPrjRegAlways | kPrjRegWritable;
    regs = {{0, static_cast<uint8_t>(PRJ_REG_TYPE_U16 | rw), 0, kPrjNone32, 0, 0, 100},
            {1, static_cast<uint8_t>(PRJ_REG_TYPE_U16 | rw), 0, kPrjNone32, 0, 0, 100},
            {2, static_cast<uint8_t>(PRJ_REG_TYPE_U16 | rw), 0, kPrjNone32, 0, 0, 100},
            {3, static_cast<uint8_t>(PRJ_REG_TYPE_U16 | rw), 0, kPrjNone32, 3, 0, 100},
            {0xFF01, static_cast<uint8_t>(PRJ_REG_TYPE_U8 | rw), 0, kPrjNone32, 255, 0, 255},
            {0xFF02, static_cast<uint8_t>(PRJ_REG_TYPE_U16 | rw), 0, kPrjNone32, 0, 0, 6143},
            {0xFF0B, static_cast<uint8_t>(PRJ_REG_TYPE_U8 | rw), 0, kPrjNone32, 1, 0, 1},
            {0xFF0E, static_cast<uint8_t>(PRJ_REG_TYPE_U16 | rw), 0, kPrjNone32, 0, 0, 0xFFFF},
            {0xFF0F, static_cast<uint8_t>(PRJ_REG_TYPE_U16 | rw), 0, kPrjNone32, 0, 0, 0xFFFF}};
  }

  // Where the blob starts in the main data.
  uint32_t BlobBase() const { return static_cast<uint32_t>(104 + pages.size() * 24 + regs.size() * 20); }
  template <class T>
  uint32_t Add(const T& record) {
    while (blob.size() % 4) blob.push_back(0);
    const uint32_t offset = BlobBase() + static_cast<uint32_t>(blob.size());
    Append(blob, record);
    return offset;
  }
  // Raw bytes at the next 4-byte boundary of the blob; their offset.
  uint32_t Raw(const Bytes& bytes) {
    while (blob.size() % 4) blob.push_back(0);
    const uint32_t offset = BlobBase() + static_cast<uint32_t>(blob.size());
    blob.insert(blob.end(), bytes.begin(), bytes.end());
    return offset;
  }
  uint32_t SendData(const Bytes& bytes) {
    while (blob.size() % 4) blob.push_back(0);
    const uint32_t offset = BlobBase() + static_cast<uint32_t>(blob.size());
    Append(blob, PRJ_SEND_DATA{static_cast<uint16_t>(bytes.size()), 0});
    blob.insert(blob.end(), bytes.begin(), bytes.end());
    return offset;
  }
  static PRJ_CTRL Ctrl(uint8_t type, uint16_t id, int l, int t, int r, int b, uint32_t detail) {
    return {type, kPrjCtrlFlags, id, VRK_RECT{int16_t(l), int16_t(t), int16_t(r), int16_t(b)}, detail};
  }
  // A filled rectangle control of an RGB565 colour.
  PRJ_CTRL Rect(uint16_t id, int l, int t, int r, int b, uint16_t color, bool filled = true) {
    return Ctrl(PRJ_CTRL_RECT, id, l, t, r, b, Add(PRJ_RECT{color, uint8_t(filled), 0}));
  }

  Bytes Build() const {
    TestMainData base;
    base.init.UpdateInterval = 0;
    PRJ_MAIN_HEADER h{};
    h.headerSize = kPrjMainHeaderSize;
    h.version = kPrjFormatVersion;
    h.width = 800;
    h.height = 480;
    h.startPage = startPage;
    h.pageCount = static_cast<uint32_t>(pages.size());
    h.pageTable = 104;
    h.regCount = static_cast<uint32_t>(regs.size());
    h.regTable = static_cast<uint32_t>(104 + pages.size() * 24);
    h.initParamSize = 44;
    h.initParam = 56;
    h.constant24 = kPrjMainHeaderConst;
    h.ctrlIndexTable = BlobBase();
    Bytes out;
    Append(out, h);
    Append(out, base.init);
    out.resize(104, 0);
    Bytes ctrls;
    const uint32_t ctrlBase = BlobBase() + static_cast<uint32_t>((blob.size() + 3) / 4 * 4);
    for (const TestPage& p : pages) {
      const uint32_t first = p.ctrls.empty() ? kPrjNone32 : ctrlBase + static_cast<uint32_t>(ctrls.size());
      for (const PRJ_CTRL& c : p.ctrls) Append(ctrls, c);
      Append(out, PRJ_PAGE{p.kind, p.id, p.defaultCtrl, static_cast<uint16_t>(p.ctrls.size()), first, p.showData,
                           p.hideData, 0});
    }
    for (const PRJ_REG& r : regs) Append(out, r);
    out.insert(out.end(), blob.begin(), blob.end());
    out.resize((out.size() + 3) / 4 * 4, 0);
    out.insert(out.end(), ctrls.begin(), ctrls.end());
    return out;
  }

  // Saved with images 1 (2 x 2) and 13 (4 x 4), RGB565 pixels of one value each,
  // then `images`, and font 0: GB2312 with the single-byte glyphs (two solid
  // ones unless given) and two solid 16 x 16 glyphs.
  QString Save(const QString& path) const {
    TestImageFile file;
    file.resources[PRJ_RES_MAIN] = Build();
    if (patchMain) patchMain(file.resources[PRJ_RES_MAIN]);
    PRJ_FONT font{};
    font.one = 1;
    font.charset = 936;
    font.sbcWidth = 8;
    font.sbcHeight = 16;
    const Bytes sbc = sbcGlyphs.empty() ? Bytes(32, 0xFF) : sbcGlyphs;
    font.sbcCount = static_cast<uint16_t>(sbc.size() / 16);
    font.sbcGlyphSize = 16;
    font.sbcData = 0;
    font.mbcWidth = 16;
    font.mbcHeight = 16;
    font.mbcCount = 2;
    font.mbcGlyphSize = 32;
    font.mbcData = static_cast<uint32_t>(sbc.size());
    file.resources[PRJ_RES_FONT_TABLE] = TableSection(std::vector<PRJ_FONT>{font});
    Bytes glyphs = sbc;
    glyphs.resize(sbc.size() + 64, 0xFF);
    file.resources[PRJ_RES_FONT_DATA] = glyphs;
    std::vector<PRJ_IMAGE> entries{{1, 1 << 4, 2, 2, 8, 0}, {13, 1 << 4, 4, 4, 32, 8}};
    Bytes pixels;
    for (int i = 0; i < 4; ++i) Append(pixels, uint16_t{0x001F});
    for (int i = 0; i < 16; ++i) Append(pixels, uint16_t{0x07E0});
    for (const auto& [entry, bytes] : images) {
      entries.push_back(entry);
      entries.back().data = static_cast<uint32_t>(pixels.size());
      pixels.insert(pixels.end(), bytes.begin(), bytes.end());
    }
    file.resources[PRJ_RES_IMAGE_TABLE] = TableSection(entries);
    file.resources[PRJ_RES_IMAGE_DATA] = pixels;
    return file.Save(path);
  }
};

// Records the screen's requests instead of a window.
class TestScreenWindow : public IScreenWindow {
 public:
  void InvalidateRect(const RECT& rect, bool erase) override {
    invalid.push_back(rect);
    erased.push_back(erase);
  }
  void UpdateNow() override { ++updates; }
  void SetScrollSize(SIZE size) override { total = size; }
  void SetActive(bool on) override { active = on; }
  void Clear() {
    invalid.clear();
    erased.clear();
  }

  std::vector<RECT> invalid;
  std::vector<bool> erased;
  int updates = 0;
  SIZE total{};
  bool active = false;
};

// A test of the page runtime: application data on the build's install folder,
// the screen of an 810 x 490 window, and images saved into the test's own folder.
class PageRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestCoreApp();
    ASSERT_TRUE(m_dir.isValid());
    m_app = CAppData::Create(QStringLiteral(PROJ_BIN_DIR));
    ASSERT_TRUE(m_app);
    m_app->Log().SetWindow(&m_log);
    m_screen = std::make_unique<CPageScreen>(*m_app, &m_window);
    m_screen->Layout({810, 490});
  }
  void TearDown() override {
    m_screen.reset();
    m_app.reset();
  }

  // Saves the image and loads it; true when it loaded.
  bool Load(const TestPageImage& image) {
    const QString path = image.Save(m_dir.filePath(QStringLiteral("i%1.vrkbin").arg(++m_saved)));
    m_app->Runtime().Load(path);
    return m_app->Runtime().IsLoaded();
  }
  CPageMgr& Pages() { return m_app->Runtime().GetPages(); }
  CDrawObj* Control(int index) { return m_screen->GetPage()->GetControl(index); }
  // A readable and writable register appended to the image's table; its index.
  static uint16_t AddReg(TestPageImage& image, int type, uint32_t value, uint32_t min, uint32_t max) {
    image.regs.push_back({static_cast<uint16_t>(0x100 + image.regs.size()),
                          static_cast<uint8_t>(type | kPrjRegAlways | kPrjRegWritable), 0, kPrjNone32, value, min,
                          max});
    return static_cast<uint16_t>(image.regs.size() - 1);
  }
  CRegObj* Reg(int index) { return m_app->Runtime().GetRegisters().GetAt(index); }
  static int Value(int address) {
    int v = -1;
    RegGetInt(address, &v);
    return v;
  }
  // What the log shows: the bytes queued for sending, and the notes.
  std::vector<Bytes> Sent() const {
    std::vector<Bytes> sent;
    for (const auto& line : m_log.lines)
      if (line.kind == LOG_TX) sent.push_back(line.bytes);
    return sent;
  }
  std::vector<QString> Texts() const {
    std::vector<QString> texts;
    for (const auto& line : m_log.lines)
      if (line.kind == LOG_NOTE) texts.push_back(line.text);
    return texts;
  }
  // Mouse events at screen points.
  void Down(int x, int y) { m_screen->OnMouseDown(AtScreen(x, y)); }
  void Move(int x, int y) { m_screen->OnMouseMove(AtScreen(x, y)); }
  void Up(int x, int y) { m_screen->OnMouseUp(AtScreen(x, y)); }

  QTemporaryDir m_dir;
  std::unique_ptr<CAppData> m_app;
  TestLogWindow m_log;
  TestScreenWindow m_window;
  std::unique_ptr<CPageScreen> m_screen;

 private:
  POINT AtScreen(int x, int y) const { return {m_screen->GetOrigin().x + x, m_screen->GetOrigin().y + y}; }
  int m_saved = 0;
};

// A control that records what reaches it; it may take the focus.
class Probe : public CDrawObj {
 public:
  Probe(int id, RECT rect, bool focusable) : m_focusable(focusable) {
    m_id = id;
    m_rect = rect;
  }
  bool LoadRecord(CProjRuntime&, const PRJ_CTRL&) override { return true; }
  void Paint(IProjGraph*, const RECT&) override {}
  bool CanFocus() override { return m_focusable; }
  void OnSetFocus() override { events.push_back("focus"); }
  void OnKillFocus() override { events.push_back("kill"); }
  void OnCaptureLost() override { events.push_back("lost"); }
  void OnTouchDown(int x, int y) override { events.push_back("down " + std::to_string(x) + "," + std::to_string(y)); }
  void OnTouchUp(int x, int y) override { events.push_back("up " + std::to_string(x) + "," + std::to_string(y)); }
  void OnTouchMove(int x, int y) override { events.push_back("move"); }
  bool OnKey(int code) override {
    events.push_back("key " + std::to_string(code));
    return true;
  }
  void OnTimer(int id) override {
    events.push_back("timer " + std::to_string(id));
    if (onTimer) onTimer();
  }
  std::vector<std::string> events;
  std::function<void()> onTimer;

 private:
  bool m_focusable;
};

// Pages built by hand around probes.
template <class Base>
class HandPage : public Base {
 public:
  HandPage(CPageMgr& manager, int id) : Base(manager) { this->m_id = id; }
  Probe* AddProbe(RECT rect, bool focusable = true) {
    auto probe = std::make_unique<Probe>(static_cast<int>(this->m_controls.size()) + 1, rect, focusable);
    Probe* p = probe.get();
    p->SetPage(this);
    this->m_controls.push_back(std::move(probe));
    return p;
  }
};
