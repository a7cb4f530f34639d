// Saving and loading a record tree in the binary and XML save forms.
// Goals (bytes of the saved form per second, Release build): binary save at
// least 1.5 GB/s and load at least 1 GB/s, and each at least as fast as a
// plain hand-written writer and reader of the same bytes (BM_PlainBinarySave,
// BM_PlainBinaryLoad); XML at least 50 MB/s each way; the XML document model
// builds its tree at least half as fast as pugixml builds its DOM from the
// same text (BM_XmlDom beside BM_PugixmlDom on three documents of about 1 MB,
// checked to give the same tree; freeing the tree is timed apart, in
// BM_XmlDomTeardown and BM_PugixmlDomTeardown); loading an element's
// attributes takes time in proportion to their count.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <pugixml.hpp>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/platform/XmlParser.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/SaveUtil.h"
#include "io/XmlDocument.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "io/testing/Price.h"

namespace {

using namespace Tarvo::Framework::IO;
using Testing::Price;

// A typical saved record: text, numbers, a position, small arrays, a value record.
class Entry final : public IStreamable {
 public:
  std::string Name;
  std::int32_t Score = 0;
  double Time = 0;
  bool Done = false;
  Engine::Vector3 Position;
  std::vector<float> Weights;
  std::vector<std::int32_t> Counts;
  Price Cost;

  static std::shared_ptr<Entry> Create() { return std::make_shared<Entry>(); }

  void Save(IXmlElement& e, XmlSaveStream& s) const override {
    e.AppendChild(s.Create("N", Name));
    e.AppendChild(s.Create("S", Score));
    e.AppendChild(s.Create("T", Time));
    e.AppendChild(s.Create("D", Done));
    e.AppendChild(s.Create("P", Position));
    e.AppendChild(s.Create("W", Weights));
    e.AppendChild(s.Create("C", Counts));
    e.AppendChild(s.Create("Cost", Cost));
  }
  void Save(BinarySaveStream& s) const override {
    s.Write(Name);
    s.Write(Score);
    s.Write(Time);
    s.Write(Done);
    s.Write(Position);
    s.Write(Weights);
    s.Write(Counts);
    s.Write(Cost);
  }
  void Load(IXmlElement& e, XmlLoadStream& s) override {
    for (IXmlElement& c : e.Children()) {
      const std::string& n = c.Name();
      if (n == "N") Name = s.ReadString(c);
      else if (n == "S") Score = s.ReadInt(c);
      else if (n == "T") Time = s.ReadDouble(c);
      else if (n == "D") Done = s.ReadBoolean(c);
      else if (n == "P") Position = s.ReadVector3(c);
      else if (n == "W") Weights = s.ReadFloatArray(c);
      else if (n == "C") Counts = s.ReadIntArray(c);
      else if (n == "Cost") Cost = s.ReadSavable<Price>(c, &Price::CreatePrice);
    }
  }
  void Load(BinaryLoadStream& s) override {
    if (auto text = s.ReadString()) {
      Name = std::move(*text);
    } else {
      Name.clear();
    }
    Score = s.ReadInt();
    Time = s.ReadDouble();
    Done = s.ReadBoolean();
    Position = s.ReadVector3();
    Weights = s.ReadFloatArray();
    Counts = s.ReadIntArray();
    Cost = s.ReadSavable<Price>(&Price::CreatePrice);
  }
};

class Tree final : public IStreamable {
 public:
  std::vector<std::shared_ptr<Entry>> Entries;
  void Save(IXmlElement& e, XmlSaveStream& s) const override { e.AppendChild(s.Create("Entries", Entries)); }
  void Save(BinarySaveStream& s) const override { s.Write(Entries); }
  void Load(IXmlElement& e, XmlLoadStream& s) override {
    if (IXmlElement* c = e.Item("Entries")) Entries = s.ReadSavableArray<Entry>(*c, &Entry::Create);
  }
  void Load(BinaryLoadStream& s) override { Entries = s.ReadSavableArray<Entry>(&Entry::Create); }
};

Tree MakeTree(int entries) {
  Tree t;
  for (int i = 0; i < entries; ++i) {
      auto e = std::make_shared<Entry>();
      e->Name = "entry number " + std::to_string(i);
      e->Score = i * 37 - 1000;
      e->Time = i * 0.125;
      e->Done = i % 3 == 0;
      e->Position = Engine::Vector3(static_cast<float>(i) * 0.5f, -1.25f, static_cast<float>(i % 100));
      for (int k = 0; k < 20; ++k) e->Weights.push_back(static_cast<float>(k) / 8.0f + static_cast<float>(i));
      for (int k = 0; k < 20; ++k) e->Counts.push_back(i * k);
      e->Cost = Price(i % 50, Testing::CurrencyType::Coin);
      t.Entries.push_back(std::move(e));
  }
  return t;
}

// About 1 MB in the binary form (4.3 MB as XML).
const Tree& Sample() {
  static const Tree tree = MakeTree(4800);
  return tree;
}

bool SameEntry(const Entry& a, const Entry& b) {
  return a.Name == b.Name && a.Score == b.Score && a.Time == b.Time && a.Done == b.Done &&
         a.Position.x == b.Position.x && a.Position.y == b.Position.y && a.Position.z == b.Position.z &&
         a.Weights == b.Weights && a.Counts == b.Counts && a.Cost.Count == b.Cost.Count &&
         a.Cost.Currency == b.Cost.Currency;
}

bool SameTree(const Tree& a, const Tree& b) {
  if (a.Entries.size() != b.Entries.size()) return false;
  for (std::size_t i = 0; i < a.Entries.size(); ++i) {
    if (!SameEntry(*a.Entries[i], *b.Entries[i])) return false;
  }
  return true;
}

// ---- The binary form beside plain code ------------------------------------
// What an engineer writes by hand for these records alone: a growing byte
// string, and a cursor over bytes that are trusted (no bounds, no budget, no
// UTF-8 check, no factories).

class PlainWriter {
 public:
  std::string bytes;

  template <class V>
  void Put(V value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(V));
  }
  void PutString(const std::string& text) {
    Put(std::uint8_t{1});
    auto length = static_cast<std::uint32_t>(text.size());
    for (; length >= 0x80; length >>= 7) Put(static_cast<std::uint8_t>(length | 0x80));
    Put(static_cast<std::uint8_t>(length));
    bytes.append(text);
  }
  template <class V>
  void PutArray(const std::vector<V>& values) {
    Put(static_cast<std::int32_t>(values.size()));
    bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(V));
  }
  void PutTree(const Tree& tree) {
    Put(std::uint8_t{1});
    Put(static_cast<std::int32_t>(tree.Entries.size()));
    for (const auto& e : tree.Entries) {
      Put(std::uint8_t{1});
      PutString(e->Name);
      Put(e->Score);
      Put(e->Time);
      Put(static_cast<std::uint8_t>(e->Done ? 1 : 0));
      Put(e->Position.x);
      Put(e->Position.y);
      Put(e->Position.z);
      PutArray(e->Weights);
      PutArray(e->Counts);
      Put(std::uint8_t{1});
      Put(e->Cost.Count);
      Put(static_cast<std::int32_t>(e->Cost.Currency));
    }
  }
};

class PlainReader {
 public:
  explicit PlainReader(const std::uint8_t* at) : at_(at) {}

  template <class V>
  V Get() {
    V value;
    std::memcpy(&value, at_, sizeof(V));
    at_ += sizeof(V);
    return value;
  }
  std::string GetString() {
    if (Get<std::uint8_t>() == 0) return {};
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      const auto b = Get<std::uint8_t>();
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    std::string text(reinterpret_cast<const char*>(at_), length);
    at_ += length;
    return text;
  }
  template <class V>
  std::vector<V> GetArray() {
    const auto count = static_cast<std::size_t>(Get<std::int32_t>());
    std::vector<V> values(count);
    std::memcpy(values.data(), at_, count * sizeof(V));
    at_ += count * sizeof(V);
    return values;
  }
  void GetTree(Tree& tree) {
    if (Get<std::uint8_t>() == 0) return;
    const auto count = static_cast<std::size_t>(Get<std::int32_t>());
    tree.Entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      auto e = std::make_shared<Entry>();
      if (Get<std::uint8_t>() != 0) {
        e->Name = GetString();
        e->Score = Get<std::int32_t>();
        e->Time = Get<double>();
        e->Done = Get<std::uint8_t>() != 0;
        e->Position.x = Get<float>();
        e->Position.y = Get<float>();
        e->Position.z = Get<float>();
        e->Weights = GetArray<float>();
        e->Counts = GetArray<std::int32_t>();
        if (Get<std::uint8_t>() != 0) {
          e->Cost.Count = Get<std::int32_t>();
          e->Cost.Currency = static_cast<decltype(e->Cost.Currency)>(Get<std::int32_t>());
        }
      }
      tree.Entries.push_back(std::move(e));
    }
  }

 private:
  const std::uint8_t* at_;  // not a Ref: a cursor over the caller's bytes for one read
};

void BM_BinarySave(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto content = SaveUtil::SaveToBinaryContent(Sample());
    bytes = content.size();
    benchmark::DoNotOptimize(content.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["form_bytes"] = static_cast<double>(bytes);
}

void BM_BinaryLoad(benchmark::State& state) {
  const auto content = SaveUtil::SaveToBinaryContent(Sample());
  {
    Tree check;
    SaveUtil::LoadFromBinaryContent(content, check);
    if (!SameTree(check, Sample())) {
      state.SkipWithError("the load reads another tree");
      return;
    }
  }
  for (auto _ : state) {
    Tree t;
    SaveUtil::LoadFromBinaryContent(content, t);
    benchmark::DoNotOptimize(t.Entries.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.size()));
}

void BM_PlainBinarySave(benchmark::State& state) {
  {
    PlainWriter check;
    check.PutTree(Sample());
    const auto content = SaveUtil::SaveToBinaryContent(Sample());
    if (check.bytes != std::string_view(reinterpret_cast<const char*>(content.data()), content.size())) {
      state.SkipWithError("the plain writer writes other bytes");
      return;
    }
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    PlainWriter writer;
    writer.PutTree(Sample());
    bytes = writer.bytes.size();
    benchmark::DoNotOptimize(writer.bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_PlainBinaryLoad(benchmark::State& state) {
  const auto content = SaveUtil::SaveToBinaryContent(Sample());
  {
    Tree check;
    PlainReader(content.data()).GetTree(check);
    if (!SameTree(check, Sample())) {
      state.SkipWithError("the plain reader reads another tree");
      return;
    }
  }
  for (auto _ : state) {
    Tree t;
    PlainReader(content.data()).GetTree(t);
    benchmark::DoNotOptimize(t.Entries.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.size()));
}

void BM_XmlSave(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string xml = SaveUtil::SaveToXmlContent(Sample());
    bytes = xml.size();
    benchmark::DoNotOptimize(xml.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["form_bytes"] = static_cast<double>(bytes);
}

void BM_XmlLoad(benchmark::State& state) {
  const std::string xml = SaveUtil::SaveToXmlContent(Sample());
  for (auto _ : state) {
    Tree t;
    SaveUtil::LoadFromXmlContent(t, xml);
    benchmark::DoNotOptimize(t.Entries.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}

// One element with many attributes (a damaged save): the time per attribute
// must stay flat as the count grows, never grow with it.
void BM_XmlLoadManyAttributes(benchmark::State& state) {
  std::string xml = "<a";
  for (std::int64_t i = 0; i < state.range(0); ++i) xml += " n" + std::to_string(i) + "=\"\"";
  xml += "/>";
  for (auto _ : state) {
    XmlDocument doc;
    doc.LoadXml(xml);
    benchmark::DoNotOptimize(doc.FirstChild());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- The document model beside pugixml ------------------------------------

// Long runs of Persian and Latin text with a few references and line breaks,
// as a localization table or a log of error reports holds.
std::string TextHeavyDocument() {
  const std::string persian =
      "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xAF\xD9\x86\xDB\x8C\xD8\xA7\xDB\x8C \xDA\xA9\xD9\x84\xD9\x85\xD9\x87 ";
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><Root >";
  for (int i = 0; xml.size() < (1u << 20); ++i) {
    xml += "<Entry Key=\"message_" + std::to_string(i) + "\" Lang=\"fa\" ><Text >";
    for (int k = 0; k < 12; ++k) xml += persian;
    xml += "&amp; \n";
    for (int k = 0; k < 6; ++k) xml += "The quick brown fox jumps over the lazy dog. ";
    xml += "&lt;b&gt;" + std::to_string(i * 7) + "</Text><Note >" + persian + "</Note></Entry>";
  }
  return xml + "</Root>";
}

// Many short attributes to an element and little else, as a sprite sheet, a
// level's tile layout or a table of settings holds: ten attributes a tile,
// numbers and names, one in Persian, now and then a reference.
std::string AttributeHeavyDocument() {
  const std::string label = "\xDA\xA9\xD8\xA7\xD8\xB4\xDB\x8C ";  // "kashi "
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><Root >";
  for (int layer = 0; xml.size() < (1u << 20); ++layer) {
    xml += "<Layer Name=\"layer_" + std::to_string(layer) + "\" Order=\"" + std::to_string(layer) + "\" >";
    for (int i = 0; i < 50; ++i) {
      const int id = layer * 50 + i;
      xml += "<Tile Id=\"" + std::to_string(id) + "\" Name=\"tile_" + std::to_string(id) + "\" X=\"" +
             std::to_string(i % 10 * 32) + "\" Y=\"" + std::to_string(i / 10 * 32) +
             "\" Width=\"32\" Height=\"32\" Pivot=\"0.5,0.5\" Flip=\"" + (id % 2 == 0 ? "False" : "True") +
             "\" Tint=\"" + (id % 10 == 0 ? "&quot;red&quot; &amp; blue" : "1,1,1,1") + "\" Label=\"" + label +
             std::to_string(id) + "\" />";
    }
    xml += "</Layer>";
  }
  return xml + "</Root>";
}

// glibc hands the top of its heap back to the system when a free leaves more
// than a threshold there, and moves that threshold with the sizes it has seen.
// Whether a model rebuilds its tree in reused memory or in fresh pages (a page
// fault each 4 KiB, more than doubling pugixml's load) then depends on which
// blocks happen to lie at the top after the runs before. Fixed thresholds let
// both models reuse their memory alike, whatever ran first.
void SteadyHeap() {
  static const bool steady = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return true;
  }();
  (void)steady;
}

// 0: the save form of a record tree; 1: text-heavy; 2: attribute-heavy. Each about 1 MB.
const std::string& DomDocument(std::int64_t which) {
  SteadyHeap();
  static const std::string saveForm = SaveUtil::SaveToXmlContent(MakeTree(1150));
  static const std::string textHeavy = TextHeavyDocument();
  static const std::string attributeHeavy = AttributeHeavyDocument();
  if (which == 1) return textHeavy;
  return which == 2 ? attributeHeavy : saveForm;
}

// pugixml as close to our model as its options go: references decoded, text
// and attribute values as written (no line-end or white-space conversion),
// white-space-only text dropped.
constexpr unsigned kPugiOptions = pugi::parse_escapes | pugi::parse_cdata;

// The same names, attributes, texts and children in the same order; a pugixml
// element's text and CDATA children count joined, as our model joins them.
bool SameTree(const XmlElement& ours, const pugi::xml_node& theirs) {
  if (ours.Name() != theirs.name()) return false;
  std::size_t a = 0;
  for (pugi::xml_attribute attribute : theirs.attributes()) {
    if (a >= ours.Attributes().size()) return false;
    const XmlAttribute& mine = ours.Attributes()[a++];
    if (mine.Name != attribute.name() || mine.Value.value_or("") != attribute.value()) return false;
  }
  if (a != ours.Attributes().size()) return false;
  std::string text;
  std::size_t c = 0;
  for (pugi::xml_node child : theirs.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    auto& self = const_cast<XmlElement&>(ours);
    if (c >= self.ChildCount()) return false;
    if (!SameTree(static_cast<const XmlElement&>(self.ChildAt(c++)), child)) return false;
  }
  return c == ours.ChildCount() && ours.Value().value_or("") == text;
}

// Both trees are whole when the load returns (every element, attribute and
// text made), so the load alone is what the code that reads a document waits for.
void BM_XmlDom(benchmark::State& state) {
  const std::string& xml = DomDocument(state.range(0));
  {
    XmlDocument doc;
    doc.LoadXml(xml);
    pugi::xml_document peer;
    peer.load_buffer(xml.data(), xml.size(), kPugiOptions, pugi::encoding_utf8);
    if (doc.ChildCount() != 1 || !SameTree(*doc.FindElement("Root"), peer.child("Root"))) {
      state.SkipWithError("the two trees differ");
      return;
    }
  }
  for (auto _ : state) {
    auto doc = std::make_unique<XmlDocument>();
    doc->LoadXml(xml);
    benchmark::DoNotOptimize(doc->FirstChild());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}

// Freeing a loaded tree, alone.
void BM_XmlDomTeardown(benchmark::State& state) {
  const std::string& xml = DomDocument(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<XmlDocument>();
    doc->LoadXml(xml);
    state.ResumeTiming();
    doc.reset();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}

// The event parser alone on the same documents, with a handler that does nothing.
void BM_XmlParseOnly(benchmark::State& state) {
  const std::string& xml = DomDocument(state.range(0));
  Engine::XmlHandler quiet;
  for (auto _ : state) {
    const Engine::XmlParseResult result = Engine::XmlParser::Parse(xml, quiet);
    if (!result.ok) state.SkipWithError(result.message.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}

void BM_PugixmlDom(benchmark::State& state) {
  const std::string& xml = DomDocument(state.range(0));
  for (auto _ : state) {
    auto doc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = doc->load_buffer(xml.data(), xml.size(), kPugiOptions, pugi::encoding_utf8);
    if (!result) state.SkipWithError(result.description());
    benchmark::DoNotOptimize(doc->first_child());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}

void BM_PugixmlDomTeardown(benchmark::State& state) {
  const std::string& xml = DomDocument(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<pugi::xml_document>();
    doc->load_buffer(xml.data(), xml.size(), kPugiOptions, pugi::encoding_utf8);
    state.ResumeTiming();
    doc.reset();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}

// A compressed save that inflates into 27 million elements: the document's
// load budget refuses it with a format error after a bounded tree. Run it
// alone (--benchmark_filter=Flood) for peak_rss_MB to show its own peak.
void BM_DecompressXmlFlood(benchmark::State& state) {
  static const std::string packed = [] {
    std::string flood = "<Root>";
    flood.reserve(27'000'000u * 4 + 16);
    for (int i = 0; i < 27'000'000; ++i) flood += "<a/>";
    return SaveUtil::Compress(flood + "</Root>");
  }();
  for (auto _ : state) {
    Tree t;
    try {
      SaveUtil::DecompressXml(t, packed);
      state.SkipWithError("the flood loaded");
    } catch (const Engine::FormatException&) {
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["compressed_bytes"] = static_cast<double>(packed.size());
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_BinarySave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBinarySave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBinaryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoadManyAttributes)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
// document 0: the save form of a record tree; 1: text-heavy; 2: attribute-heavy.
BENCHMARK(BM_XmlDom)->ArgName("document")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlDom)->ArgName("document")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseOnly)->ArgName("document")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
// A fixed count: the untimed load of each round would otherwise be repeated
// until the short teardowns add up to the minimum time.
BENCHMARK(BM_XmlDomTeardown)->ArgName("document")->DenseRange(0, 2)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlDomTeardown)
    ->ArgName("document")
    ->DenseRange(0, 2)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressXmlFlood)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
