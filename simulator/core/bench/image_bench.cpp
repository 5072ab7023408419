// Drawing a whole 800 x 480 screen from the image's pictures, each beside its
// floor in the same run: a stored RGB565 frame against one memcpy of its bytes,
// an ARGB frame (blended per pixel) against a memcpy of its four-byte pixels,
// a JPEG frame turned for 90 degrees against decoding the stream alone, and a
// JPEG frame drawn again from the rows its last draw kept against the memcpy.
// A page of 255 controls that all show one 800 x 480 JPEG picture against one
// decode and 254 memcpys. Then an 800 x 480 window in the middle of square JPEG
// pictures whose area grows four times a step, upright and turned, against
// decoding each whole picture: time, and the peak resident memory a draw adds
// (peak_MB).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "imagefile.h"
#include "modelcore/graphics/dib.h"
#include "peakrss.h"
#include "pixconv/pixconv.h"
#include "simcore/imagemgr.h"

namespace {

constexpr int kW = 800, kH = 480;

// An 800 x 480 screen and a picture of w x h (the screen's size unless given)
// on a page of the picture's size, stored `copies` times side by side under ids
// 1, 2 and on. The rows a JPEG draw keeps serve its own stream only: drawing
// two copies in turn decodes on every draw.
struct Screen {
  Screen(int format, uint32_t frameSize, const Bytes& pixels, int rotation, uint16_t w = kW, uint16_t h = kH,
         int copies = 1) {
    std::vector<PRJ_IMAGE> entries;
    Bytes data;
    for (int c = 0; c < copies; ++c) {
      entries.push_back({static_cast<uint16_t>(c + 1), static_cast<uint16_t>(format | 1 << 4), w, h, frameSize,
                         static_cast<uint32_t>(data.size())});
      data.insert(data.end(), pixels.begin(), pixels.end());
      data.resize((data.size() + 3) / 4 * 4, 0);
    }
    reader.sections[PRJ_RES_IMAGE_TABLE] = TableSection(entries);
    reader.sections[PRJ_RES_IMAGE_DATA] = data;
    images.Load(&reader);
    images.Rotate(rotation, SIZE{w, h});
    dib.CreateObject(kPixelFormat16bppRGB565, kW, kH);
  }
  const CImageObj* Get(int id) const { return images.GetImages().Find(id); }
  FakeReader reader;
  CImageMgr images;
  CProjDIB dib;
};

Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<BYTE>(i * 7 + (i >> 9));
  return b;
}

void BM_DrawRgb565(benchmark::State& state) {
  Screen s(PRJ_IMAGE_RGB565, kW * kH * 2, Pattern(kW * kH * 2), 0);
  for (auto _ : state) s.Get(1)->Draw(s.dib, 0, 0, 0);
  benchmark::DoNotOptimize(s.dib.GetBits());
}
void BM_FloorMemcpy565(benchmark::State& state) {
  const Bytes from = Pattern(kW * kH * 2);
  Bytes to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}
void BM_DrawArgb(benchmark::State& state) {
  Screen s(PRJ_IMAGE_ARGB, kW * kH * 4, Pattern(kW * kH * 4), 0);
  for (auto _ : state) s.Get(1)->Draw(s.dib, 0, 0, 0);
  benchmark::DoNotOptimize(s.dib.GetBits());
}
void BM_FloorMemcpyArgb(benchmark::State& state) {
  const Bytes from = Pattern(kW * kH * 4);
  Bytes to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}

// Smooth gradients with a little noise, as in a photograph behind a page.
Bytes Photo(int w, int h) {
  Bytes pixels(static_cast<size_t>(w) * h * 2);
  uint32_t noise = 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int n = static_cast<int>(noise >> 28);
      const int r = x * 28 / w + n / 4, g = y * 56 / h + n / 2, b = (x + y) * 28 / (w + h) + n / 4;
      const uint16_t v = static_cast<uint16_t>(r << 11 | g << 5 | b);
      std::memcpy(&pixels[(static_cast<size_t>(y) * w + x) * 2], &v, 2);
    }
  return pixels;
}

Bytes Jpeg(int w, int h, bool photo = false) {
  const Bytes pixels = photo ? Photo(w, h) : Pattern(static_cast<size_t>(w) * h * 2);
  BYTE* jpeg = nullptr;
  ULONG size = 0;
  rgb565_to_jpeg(reinterpret_cast<const WORD*>(pixels.data()), w * h * 2, w, h, &jpeg, &size, 90);
  Bytes out(jpeg, jpeg + size);
  std::free(jpeg);
  return out;
}
// Two copies drawn in turn: each draw decodes.
void BM_DrawJpegTurned(benchmark::State& state) {
  const Bytes jpeg = Jpeg(kH, kW);  // stored for the turned screen
  Screen s(PRJ_IMAGE_JPEG, static_cast<uint32_t>(jpeg.size()), jpeg, 90, kW, kH, 2);
  int n = 0;
  for (auto _ : state) s.Get(1 + (n++ & 1))->Draw(s.dib, 0, 0, 0);
  benchmark::DoNotOptimize(s.dib.GetBits());
}
void BM_FloorJpegDecode(benchmark::State& state) {
  const Bytes jpeg = Jpeg(kH, kW);
  std::vector<WORD> pixels(kW * kH);
  for (auto _ : state) {
    jpeg_to_rgb565(jpeg.data(), static_cast<ULONG>(jpeg.size()), kH, kW, pixels.data());
    benchmark::ClobberMemory();
  }
}
// The same picture again: its rows were kept (arg: rotation).
void BM_DrawJpegKept(benchmark::State& state) {
  const int rotation = static_cast<int>(state.range(0));
  const Bytes jpeg = rotation == 90 ? Jpeg(kH, kW) : Jpeg(kW, kH);
  Screen s(PRJ_IMAGE_JPEG, static_cast<uint32_t>(jpeg.size()), jpeg, rotation);
  for (auto _ : state) s.Get(1)->Draw(s.dib, 0, 0, 0);
  benchmark::DoNotOptimize(s.dib.GetBits());
}
// One redraw of a page of 255 controls that show one picture, drawn as a page
// draws them: the first decodes it, the others copy its kept rows. Two copies
// of the picture take turns from one redraw to the next, so each starts cold.
void BM_DrawJpegPage(benchmark::State& state) {
  const Bytes jpeg = Jpeg(kW, kH, true);
  Screen s(PRJ_IMAGE_JPEG, static_cast<uint32_t>(jpeg.size()), jpeg, 0, kW, kH, 2);
  int n = 0;
  for (auto _ : state) {
    const CImageObj* image = s.Get(1 + (n++ & 1));
    for (int c = 0; c < 255; ++c) image->Draw(s.dib, 0, 0, 0);
  }
  benchmark::DoNotOptimize(s.dib.GetBits());
}
void BM_FloorJpegPage(benchmark::State& state) {
  const Bytes jpeg = Jpeg(kW, kH, true);
  std::vector<WORD> pixels(kW * kH), screen(kW * kH);
  for (auto _ : state) {
    jpeg_to_rgb565(jpeg.data(), static_cast<ULONG>(jpeg.size()), kW, kH, pixels.data());
    for (int c = 0; c < 254; ++c) {
      std::memcpy(screen.data(), pixels.data(), pixels.size() * 2);
      benchmark::ClobberMemory();
    }
  }
}

// A screen-sized window in the middle of a side x side picture, stored for the
// rotation (args: side, rotation).
void BM_DrawJpegWindow(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const int rotation = static_cast<int>(state.range(1));
  const Bytes jpeg = Jpeg(side, side, true);
  const auto s16 = static_cast<uint16_t>(side);
  Screen s(PRJ_IMAGE_JPEG, static_cast<uint32_t>(jpeg.size()), jpeg, rotation, s16, s16, 2);
  int n = 0;
  const auto draw = [&] { s.Get(1 + (n++ & 1))->Draw(s.dib, -(side - kW) / 2, -(side - kH) / 2, 0); };
  for (auto _ : state) draw();
  benchmark::DoNotOptimize(s.dib.GetBits());
  state.counters["peak_MB"] = static_cast<double>(ForkedGrowthKiB(draw)) / 1024;
  state.counters["stream_MB"] = static_cast<double>(jpeg.size()) / (1 << 20);
}
void BM_FloorJpegDecodeWhole(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const Bytes jpeg = Jpeg(side, side, true);
  const auto decode = [&](std::vector<WORD>& pixels) {
    jpeg_to_rgb565(jpeg.data(), static_cast<ULONG>(jpeg.size()), side, side, pixels.data());
  };
  std::vector<WORD> pixels(static_cast<size_t>(side) * side);
  for (auto _ : state) {
    decode(pixels);
    benchmark::ClobberMemory();
  }
  // The decoded picture counts: it is what the floor holds.
  state.counters["peak_MB"] = static_cast<double>(ForkedGrowthKiB([&] {
                                std::vector<WORD> out(pixels.size());
                                decode(out);
                              })) /
                              1024;
}

}  // namespace

BENCHMARK(BM_DrawRgb565)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorMemcpy565)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawArgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorMemcpyArgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawJpegTurned)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorJpegDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawJpegKept)->Arg(0)->Arg(90)->ArgName("rotation")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawJpegPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorJpegPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawJpegWindow)
    ->ArgsProduct({{1024, 2048, 4096}, {0, 90}})
    ->ArgNames({"side", "rotation"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorJpegDecodeWhole)->Arg(1024)->Arg(2048)->Arg(4096)->ArgName("side")->Unit(benchmark::kMillisecond);
