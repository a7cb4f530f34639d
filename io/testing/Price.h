// The save stream tests use the entity database's real Price record. Its
// currency enumeration has one member; the tests also need a second currency
// number, to show that the number itself is saved, so CurrencyType here names
// the real values (Coin is currency number 1).
#pragma once

#include "savegame/Price.h"

namespace Tarvo::Framework::IO::Testing {

using Price = Tarvo::Framework::Price;

struct CurrencyType {
  static constexpr Tarvo::Framework::CurrencyType Gem = Tarvo::Framework::CurrencyType::Gem;
  static constexpr auto Coin = static_cast<Tarvo::Framework::CurrencyType>(1);
};

}  // namespace Tarvo::Framework::IO::Testing
