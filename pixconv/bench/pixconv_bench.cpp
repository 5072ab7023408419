// Speed of the JPEG conversions against libjpeg called directly on the same
// picture: every iteration runs both, back to back, so that the floor is measured
// in the same run and under the same load. The reported time is pixconv's; the
// counters give the direct call's time and the ratio. Run by hand, not a test.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "pixconv/pixconv.h"

namespace {

using Clock = std::chrono::steady_clock;

// A full screen of the largest model, the size that a project stores as JPEG.
constexpr int kWidth = 1024;
constexpr int kHeight = 854;

// Smooth gradients with some fine detail, as in a photograph behind a page.
std::vector<WORD> Picture() {
  std::vector<WORD> px(size_t(kWidth) * kHeight);
  uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int n = static_cast<int>((noise >> 16) & 7);
      const int r = (x * 31 / kWidth + n / 4) & 31;
      const int g = ((y * 63 / kHeight) ^ ((x / 64) & 8)) + n / 2;
      const int b = ((x + y) * 31 / (kWidth + kHeight) + ((x / 128 + y / 96) % 2) * 6) & 31;
      px[size_t(y) * kWidth + x] = static_cast<WORD>(r << 11 | (g & 63) << 5 | b);
    }
  }
  return px;
}

std::vector<BYTE> Rgb(const std::vector<WORD>& px) {
  std::vector<BYTE> rgb(px.size() * 3);
  for (size_t i = 0; i < px.size(); ++i) {
    rgb[i * 3] = static_cast<BYTE>((px[i] & 0xF800) >> 8);
    rgb[i * 3 + 1] = static_cast<BYTE>((px[i] >> 3) & 0xFC);
    rgb[i * 3 + 2] = static_cast<BYTE>(px[i] << 3);
  }
  return rgb;
}

// libjpeg on ready RGB rows, with the settings pixconv uses.
void DirectEncode(const std::vector<BYTE>& rgb, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPROW> rows(kHeight);
  for (int y = 0; y < kHeight; ++y) rows[y] = const_cast<BYTE*>(rgb.data()) + size_t(y) * kWidth * 3;
  while (cinfo.next_scanline < cinfo.image_height)
    jpeg_write_scanlines(&cinfo, rows.data() + cinfo.next_scanline, cinfo.image_height - cinfo.next_scanline);
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  benchmark::DoNotOptimize(out);
  std::free(out);
}

// libjpeg into a ready RGB buffer.
void DirectDecode(const BYTE* jpeg, ULONG size, std::vector<BYTE>& rgb) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg, size);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgb.data() + size_t(cinfo.output_scanline) * kWidth * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  benchmark::DoNotOptimize(rgb.data());
}

template <class F>
double Seconds(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The floor beside pixconv's figure: the direct call's mean time and the ratio.
void Report(benchmark::State& state, double ours, double direct) {
  state.counters["libjpeg_ms"] = direct * 1e3 / static_cast<double>(state.iterations());
  state.counters["x_libjpeg"] = ours / direct;
}

void BM_Encode(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  const std::vector<WORD> px = Picture();
  const std::vector<BYTE> rgb = Rgb(px);
  double ours = 0, direct = 0;
  for (auto _ : state) {
    BYTE* jpeg = nullptr;
    ULONG size = 0;
    const double t = Seconds([&] {
      if (!rgb565_to_jpeg(px.data(), UINT(px.size() * 2), kWidth, kHeight, &jpeg, &size, quality))
        state.SkipWithError("rgb565_to_jpeg failed");
    });
    std::free(jpeg);
    direct += Seconds([&] { DirectEncode(rgb, quality); });
    ours += t;
    state.SetIterationTime(t);
  }
  Report(state, ours, direct);
}
BENCHMARK(BM_Encode)->Arg(100)->Arg(75)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  const std::vector<WORD> px = Picture();
  BYTE* jpeg = nullptr;
  ULONG size = 0;
  if (!rgb565_to_jpeg(px.data(), UINT(px.size() * 2), kWidth, kHeight, &jpeg, &size, quality)) {
    state.SkipWithError("rgb565_to_jpeg failed");
    return;
  }
  std::vector<WORD> out(px.size());
  std::vector<BYTE> rgb(px.size() * 3);
  double ours = 0, direct = 0;
  for (auto _ : state) {
    const double t = Seconds([&] {
      if (!jpeg_to_rgb565(jpeg, size, kWidth, kHeight, out.data())) state.SkipWithError("jpeg_to_rgb565 failed");
    });
    direct += Seconds([&] { DirectDecode(jpeg, size, rgb); });
    ours += t;
    state.SetIterationTime(t);
  }
  std::free(jpeg);
  Report(state, ours, direct);
}
BENCHMARK(BM_Decode)->Arg(100)->Arg(75)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
