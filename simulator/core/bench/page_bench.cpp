// Redrawing a busy page: 255 controls of every kind that only draws (register
// texts, images, rectangles, lines, progress bars with text, pointers, bars,
// bit lamps, sliders, trend charts with full channels and QR codes) on the
// 800 x 480 screen, painted into the frame buffer and composed for the window.
// Reported as the time of one redraw and its share of a 16 ms frame, beside the
// floor of the same run: one memcpy of the frame's bytes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <bit>
#include <chrono>
#include <cstring>

#include "pageimage.h"

namespace {

// The grid fits the screen: 15 columns of 53 take 795 of 800 pixels, and 255 / 15 = 17 rows of 28
// take 476 of 480.
constexpr int kControls = 255, kColumns = 15, kCellW = 53, kCellH = 28;
constexpr double kFrameMs = 16.0;
constexpr uint8_t kRW = kPrjRegAlways | kPrjRegWritable;

// The busy page, loaded with its channels full.
struct BusyPage {
  BusyPage() {
    static int argc = 1;
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    // The benchmark may build several pages in one process: the first creates the application and
    // the later ones find it.
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}};
    image.startPage = 0;
    // Adds a register and returns its index, which is what the controls refer to; the address is
    // 0x100 plus that index.
    const auto reg = [&](int type, uint32_t value, uint32_t min, uint32_t max) {
      image.regs.push_back({static_cast<uint16_t>(0x100 + image.regs.size()), static_cast<uint8_t>(type | kRW), 0,
                            kPrjNone32, value, min, max});
      return static_cast<uint16_t>(image.regs.size() - 1);
    };
    const uint16_t value = reg(PRJ_REG_TYPE_U16, 60, 0, 100);
    const uint16_t frame = reg(PRJ_REG_TYPE_U16, 1, 0, 3);
    const uint16_t color = reg(PRJ_REG_TYPE_U16, 0x07E0, 0, 0xFFFF);
    // A real register keeps the bit patterns of its floats in the integer fields, for its limits
    // as well as for its value.
    const uint16_t real = reg(PRJ_REG_TYPE_R32, std::bit_cast<uint32_t>(42.5f), 0, std::bit_cast<uint32_t>(100.0f));
    const uint16_t text = reg(PRJ_REG_TYPE_STR, 0, 0, 63);
    {
      // A string block is a 16-bit capacity followed by that many bytes: 2 + 64 = 66. The text
      // with its closing zero takes 23 of them and the rest is filled with zeros.
      Bytes block;
      Append(block, uint16_t{64});
      const char content[] = "https://example.com/pw";
      block.insert(block.end(), content, content + sizeof content);
      block.resize(66, 0);
      while (image.blob.size() % 4) image.blob.push_back(0);
      // The offset has to be taken after the padding and before the insert, since it points to the
      // block's first byte. A blob of 10 bytes is first padded to 12, and the block then starts at
      // 12.
      image.regs[text].value = image.BlobBase() + static_cast<uint32_t>(image.blob.size());
      image.blob.insert(image.blob.end(), block.begin(), block.end());
    }
    Bytes frames;
    // Four frames of 800 pixels lie one after another, each in a single value from 0x1111 to
    // 0x4444. The frame register's range of 0 to 3 covers them.
    for (int f = 0; f < 4; ++f)
      for (int i = 0; i < 40 * 20; ++i) Append(frames, static_cast<uint16_t>(0x1111 * (f + 1)));
    image.images.push_back({PRJ_IMAGE{20, 4 << 4, 40, 20, 40 * 20 * 2, 0}, frames});

    PRJ_TEXT_DYN dyn{};
    dyn.head.color = 0xFFFF;
    dyn.reg = real;
    dyn.input = kPrjInputHostAndKeys;
    dyn.precision = 2;
    PRJ_PROGRESS progress{};
    progress.bkColor = 1;
    progress.showText = 1;
    progress.percentMode = 1;
    progress.showPercent = 1;
    progress.reg = value;
    progress.fg = 0xF800;
    progress.bk = 0x001F;
    progress.textColor = 0xFFFF;
    PRJ_SLIDER slider{};
    slider.horizontal = 1;
    slider.touch = 1;
    slider.reg = value;
    slider.steps = 10;
    slider.thumb = PRJ_IMAGE_REF{1, 0, 0, 13};
    slider.thumbWidth = slider.thumbHeight = 4;
    slider.maxPos = 48;
    slider.cross = 14;
    PRJ_TREND_CHART chart{};
    chart.depth = 8;
    chart.samples = 50;
    // Bits 0 and 1 select the two channels that are filled with samples at the end; all channel
    // entries get valid contents regardless.
    chart.channelMask = 0x03;
    chart.selectReg = kPrjNone16;
    for (uint32_t i = 0; i < kPrjTrendChannels; ++i)
      chart.channels[i] = {static_cast<uint8_t>(i),
                           0,
                           static_cast<uint16_t>(0xF800 >> i),
                           kPrjNone16,
                           kPrjNone16,
                           kPrjNone16,
                           kPrjNone16};
    // The order must match types below, as one index picks from both. Controls of one kind share a
    // single detail record.
    const uint32_t details[] = {
        image.Add(dyn),
        image.Add(PRJ_IMAGE_REF{1, 0, 0, 13}),
        image.Add(PRJ_RECT{0x07FF, 1, 0}),
        image.Add(PRJ_LINE{0xFFE0}),
        image.Add(progress),
        image.Add(PRJ_POINTER{20, frame}),
        image.Add(PRJ_BAR{1, 1, frame, value, color, 0x0010, {}}),
        image.Add(PRJ_BIT_LAMP{PRJ_IMAGE_REF{1, 0, 0, 1}, PRJ_IMAGE_REF{1, 0, 0, 13}, 1, frame, 0, 0}),
        image.Add(slider),
        image.Add(chart),
        image.Add(PRJ_QRCODE{text, 1, 1, 0, 0, 1, 0}),
    };
    const uint8_t types[] = {PRJ_CTRL_INPUT,    PRJ_CTRL_IMAGE,      PRJ_CTRL_RECT,  PRJ_CTRL_LINE,
                             PRJ_CTRL_PROGRESS, PRJ_CTRL_POINTER,    PRJ_CTRL_BAR,   PRJ_CTRL_BITLAMP,
                             PRJ_CTRL_SLIDER,   PRJ_CTRL_TRENDCHART, PRJ_CTRL_QRCODE};
    // The kinds take turns: 255 = 23 * 11 + 2, so the first two occur 24 times and the others 23
    // times. Neighbouring cells hold different kinds.
    for (int i = 0; i < kControls; ++i) {
      const int kind = i % static_cast<int>(std::size(types));
      // Control 16 goes to column 1, row 1, at 53,28. Each control is three pixels smaller than
      // its cell, so none overlap; the last one ends at 792,473.
      const int x = (i % kColumns) * kCellW, y = (i / kColumns) * kCellH;
      image.pages[0].ctrls.push_back(
          image.Ctrl(types[kind], static_cast<uint16_t>(i + 1), x, y, x + kCellW - 3, y + kCellH - 3, details[kind]));
    }
    const QString path = image.Save(dir.filePath(QStringLiteral("busy.vrkbin")));
    app = CAppData::Create(QStringLiteral(PROJ_BIN_DIR));
    // The screen exists before the load, so it can take up the start page when the image arrives.
    screen = std::make_unique<CPageScreen>(*app, nullptr);
    app->Runtime().Load(path);
    BYTE samples[1024];
    // The samples run through the values 0 to 24 in jumps (0, 12, 24, 11 and on), which gives the
    // charts steep lines to draw.
    for (int i = 0; i < 1024; ++i) samples[i] = static_cast<BYTE>((i * 37) % 25);
    for (int c = 0; c < 2; ++c) app->Comm().GetChannel(c)->Append(samples, 1024);
  }
  ~BusyPage() {
    // The screen was built on *app and must go first. The folder is the first member and therefore
    // the last to be destroyed, after the application that loaded a file from it.
    screen.reset();
    app.reset();
  }
  QTemporaryDir dir;
  std::unique_ptr<CAppData> app;
  std::unique_ptr<CPageScreen> screen;
};

void BM_BusyPageRedraw(benchmark::State& state) {
  BusyPage page;
  CPageObj* shown = page.screen->GetPage();
  // An empty or partly loaded page would give a fine but meaningless time, so the run is reported
  // as an error instead.
  if (!shown || shown->GetControlCount() != kControls) {
    state.SkipWithError("the page did not load");
    return;
  }
  // Declared outside the loop, so the same image object serves every redraw.
  QImage pixels;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    page.screen->Compose(page.screen->GetScreenRect(), pixels);
    benchmark::DoNotOptimize(pixels.constBits());
  }
  // The share of a 60 Hz frame one redraw takes on this one core (1 = the whole frame).
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  // The mean time of a redraw divided by 16 ms: 800 redraws in 3200 ms are 4 ms each, a share of
  // 0.25.
  state.counters["frame_share"] = spent.count() / static_cast<double>(state.iterations()) / kFrameMs;
}
void BM_FloorMemcpyBusyFrame(benchmark::State& state) {
  // One frame is 800 * 480 * 2 = 768000 bytes. Both buffers are written here, before the timing
  // starts, so the loop measures copying and not the first touch of fresh memory.
  Bytes from(800 * 480 * 2, 0x5A), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_BusyPageRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorMemcpyBusyFrame)->Unit(benchmark::kMicrosecond);
