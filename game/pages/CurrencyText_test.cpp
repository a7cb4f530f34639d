#include "game/pages/CurrencyText.h"

#include <gtest/gtest.h>

#include <string>

#include "game/pages/GetGemButton.h"
#include "game/testing/WidgetFixture.h"

namespace {

using Tarvo::Framework::CurrencyType;

class CurrencyTextTest : public GameTesting::WidgetFixture {};

TEST_F(CurrencyTextTest, EveryBalanceDisplayFollowsItsCurrencyAtOnce) {
  auto first = TextObject("Gems");
  auto second = TextObject("Gems2");
  auto blind = TextObject("NoText", false);
  first->AddComponent<CurrencyText>();
  second->AddComponent<CurrencyText>();
  CurrencyText& counted = blind->AddComponent<CurrencyText>();
  first->SetActive(true);
  second->SetActive(true);
  blind->SetActive(true);
  Step();
  EXPECT_EQ(Shown(*first), "\u0661\u0660\u0660") << "100 in Persian digits";

  db->AddCurrency(CurrencyType::Gem, 50);
  EXPECT_EQ(Shown(*first), "\u0661\u0665\u0660");
  EXPECT_EQ(Shown(*second), "\u0661\u0665\u0660");
  EXPECT_EQ(counted.Count(), 150u) << "without a text the count is still kept";

  auto host = Engine::SceneObject::Create("GetGem");
  host->AddComponent<GetGemButton>().Click();
  EXPECT_EQ(first->GetComponent<CurrencyText>()->Count(), 250u);

  // A display destroyed before the database stops listening.
  Engine::Destroy(second.Get());
  Step();
  db->AddCurrency(CurrencyType::Gem, 1);
  EXPECT_EQ(Shown(*first), "\u0662\u0665\u0661");
}

}  // namespace
