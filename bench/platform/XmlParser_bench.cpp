// XML parsing speed on a 1 MB document in the save form (goal: at least 100 MB/s).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/XmlParser.h"

namespace {

// Numbers in V attributes, Persian strings as text, arrays of E items, a byte
// array with escapes and control characters, CDATA: what the save streams write.
std::string SaveDocument() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><Root >";
  for (int i = 0; xml.size() < (1u << 20); ++i) {
    xml += "<Profile ><Id V=\"" + std::to_string(i) + "\" /><Score V=\"" + std::to_string(i * 31) +
           ".5\" /><Name >\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xAF\xD9\x86\xDB\x8C\xD8\xA7 " + std::to_string(i) +
           "</Name><Words Lgh=\"3\" ><E0 >\xDA\xA9\xD9\x84\xD9\x85\xD9\x87</E0><E1 >word</E1><E2 /></Words>"
           "<Key V=\"\x01\x02&amp;&quot;&lt;\xC3\xBF\x7f\" /><Note ><![CDATA[<b>x</b>]]></Note></Profile>";
  }
  return xml + "</Root>";
}

class Counting : public Engine::XmlHandler {
 public:
  std::size_t count = 0;
  void StartElement(std::string_view, std::span<const Engine::XmlAttribute> attributes) override {
    count += 1 + attributes.size();
  }
  void CharacterData(std::string_view text) override { count += text.size(); }
};

void BM_XmlParse1MB(benchmark::State& state) {
  std::string xml = SaveDocument();
  for (auto _ : state) {
    Counting handler;
    auto result = Engine::XmlParser::Parse(xml, handler);
    if (!result.ok) state.SkipWithError(result.message.c_str());
    benchmark::DoNotOptimize(handler.count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_XmlParse1MB);

}  // namespace
