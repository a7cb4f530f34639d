#include "game/pages/CurrencyText.h"

#include "core/localization/Format.h"
#include "engine/ui/Text.h"
#include "game/words/GameDatabase.h"

using Tarvo::Framework::CurrencyType;
using Tarvo::Framework::Format;

void CurrencyText::Start() {
  _Text = GetComponent<Engine::UI::Text>();
  _Database = GameDatabase::Instance();
  if (GameDatabase* db = _Database.Get()) db->CurrencyChanged.Add(this, &CurrencyText::OnCurrencyChanged);
  UpdateText();
}

void CurrencyText::OnDestroy() {
  if (GameDatabase* db = _Database.Get()) db->CurrencyChanged.Remove(this, &CurrencyText::OnCurrencyChanged);
}

void CurrencyText::OnCurrencyChanged(Tarvo::Framework::Database&, CurrencyType type) {
  if (type == Currency) UpdateText();
}

void CurrencyText::UpdateText() {
  const GameDatabase* db = GameDatabase::Instance();
  _Count = db != nullptr ? db->GetCurrencyCount(Currency) : 0u;
  if (Engine::UI::Text* text = _Text.Get()) text->SetText(Format::Convert(_Count));
}
