// Drawing a whole 800 x 480 screen from the image's pictures, each beside its
// floor in the same run: a stored RGB565 frame against one memcpy of its bytes,
// an ARGB frame (blended per pixel) against a memcpy of its four-byte pixels,
// and a JPEG frame turned for 90 degrees against decoding the stream alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "imagefile.h"
#include "modelcore/graphics/dib.h"
#include "pixconv/pixconv.h"
#include "simcore/imagemgr.h"

namespace {

constexpr int kW = 800, kH = 480;

struct Screen {
  Screen(int format, uint32_t frameSize, const Bytes& pixels, int rotation) {
    reader.sections[PRJ_RES_IMAGE_TABLE] =
        TableSection(std::vector<PRJ_IMAGE>{{1, static_cast<uint16_t>(format | 1 << 4), kW, kH, frameSize, 0}});
    reader.sections[PRJ_RES_IMAGE_DATA] = pixels;
    images.Load(&reader);
    images.Rotate(rotation);
    dib.CreateObject(kPixelFormat16bppRGB565, kW, kH);
  }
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
  for (auto _ : state) s.images.GetImages().Find(1)->Draw(s.dib, 0, 0, 0);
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
  for (auto _ : state) s.images.GetImages().Find(1)->Draw(s.dib, 0, 0, 0);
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

Bytes Jpeg(int w, int h) {
  const Bytes pixels = Pattern(static_cast<size_t>(w) * h * 2);
  BYTE* jpeg = nullptr;
  ULONG size = 0;
  rgb565_to_jpeg(reinterpret_cast<const WORD*>(pixels.data()), w * h * 2, w, h, &jpeg, &size, 90);
  Bytes out(jpeg, jpeg + size);
  std::free(jpeg);
  return out;
}
void BM_DrawJpegTurned(benchmark::State& state) {
  const Bytes jpeg = Jpeg(kH, kW);  // stored for the turned screen
  Screen s(PRJ_IMAGE_JPEG, static_cast<uint32_t>(jpeg.size()), jpeg, 90);
  for (auto _ : state) s.images.GetImages().Find(1)->Draw(s.dib, 0, 0, 0);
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

}  // namespace

BENCHMARK(BM_DrawRgb565)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorMemcpy565)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawArgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorMemcpyArgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawJpegTurned)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorJpegDecode)->Unit(benchmark::kMicrosecond);
