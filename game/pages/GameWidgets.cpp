#include "game/pages/GameWidgets.h"

#include <utility>

#include "core/localization/Format.h"
#include "engine/ui/Text.h"
#include "game/startup/GlobalSettings.h"
#include "game/words/GameDatabase.h"

using Tarvo::Framework::CurrencyType;
using Tarvo::Framework::Format;

// ---------------------------------------------------------------------------
// CurrencyText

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

// ---------------------------------------------------------------------------
// LevelText

void LevelText::Awake() { _Text = GetComponent<Engine::UI::Text>(); }

void LevelText::OnEnable() {
  Engine::UI::Text* text = _Text.Get();
  if (text == nullptr) return;
  GameDatabase* db = GameDatabase::Instance();
  const int level = db != nullptr ? db->GameLevel() : 0;
  text->SetText(level > 0 ? Format::Convert(level) : std::string());
}

// ---------------------------------------------------------------------------
// SoundButton

void SoundButton::Start() { RefreshImage(); }

void SoundButton::RefreshImage() {
  GlobalSettings* root = GlobalSettings::MyInstance();
  const bool on = root != nullptr && root->Settings().MasterVolume() > 0.01f;
  if (Engine::SceneObject* o = On.Get()) o->SetActive(on);
  if (Engine::SceneObject* o = Off.Get()) o->SetActive(!on);
}

void SoundButton::ToggleSound() {
  GlobalSettings* root = GlobalSettings::MyInstance();
  if (root == nullptr) return;
  Tarvo::Framework::Settings& settings = root->Settings();
  settings.SetMasterVolume(settings.MasterVolume() > 0.1f ? 0.0f : 1.0f);
  root->SaveSettings();
  RefreshImage();
}

// ---------------------------------------------------------------------------
// TextSync, GetGemButton, RandomActive

void TextSync::SetText(std::string text) {
  _Text = std::move(text);
  for (const auto& t : Texts) {
    if (Engine::UI::Text* component = t.Get()) component->SetText(_Text);
  }
}

void GetGemButton::Click() {
  if (GameDatabase* db = GameDatabase::Instance()) db->AddCurrency(CurrencyType::Gem, Gems);
}

void RandomActive::OnEnable() { _TW.Begin(Interval.Random()); }

void RandomActive::Update() {
  if (!_TW.IsOver()) return;
  _TW.Begin(Interval.Random());
  if (Engine::SceneObject* target = Target.Get()) target->SetActive(true);
}
