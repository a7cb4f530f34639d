#include "savegame/Price.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "io/SaveUtil.h"

namespace Tarvo::Framework {
namespace {

TEST(Price, SavesAndReadsBackInBothForms) {
  const Price five(5, CurrencyType::Gem);
  const std::string xml = IO::SaveUtil::SaveToXmlContent(five);
  EXPECT_NE(xml.find("<Root ><Count V=\"5\" /><Currency V=\"0\" /></Root>"), std::string::npos) << xml;
  Price back(9, static_cast<CurrencyType>(2));
  IO::SaveUtil::LoadFromXmlContent(back, xml);
  EXPECT_EQ(back, five);
  EXPECT_EQ(IO::SaveUtil::SaveToBinaryContent(Price(5, static_cast<CurrencyType>(1))),
            (std::vector<std::uint8_t>{1, 5, 0, 0, 0, 1, 0, 0, 0}));
  Price partial(7, CurrencyType::Gem);
  IO::SaveUtil::LoadFromXmlContent(partial, "<Root><Other V=\"1\"/><Currency V=\"3\"/></Root>");
  EXPECT_EQ(partial, Price(7, static_cast<CurrencyType>(3))) << "a missing child keeps its value";
}

TEST(Price, EqualityAndHash) {
  EXPECT_NE(Price(5, CurrencyType::Gem), Price(6, CurrencyType::Gem));
  EXPECT_NE(Price(5, CurrencyType::Gem), Price(5, static_cast<CurrencyType>(1)));
  EXPECT_EQ(Price::CreatePrice(), Price(0, CurrencyType::Gem));
  const std::unordered_set<Price> set = {Price(5, CurrencyType::Gem), Price(5, CurrencyType::Gem),
                                         Price(5, static_cast<CurrencyType>(1))};
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace Tarvo::Framework
