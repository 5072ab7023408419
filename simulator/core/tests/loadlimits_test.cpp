// The limits a compiled image is held to while the simulator loads it: at each
// limit the image loads whole, one past it the image is refused with message
// 5102 and nothing stays loaded.
#include <gtest/gtest.h>

#include "blankjpeg.h"
#include "pageimage.h"
#include "simcore/drawtexts.h"

namespace {

PRJ_TEXT_HEAD Style() {
  PRJ_TEXT_HEAD head{};  // font 0, which every test image has
  head.color = 0xFFFF;
  return head;
}

Bytes Repeat(size_t count, uint8_t byte) { return Bytes(count, byte); }

// A block that starts with its 16-bit length, then `bytes`.
Bytes Block(uint16_t length, const Bytes& bytes) {
  Bytes out;
  Append(out, length);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

// `count` string registers from address 0x200 on, put before the system
// registers, each naming one value block of `capacity` bytes; added before
// anything else moves the blob.
void AddStrRegs(TestPageImage& image, int count, uint16_t capacity) {
  std::vector<PRJ_REG> regs;
  for (int r = 0; r < count; ++r)
    regs.push_back({static_cast<uint16_t>(0x200 + r), PRJ_REG_TYPE_STR | kPrjRegAlways | kPrjRegWritable, 0, kPrjNone32,
                    0, 0, capacity - 1u});
  image.regs.insert(image.regs.begin() + 4, regs.begin(), regs.end());
  const uint32_t block = image.Raw(Block(capacity, Repeat(capacity, 0)));
  for (int r = 0; r < count; ++r) image.regs[4 + static_cast<size_t>(r)].value = block;
}

TestPage Page(uint16_t id) {
  TestPage page;
  page.id = id;
  return page;
}

// The page record of page table index `i` inside built main data.
PRJ_PAGE& PageRecord(Bytes& main, size_t i) { return *reinterpret_cast<PRJ_PAGE*>(main.data() + 104 + i * 24); }

// A JPEG picture entry (id 20) over `stream`, declaring w x h and `frames` frames
// of the stream's length (the stream repeated for each).
void AddJpeg(TestPageImage& image, const std::vector<uint8_t>& stream, uint16_t w, uint16_t h, int frames = 1) {
  Bytes data;
  for (int f = 0; f < frames; ++f) data.insert(data.end(), stream.begin(), stream.end());
  image.images.push_back(
      {{20, static_cast<uint16_t>(PRJ_IMAGE_JPEG | frames << 4), w, h, static_cast<uint32_t>(stream.size()), 0}, data});
}

// A point-list picture entry (id 21) of w x h pixels, one frame without points.
void AddPoints(TestPageImage& image, uint16_t w, uint16_t h) {
  image.images.push_back(
      {{21, PRJ_IMAGE_POINTS_RGB565 | 1 << 4, w, h, sizeof(PRJ_POINT_FRAME), 0}, Bytes(sizeof(PRJ_POINT_FRAME), 0)});
}

// Turns the image's screen by 90 degrees: the 800 x 480 screen has a page of
// 480 x 800.
void TurnScreen(TestPageImage& image) {
  image.patchMain = [](Bytes& main) { main[56 + offsetof(PRJ_INIT_PARAM, Rotation)] = 1; };
}

class LoadLimitsTest : public PageRuntimeTest {
 protected:
  MessageLog m_messages;
};

struct Limit {
  const char* what;
  // Builds the image at the limit, or one past it.
  std::function<void(TestPageImage&, bool past)> build;
};

const Limit kLimits[] = {
    {"255 controls on a page",
     [](TestPageImage& i, bool past) {
       for (int c = 0; c < (past ? 256 : 255); ++c) i.pages[0].ctrls.push_back(i.Rect(c, 0, 0, 4, 4, 0xF800));
     }},
    {"a page's controls inside the main data",  // the control area ends the main data
     [](TestPageImage& i, bool past) {
       i.pages[0].ctrls = {i.Rect(1, 0, 0, 4, 4, 0), i.Rect(2, 0, 0, 4, 4, 0)};
       i.patchMain = [past](Bytes& main) { PageRecord(main, 0).ctrlCount += past ? 1 : 0; };
     }},
    {"control records shared by pages, counted for every page",
     [](TestPageImage& i, bool past) {
       // 40 pages name page 0's 8 controls: 40 x 8 records of 16 bytes, which
       // the main data must be able to hold.
       i.pages.clear();
       for (uint16_t id = 0; id < 40; ++id) i.pages.push_back(Page(id));
       for (int c = 0; c < 8; ++c) i.pages[0].ctrls.push_back(i.Rect(c, 0, 0, 4, 4, 0));
       i.patchMain = [past](Bytes& main) {
         ASSERT_LT(main.size(), 40u * 8 * 16 - 1);
         for (size_t p = 1; p < 40; ++p) {
           PageRecord(main, p).ctrlCount = PageRecord(main, 0).ctrlCount;
           PageRecord(main, p).firstCtrl = PageRecord(main, 0).firstCtrl;
         }
         main.resize(40 * 8 * 16 - (past ? 1 : 0), 0);
       };
     }},
    {"a static text of 1023 bytes",
     [](TestPageImage& i, bool past) {
       const size_t n = past ? 1024 : 1023;
       Bytes text = Repeat(n, 'a');
       text.push_back(0);
       const uint32_t at = i.Raw(Block(static_cast<uint16_t>(n + 1), text));
       i.pages[0].ctrls = {i.Ctrl(PRJ_CTRL_TEXT, 1, 0, 0, 40, 20, i.Add(PRJ_TEXT_STC{Style(), at}))};
     }},
    {"a static text inside the main data",
     [](TestPageImage& i, bool past) {
       // The text ends the main data; one past, its length claims a byte more.
       Bytes text{'a', 'b', 0};
       i.pages[0].ctrls = {i.Ctrl(PRJ_CTRL_TEXT, 1, 0, 0, 40, 20, i.Add(PRJ_TEXT_STC{Style(), 0}))};
       i.patchMain = [past, text](Bytes& main) {
         main.resize((main.size() + 3) / 4 * 4, 0);
         const uint32_t at = static_cast<uint32_t>(main.size());
         const Bytes block = Block(past ? 4 : 3, text);
         main.insert(main.end(), block.begin(), block.end());
         PRJ_CTRL ctrl;
         std::memcpy(&ctrl, main.data() + PageRecord(main, 0).firstCtrl, sizeof ctrl);
         std::memcpy(main.data() + ctrl.detail + offsetof(PRJ_TEXT_STC, text), &at, 4);
       };
     }},
    {"a string register's value of 1023 bytes",
     [](TestPageImage& i, bool past) { AddStrRegs(i, 1, past ? 1025 : 1024); }},
    {"string values shared by registers, counted for every register",
     [](TestPageImage& i, bool past) {
       // 8 registers name one block of 2 + 1024 bytes: each copies it.
       AddStrRegs(i, 8, 1024);
       i.patchMain = [past](Bytes& main) {
         ASSERT_LT(main.size(), 8u * 1026 - 1);
         main.resize(8 * 1026 - (past ? 1 : 0), 0);
       };
     }},
    {"the show data of a page, 32 bytes",
     [](TestPageImage& i, bool past) {
       i.pages[0].ctrls = {i.Rect(1, 0, 0, 4, 4, 0)};
       i.pages[0].showData = i.SendData(Repeat(past ? 33 : 32, 0x55));
     }},
    {"the data of a link button, 32 bytes",
     [](TestPageImage& i, bool past) {
       PRJ_LINK_BTN link{};
       link.head.pressed.mode = link.head.released.mode = 1;
       link.data = i.SendData(Repeat(past ? 33 : 32, 0x55));
       link.reserved = kPrjNone32;
       link.target = kPrjNone16;
       i.pages[0].ctrls = {i.Ctrl(PRJ_CTRL_LINKBTN, 1, 0, 0, 20, 20, i.Add(link))};
     }},
    {"the repeated data of an inching button, 32 bytes",
     [](TestPageImage& i, bool past) {
       PRJ_INCHING_BTN inching{};
       inching.press = inching.release = kPrjNone32;
       inching.repeat = i.SendData(Repeat(past ? 33 : 32, 0x55));
       inching.interval = 100;
       i.pages[0].ctrls = {i.Ctrl(PRJ_CTRL_INCHINGBTN, 1, 0, 0, 20, 20, i.Add(inching))};
     }},
    {"the text an assign button writes, 1023 bytes",
     [](TestPageImage& i, bool past) {
       const size_t n = past ? 1024 : 1023;
       Bytes text = Repeat(n, 'a');
       text.push_back(0);
       PRJ_ASSIGN_BTN assign{};
       assign.target = 0;
       assign.source = PRJ_ASSIGN_FIXED;
       assign.valueType = PRJ_REG_TYPE_STR;
       assign.value = i.Raw(Block(static_cast<uint16_t>(n + 1), text));
       i.pages[0].ctrls = {i.Ctrl(PRJ_CTRL_ASSIGNBTN, 1, 0, 0, 20, 20, i.Add(assign))};
     }},
    {"the literal text of a clock, 16384 bytes",
     [](TestPageImage& i, bool past) {
       const uint16_t n = past ? 16385 : 16384;
       Bytes literal;
       Append(literal, PRJ_BYTES{n, n});
       literal.resize(literal.size() + n, 'x');
       PRJ_CLOCK clock{};
       clock.head = Style();
       clock.names = kPrjNone32;
       clock.literal = i.Raw(literal);
       i.pages[0].ctrls = {i.Ctrl(PRJ_CTRL_CLOCK, 1, 0, 0, 40, 20, i.Add(clock))};
     }},
    {"1024 points across a trend chart",
     [](TestPageImage& i, bool past) {
       PRJ_TREND_CHART chart{};
       chart.depth = 8;
       chart.samples = past ? 1025 : 1024;
       chart.selectReg = kPrjNone16;
       i.pages[0].ctrls = {i.Ctrl(PRJ_CTRL_TRENDCHART, 1, 0, 0, 100, 100, i.Add(chart))};
     }},
    {"a JPEG picture of the size its stream declares",
     [](TestPageImage& i, bool past) { AddJpeg(i, BlankJpeg(64, 32), 64, past ? 33 : 32); }},
    {"a JPEG picture that its stream's bytes can code",
     [](TestPageImage& i, bool past) {
       std::vector<uint8_t> stream = BlankJpeg(64, 32);  // two bits for each block, the least a block takes
       if (past) SetJpegSize(stream, 64, 33);
       AddJpeg(i, stream, 64, past ? 33 : 32);
     }},
    {"a JPEG stream with its end marker",
     [](TestPageImage& i, bool past) {
       std::vector<uint8_t> stream = BlankJpeg(64, 32);
       if (past) stream.pop_back();  // cut off
       AddJpeg(i, stream, 64, 32);
     }},
    {"a JPEG picture of one frame",
     [](TestPageImage& i, bool past) { AddJpeg(i, BlankJpeg(64, 32), 64, 32, past ? 2 : 1); }},
    {"a JPEG picture as wide as the 800 x 480 page",
     [](TestPageImage& i, bool past) {
       const uint16_t w = past ? 801 : 800;
       AddJpeg(i, BlankJpeg(w, 16), w, 16);
     }},
    {"a JPEG picture as tall as the page",
     [](TestPageImage& i, bool past) {
       const uint16_t h = past ? 481 : 480;
       AddJpeg(i, BlankJpeg(16, h), 16, h);
     }},
    {"a JPEG picture as wide as the page of the turned screen",
     [](TestPageImage& i, bool past) {
       TurnScreen(i);
       const uint16_t w = past ? 481 : 480;
       AddJpeg(i, BlankJpeg(800, w), w, 800);  // stored as the turned screen stores it
     }},
    {"a point-list picture as tall as the page of the turned screen",
     [](TestPageImage& i, bool past) {
       TurnScreen(i);
       AddPoints(i, 2, past ? 801 : 800);
     }},
    {"a point-list picture as wide as the page",
     [](TestPageImage& i, bool past) { AddPoints(i, past ? 801 : 800, 2); }},
};

TEST_F(LoadLimitsTest, AnImageLoadsAtEachLimitAndIsRefusedOnePast) {
  for (const Limit& limit : kLimits) {
    for (bool past : {false, true}) {
      SCOPED_TRACE(std::string(limit.what) + (past ? ", one past" : ", at the limit"));
      TestPageImage image;
      image.pages = {Page(0)};
      limit.build(image, past);
      m_messages.texts.clear();
      m_log.lines.clear();
      const bool loaded = Load(image);
      if (past) {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(m_messages.texts, std::vector<QString>{QStringLiteral("读取工程文件失败。\n数据无效。")});
        EXPECT_EQ(Pages().GetAll().GetCount(), 0);
        EXPECT_EQ(m_app->Runtime().GetImages().GetImages().GetCount(), 0);
      } else {
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(m_messages.texts.empty());
        EXPECT_TRUE(Texts().empty()) << "no control failed: " << Texts().front().toStdString();
        EXPECT_EQ(Pages().GetAll().GetCount(), static_cast<int>(image.pages.size()));
      }
    }
  }
}

// Pages that share one array of texts get views of the texts, not copies.
TEST_F(LoadLimitsTest, SharedTextsAreNotCopied) {
  TestPageImage image;
  image.pages = {Page(0), Page(1)};
  Bytes text = Repeat(1023, 'a');
  text.push_back(0);
  const uint32_t at = image.Raw(Block(1024, text));
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_TEXT, 1, 0, 0, 40, 20, image.Add(PRJ_TEXT_STC{Style(), at}))};
  image.patchMain = [](Bytes& main) {
    PageRecord(main, 1).ctrlCount = PageRecord(main, 0).ctrlCount;
    PageRecord(main, 1).firstCtrl = PageRecord(main, 0).firstCtrl;
  };
  ASSERT_TRUE(Load(image));
  const auto text0 = static_cast<CDrawTextStc*>(Pages().GetAll().GetAt(0)->GetControl(0))->GetText();
  const auto text1 = static_cast<CDrawTextStc*>(Pages().GetAll().GetAt(1)->GetControl(0))->GetText();
  EXPECT_EQ(text0.size(), 1023u);
  EXPECT_EQ(text0.data(), text1.data());
}

}  // namespace
