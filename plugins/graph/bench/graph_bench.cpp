// Speed of the drawing object's inner loops on a 1024 x 854 surface: fills
// against memset, lines, 1-bit blits and bitmap-font text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "testfont.h"
#include "modelcore/interfaces/graph.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 854;

// A surface together with the pixel memory it draws into. Members are initialised in declaration
// order, so bpp must stand before mem, whose size uses it: 1024 * 854 * 2 = 1748992 bytes for
// RGB565. graph keeps a raw pointer into mem and is declared after it, so its pointer is destroyed
// while the pixels still exist.
struct Screen {
  explicit Screen(int format) : bpp(format == PixelFormat32bppARGB ? 4 : 2), mem(size_t(kWidth) * kHeight * bpp) {
    CreateGraphLibObject(&lib);
    lib->CreateGraph(&graph);
    graph->Attach(format, kWidth, kHeight, kWidth * bpp, mem.data());
  }
  int64_t Bytes() const { return int64_t(mem.size()); }
  int bpp;
  std::vector<BYTE> mem;
  CVelObjPtr<IProjGraphLib> lib;
  CVelObjPtr<IProjGraph> graph;
};

// The argument is bytes per pixel, so the two buffers are as large as the RGB565 and ARGB surfaces
// the fills are compared with.
void BM_Memset(benchmark::State& state) {
  std::vector<BYTE> mem(size_t(kWidth) * kHeight * state.range(0));
  for (auto _ : state) {
    std::memset(mem.data(), 0x5A, mem.size());
    // Makes the compiler treat the buffer as read here, so it cannot drop the stores of a pass.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(mem.size()));
}
BENCHMARK(BM_Memset)->Arg(2)->Arg(4);

void BM_ClearScreen(benchmark::State& state) {
  Screen s(int(state.range(0)));
  DWORD c = 0x123456;
  for (auto _ : state) {
    s.graph->Clear(c++);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * s.Bytes());
}
BENCHMARK(BM_ClearScreen)->Arg(PixelFormat16bppRGB565)->Arg(PixelFormat32bppARGB);

// A full-screen rectangle inside a clip one pixel narrower: filled row by row.
void BM_FillRectRows(benchmark::State& state) {
  Screen s(int(state.range(0)));
  // The filled width becomes 1023, not the surface's 1024, so FillClipped cannot join the rows
  // into one run.
  const RECT clip{0, 0, kWidth - 1, kHeight};
  s.graph->SetClipRect(&clip);
  for (auto _ : state) {
    s.graph->FillRectLtrb(0x00FF8040, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * s.Bytes());
}
BENCHMARK(BM_FillRectRows)->Arg(PixelFormat16bppRGB565)->Arg(PixelFormat32bppARGB);

void BM_SmallFills(benchmark::State& state) {
  Screen s(int(state.range(0)));
  for (auto _ : state) {
    // The last rectangle ends at (931, 717), so none is clipped. A 40-pixel row is below the
    // 64-pixel wmemset threshold of RGB565 but above the 32 of ARGB, so the two formats take
    // different fill paths.
    for (int i = 0; i < 100; ++i) s.graph->FillRectLtrb(0x00FF8040, i * 9, i * 7, i * 9 + 40, i * 7 + 24);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SmallFills)->Arg(PixelFormat16bppRGB565)->Arg(PixelFormat32bppARGB);

void BM_Lines(benchmark::State& state) {
  Screen s(int(state.range(0)));
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) s.graph->DrawLine(0x00FFFFFF, i * 10, 0, kWidth - 1 - i * 10, kHeight - 1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Lines)->Arg(PixelFormat16bppRGB565)->Arg(PixelFormat32bppARGB);

void BM_Ellipses(benchmark::State& state) {
  Screen s(int(state.range(0)));
  for (auto _ : state) {
    s.graph->FillEllipseLtrb(0x0000FF00, 12, 12, 1012, 842);
    s.graph->FrameEllipseLtrb(0x00FFFFFF, 12, 12, 1012, 842);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ellipses)->Arg(PixelFormat16bppRGB565)->Arg(PixelFormat32bppARGB);

// 16 x 16 one-bit blits, as glyphs and icons are drawn, half of them cut by the clip.
void BM_MonoBlits(benchmark::State& state) {
  Screen s(int(state.range(0)));
  BYTE bits[32];
  for (int i = 0; i < 32; ++i) bits[i] = BYTE(0x5A ^ (i * 37));
  // The clip ends at row 434, so the blits at y = 432 keep two rows and those from y = 448 on are
  // rejected whole.
  const RECT clip{0, 0, kWidth, kHeight / 2 + 7};
  s.graph->SetClipRect(&clip);
  for (auto _ : state) {
    for (int y = 0; y < kHeight - 16; y += 16)
      for (int x = 0; x < kWidth - 16; x += 16) s.graph->DrawMonoBitmap(0x00FFFFFF, x, y, 16, 16, bits);
    benchmark::ClobberMemory();
  }
  // Rounded-up divisions repeat the loop counts: 53 rows of 63 blits.
  state.SetItemsProcessed(state.iterations() * ((kHeight - 16 + 15) / 16) * ((kWidth - 16 + 15) / 16));
}
BENCHMARK(BM_MonoBlits)->Arg(PixelFormat16bppRGB565)->Arg(PixelFormat32bppARGB);

void BM_TextOutA(benchmark::State& state) {
  Screen s(PixelFormat16bppRGB565);
  auto font = CVelObjPtr<CTestFont>::Adopt(new CTestFont(kCharsetAscii, 16, {8, 256, {}}));
  const char line[] = "The quick brown fox jumps over the lazy dog 0123456789 ABCDEFGH";
  for (auto _ : state) {
    // sizeof counts the terminating NUL, hence the - 1: 63 characters a line.
    for (int y = 0; y < kHeight - 16; y += 16) s.graph->TextOutA(font.get(), 0x00FFFFFF, 0, y, line, sizeof line - 1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ((kHeight - 16 + 15) / 16) * int64_t(sizeof line - 1));
}
BENCHMARK(BM_TextOutA);

void BM_DrawTextWWrapped(benchmark::State& state) {
  Screen s(PixelFormat16bppRGB565);
  auto font = CVelObjPtr<CTestFont>::Adopt(new CTestFont(kCharsetGB2312, 16, {8, 256, {}}, {16, 94 * 87, {}}));
  QString text;
  for (int i = 0; i < 20; ++i) text += QString::fromUtf8("文本控件 Text widget 中文与英文混排，");
  const RECT r{10, 10, 500, 800};
  for (auto _ : state) {
    // Conversion to the font's code page happens inside the call, so it is timed along with layout
    // and drawing.
    s.graph->DrawTextW(font.get(), 9, 0x00FFFFFF, &r, text, int(text.size()), TRUE);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_DrawTextWWrapped);

}  // namespace

BENCHMARK_MAIN();
