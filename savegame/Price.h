// Price: an amount in one currency, a value record (never absent). Saved as
// Count then Currency, each a 32-bit int: in XML the children "Count" and
// "Currency" (read by name in any order, other children ignored, a missing one
// keeps its value); in binary the two ints with no tag or length. Header only,
// so that the save stream tests can use the real record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IStreamable.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework {

// A currency's number is also its slot in the database's limits (0 to 19).
enum class CurrencyType : std::int32_t { Gem = 0 };

struct Price final : IO::IStreamable {
  static constexpr bool IsValueRecord = true;

  std::int32_t Count = 0;
  CurrencyType Currency = CurrencyType::Gem;

  Price() = default;
  Price(std::int32_t count, CurrencyType currency) : Count(count), Currency(currency) {}
  static Price CreatePrice() { return {}; }

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override {
    e.AppendChild(stream.Create("Count", Count));
    e.AppendChild(stream.Create("Currency", static_cast<std::int32_t>(Currency)));
  }
  void Save(IO::BinarySaveStream& stream) const override {
    stream.Write(Count);
    stream.Write(static_cast<std::int32_t>(Currency));
  }
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override {
    for (IO::IXmlElement& child : e.Children()) {
      if (child.Name() == "Count") {
        Count = stream.ReadInt(child);
      } else if (child.Name() == "Currency") {
        Currency = static_cast<CurrencyType>(stream.ReadInt(child));
      }
    }
  }
  void Load(IO::BinaryLoadStream& stream) override {
    Count = stream.ReadInt();
    Currency = static_cast<CurrencyType>(stream.ReadInt());
  }

  bool Equals(const Price& o) const { return Count == o.Count && Currency == o.Currency; }
  bool operator==(const Price& o) const { return Equals(o); }
  std::int32_t GetHashCode() const { return Count ^ (static_cast<std::int32_t>(Currency) << 16); }
};

}  // namespace Tarvo::Framework

template <>
struct std::hash<Tarvo::Framework::Price> {
  std::size_t operator()(const Tarvo::Framework::Price& p) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
  }
};
