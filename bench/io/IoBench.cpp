// Saving and loading a record tree in the binary and XML save forms.
// Goals: binary at least 200 MB/s, XML at least 50 MB/s, each way (bytes of
// the saved form per second, Release build); loading an element's attributes
// takes time in proportion to their count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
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
    Name = s.ReadString().value_or("");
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

// About 1 MB in the binary form.
const Tree& Sample() {
  static const Tree tree = [] {
    Tree t;
    for (int i = 0; i < 4800; ++i) {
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
  }();
  return tree;
}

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
  for (auto _ : state) {
    Tree t;
    SaveUtil::LoadFromBinaryContent(content, t);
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

BENCHMARK(BM_BinarySave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoadManyAttributes)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
