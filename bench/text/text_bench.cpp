// Shaping throughput of our converter against GNU FriBidi (fribidi_log2vis,
// which shapes with FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC) on the same
// inputs: a 40-character line and a 10,000-character paragraph of mixed
// Persian text with digits and Latin words, in two pairs of the same form of
// work: UTF-8 in and a new UTF-8 string out (ours through the converter and
// through the facade, FriBidi with its conversions); and ready code units
// into a reused buffer, no conversions (ours UTF-16, FriBidi UTF-32).
// Counter "allocs": operator new calls per conversion (the shared allocation
// counter). Ours must stay at 1 from UTF-8 (the result string), 0 from UTF-16.
#include <benchmark/benchmark.h>
#include <fribidi.h>

#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "text/Persian.h"
#include "text/PersianCharacterMap.h"
#include "text/PersianTextConverter.h"
#include "text/Utf.h"

namespace {

using Tarvo::Framework::Text::Persian;
using Tarvo::Framework::Text::PersianCharacterMap;
using Tarvo::Framework::Text::PersianTextConverter;
namespace Utf = Tarvo::Framework::Text::Utf;

// Exactly `units` UTF-16 code units of mixed text, built from a fixed word list.
std::string MixedText(std::size_t units) {
  const char* words[] = {
      "\u0633\u0644\u0627\u0645", "\u06A9\u062A\u0627\u0628", "\u0645\u06CC\u200C\u0631\u0648\u0645",
      "\u0628\u0627\u0632\u06CC", "\u0627\u0644\u0644\u0647", "\u062F\u0631", "\u0627\u0632",
      "\u0648", "12.5", "\u0647\u0641\u062A\u0647", "Android", "\u067E\u0698\u0648\u0647\u0634",
      "\u06AF\u0644\u0647\u0627", "2024", "\u0686\u0634\u0645\u060C", "\u0639\u0644\u0627\u0642\u0647",
      "OK", "\u0633\u0627\u0639\u062A.", "\u06F1\u06F3\u06F9\u06F8", "\u062A\u0648\u0645\u0627\u0646"};
  std::u16string text;
  std::size_t k = 0;
  while (text.size() < units) {
    if (!text.empty()) text += u' ';
    text += Utf::ToUtf16(words[(k * 7 + 3) % std::size(words)]);
    ++k;
  }
  text.resize(units);
  if (text.back() >= 0xD800 && text.back() <= 0xDFFF) text.back() = u' ';
  return Utf::ToUtf8(text);
}

const std::string& Line() {
  static const std::string text = MixedText(40);
  return text;
}
const std::string& Paragraph() {
  static const std::string text = MixedText(10000);
  return text;
}

// Times `shape` on text after one warm call, counting its allocations.
template <class Shape>
void TimeShaping(benchmark::State& state, const std::string& text, Shape shape) {
  benchmark::DoNotOptimize(shape(text));  // grows the pool once
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    std::string shaped = shape(text);
    benchmark::DoNotOptimize(shaped.data());
  }
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Ours(benchmark::State& state, const std::string& text) {
  PersianTextConverter converter(std::make_shared<PersianCharacterMap>(false), 100);
  TimeShaping(state, text, [&](const std::string& t) { return converter.Convert(std::string_view(t)); });
}

// The converter on UTF-16 into a reused buffer: the same form of work as
// FriBidi on ready UTF-32 (no conversions, no result string).
void OursUtf16(benchmark::State& state, const std::string& text) {
  PersianTextConverter converter(std::make_shared<PersianCharacterMap>(false), 100);
  const std::u16string logical = Utf::ToUtf16(text);
  std::u16string visual;
  converter.ConvertInto(logical, visual);  // grows the pool and the buffer once
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    converter.ConvertInto(logical, visual);
    benchmark::DoNotOptimize(visual.data());
  }
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// What callers use: the facade's shared converter (no line break, no wrap).
void OursFacade(benchmark::State& state, const std::string& text) {
  TimeShaping(state, text, [](const std::string& t) { return Persian::Convert(t, -1); });
}

// FriBidi from UTF-8 to UTF-8; its buffers are made once, outside the timing.
void FriBidiUtf8(benchmark::State& state, const std::string& text) {
  std::vector<FriBidiChar> logical(text.size() + 1), visual(text.size() + 1);
  std::string out(text.size() * 4 + 1, '\0');
  for (auto _ : state) {
    const FriBidiStrIndex length = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(text.size()), logical.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, nullptr, nullptr);
    const FriBidiStrIndex bytes =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), length, out.data());
    std::string shaped(out.data(), static_cast<std::size_t>(bytes));
    benchmark::DoNotOptimize(shaped.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// FriBidi alone on ready UTF-32: no conversions, no result string.
void FriBidiUtf32(benchmark::State& state, const std::string& text) {
  std::vector<FriBidiChar> logical(text.size() + 1), visual(text.size() + 1);
  const FriBidiStrIndex length = fribidi_charset_to_unicode(
      FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(text.size()), logical.data());
  for (auto _ : state) {
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(visual.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Ours_Line40(benchmark::State& s) { Ours(s, Line()); }
void BM_OursFacade_Line40(benchmark::State& s) { OursFacade(s, Line()); }
void BM_OursUtf16_Line40(benchmark::State& s) { OursUtf16(s, Line()); }
void BM_FriBidiUtf8_Line40(benchmark::State& s) { FriBidiUtf8(s, Line()); }
void BM_FriBidiUtf32_Line40(benchmark::State& s) { FriBidiUtf32(s, Line()); }
void BM_Ours_Paragraph10k(benchmark::State& s) { Ours(s, Paragraph()); }
void BM_OursFacade_Paragraph10k(benchmark::State& s) { OursFacade(s, Paragraph()); }
void BM_OursUtf16_Paragraph10k(benchmark::State& s) { OursUtf16(s, Paragraph()); }
void BM_FriBidiUtf8_Paragraph10k(benchmark::State& s) { FriBidiUtf8(s, Paragraph()); }
void BM_FriBidiUtf32_Paragraph10k(benchmark::State& s) { FriBidiUtf32(s, Paragraph()); }

BENCHMARK(BM_Ours_Line40);
BENCHMARK(BM_OursFacade_Line40);
BENCHMARK(BM_OursUtf16_Line40);
BENCHMARK(BM_FriBidiUtf8_Line40);
BENCHMARK(BM_FriBidiUtf32_Line40);
BENCHMARK(BM_Ours_Paragraph10k);
BENCHMARK(BM_OursFacade_Paragraph10k);
BENCHMARK(BM_OursUtf16_Paragraph10k);
BENCHMARK(BM_FriBidiUtf8_Paragraph10k);
BENCHMARK(BM_FriBidiUtf32_Paragraph10k);

}  // namespace

BENCHMARK_MAIN();
