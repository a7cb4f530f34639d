// Inflate and deflate speed on 1 MB of save-like text (bytes of output per second).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Compression.h"

namespace {

std::vector<std::uint8_t> SaveLikeText() {
  std::string text;
  for (int i = 0; text.size() < (1u << 20); ++i) {
    text += "<E" + std::to_string(i % 100) + " V=\"" + std::to_string(i * 7919 % 100003) + "\" /><Name >\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 " +
            std::to_string(i) + "</Name>";
  }
  return {text.begin(), text.end()};
}

void BM_InflateRaw(benchmark::State& state) {
  auto plain = SaveLikeText();
  auto packed = Engine::Compression::DeflateRaw(plain);
  for (auto _ : state) benchmark::DoNotOptimize(Engine::Compression::InflateRaw(packed));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
  state.counters["ratio"] = static_cast<double>(plain.size()) / static_cast<double>(packed.size());
}
BENCHMARK(BM_InflateRaw);

void BM_DeflateRaw(benchmark::State& state) {
  auto plain = SaveLikeText();
  for (auto _ : state) benchmark::DoNotOptimize(Engine::Compression::DeflateRaw(plain));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_DeflateRaw);

}  // namespace
