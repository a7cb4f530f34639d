/*
 * Publishes the game's heart counter and passes its changes on by polling. HeartWatch compares the
 * count with the one it last saw, and HeartsUI redraws when the watch on its own object reports a
 * difference.
 */
#include "game/player/Hearts.h"

#include "core/localization/Format.h"
#include "engine/ui/Text.h"

using Tarvo::Framework::Format;
using Tarvo::Framework::Price;

namespace {

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value) {
  if (Engine::UI::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

// ---------------------------------------------------------------------------
// Hearts

Price Hearts::RefillAllPrice() { return Price(RefillAllGems, Tarvo::Framework::CurrencyType::Gem); }

void Hearts::Awake() {
  Dogtags::Awake();
  _Instance = this;
}

void Hearts::OnDestroy() {
  // An older Hearts destroyed after a newer one woke must not clear the newer one's entry.
  if (_Instance.Get() == this) _Instance.Reset();
  Dogtags::OnDestroy();
}

// ---------------------------------------------------------------------------
// HeartWatch

void HeartWatch::Start() { Check(); }

void HeartWatch::Update() { Check(); }

void HeartWatch::Check() {
  Hearts* hearts = Hearts::Instance();
  if (hearts == nullptr) return;
  const int count = hearts->Count();
  if (count == _Count) return;
  // Stored before raising, so a listener reading LastCount gets the new value. Two hearts used
  // within one frame give a single raise, 5 to 3.
  _Count = count;
  OnChanged();
}

void HeartWatch::OnChanged() { Changed.Raise(_Count); }

// ---------------------------------------------------------------------------
// HeartsUI

void HeartsUI::Awake() {
  _Watch = GetComponent<HeartWatch>();
  if (HeartWatch* watch = _Watch.Get()) watch->Changed.Add(this, &HeartsUI::OnChanged);
}

void HeartsUI::OnDestroy() {
  if (HeartWatch* watch = _Watch.Get()) watch->Changed.Remove(this, &HeartsUI::OnChanged);
}

// Draws the count without waiting for a change, which covers a count of 0 at start.
void HeartsUI::OnEnable() { UpdateUI(); }

void HeartsUI::UpdateUI() {
  if (Hearts* hearts = Hearts::Instance()) SetText(Count, Format::Convert(hearts->Count()));
}
