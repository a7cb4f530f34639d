// PNG encoding of a window-sized screenshot (540 x 960 RGBA): flat panels, tiles and
// a band of busy pixels, as a UI screen looks. The encoder compresses once.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/platform/ImageCodec.h"

namespace {

Engine::Bytes ScreenLike(int width, int height) {
  Engine::Bytes rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
      const bool tile = (x / 60 + y / 32) % 3 == 0;
      p[0] = tile ? 51 : 20;
      p[1] = tile ? 153 : 24;
      p[2] = tile ? 76 : 40;
      if (y > 400 && y < 480) {  // text-like band
        noise = noise * 1664525u + 1013904223u;
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(noise >> 24);
      }
      p[3] = 255;
    }
  }
  return rgba;
}

void BM_EncodePngScreenshot(benchmark::State& state) {
  const int width = 540, height = 960;
  const Engine::Bytes rgba = ScreenLike(width, height);
  std::size_t size = 0;
  for (auto _ : state) {
    const Engine::Bytes png = Engine::EncodePng(width, height, rgba);
    size = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rgba.size()));
}
BENCHMARK(BM_EncodePngScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
