#include "game/pages/GetGemButton.h"

#include "game/words/GameDatabase.h"

using Tarvo::Framework::CurrencyType;

void GetGemButton::Click() {
  if (GameDatabase* db = GameDatabase::Instance()) db->AddCurrency(CurrencyType::Gem, Gems);
}
