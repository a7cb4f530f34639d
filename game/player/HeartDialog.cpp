/*
 * Keeps the lives dialog in step with the Hearts counter and carries out its two offers. Opening
 * the dialog or a change raised by the HeartWatch leads to UpdateUI, while Update refreshes the
 * fill and the movie button per frame. The offers change the counter without touching the display,
 * which follows through the watch.
 */
#include "game/player/HeartDialog.h"

#include "core/localization/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pages/GameMainMenu.h"
#include "game/player/Hearts.h"
#include "game/startup/GameAds.h"
#include "game/words/GameDatabase.h"
#include "ui/pages/TimeTexts.h"

using Tarvo::Framework::Format;
using Tarvo::Framework::Price;

namespace {

void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable) {
  if (Engine::UI::Button* b = button.Get()) b->SetInteractable(interactable);
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value) {
  if (Engine::UI::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

void HeartDialog::Awake() {
  UIDialog::Awake();
  _Watch = GetComponent<HeartWatch>();
  if (HeartWatch* watch = _Watch.Get()) watch->Changed.Add(this, &HeartDialog::OnChanged);
}

void HeartDialog::OnDestroy() {
  // Undoes the subscription made in Awake, so a watch that outlives the dialog keeps no callback
  // into it.
  if (HeartWatch* watch = _Watch.Get()) watch->Changed.Remove(this, &HeartDialog::OnChanged);
  UIDialog::OnDestroy();
}

void HeartDialog::Show(bool wasInStack) {
  UIDialog::Show(wasInStack);
  GameAds::Prepare(GameAds::NewHeartZone);
  UpdateUI();
}

void HeartDialog::Update() {
  UIDialog::Update();
  Hearts* hearts = Hearts::Instance();
  if (hearts == nullptr) return;
  if (Engine::UI::Image* fill = Fill.Get()) fill->SetFillAmount(hearts->FillPercent());
  SetInteractable(MovieButton, !hearts->IsFull());
}

void HeartDialog::UpdateUI() {
  Hearts* hearts = Hearts::Instance();
  if (hearts == nullptr) return;
  SetInteractable(MovieButton, !hearts->IsFull());
  if (auto* timer = Timer.Get()) timer->SetTimeLeft(hearts->TimeLeftToNextTag());
  SetInteractable(RefillButton, hearts->Count() == 0);
  SetText(RefillCountText, "\u00D7" + Format::Convert(hearts->Max()));
  SetText(RefillPriceText, Format::Convert(hearts->RefillAllPrice().Count));
}

void HeartDialog::ShowMovie() {
  GameAds::Show(GameAds::NewHeartZone, true, [](bool completed) {
    // Runs when the ad ends. It captures nothing and looks Hearts up again, so it does not depend
    // on the dialog still being there.
    if (!completed) return;
    if (Hearts* hearts = Hearts::Instance()) hearts->AddFree();
  });
}

void HeartDialog::RefillAll() {
  Hearts* hearts = Hearts::Instance();
  GameDatabase* db = GameDatabase::Instance();
  if (hearts == nullptr || db == nullptr) return;
  if (db->CanBuy(hearts->RefillAllPrice())) {
    hearts->RefillAll(true);
    return;
  }
  // Closes this dialog first, so the prompt takes its place instead of lying over it.
  Back();
  GameMainMenu::OpenStore(true);
}
