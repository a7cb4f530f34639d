// Minimal stand-in for the entity database's Price value record, for the save
// stream tests only (the real one belongs to the save game and database
// folder, which replaces this). Count and Currency, each an int32, in XML the
// children "Count" and "Currency".
#pragma once

#include <cstdint>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IStreamable.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::IO::Testing {

enum class CurrencyType : std::int32_t { Gem = 0, Coin = 1 };

struct Price final : IStreamable {
  static constexpr bool IsValueRecord = true;

  std::int32_t Count = 0;
  CurrencyType Currency = CurrencyType::Gem;

  Price() = default;
  Price(std::int32_t count, CurrencyType currency) : Count(count), Currency(currency) {}
  static Price CreatePrice() { return {}; }

  void Save(IXmlElement& e, XmlSaveStream& stream) const override {
    e.AppendChild(stream.Create("Count", Count));
    e.AppendChild(stream.Create("Currency", static_cast<std::int32_t>(Currency)));
  }
  void Save(BinarySaveStream& stream) const override {
    stream.Write(Count);
    stream.Write(static_cast<std::int32_t>(Currency));
  }
  void Load(IXmlElement& e, XmlLoadStream& stream) override {
    for (IXmlElement& child : e.Children()) {
      if (child.Name() == "Count") {
        Count = stream.ReadInt(child);
      } else if (child.Name() == "Currency") {
        Currency = static_cast<CurrencyType>(stream.ReadInt(child));
      }
    }
  }
  void Load(BinaryLoadStream& stream) override {
    Count = stream.ReadInt();
    Currency = static_cast<CurrencyType>(stream.ReadInt());
  }

  bool operator==(const Price& o) const { return Count == o.Count && Currency == o.Currency; }
};

}  // namespace Tarvo::Framework::IO::Testing
