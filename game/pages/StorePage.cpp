/*
 * Shows the pack list on the store's cards and grants a pack when its card is pressed. Show copies
 * product ids and prices onto the items by position; a press then sends the stored id back to Buy,
 * which looks the pack up again and decides what to grant. The change is made first and saved
 * last, so the save includes it.
 */
#include "game/pages/StorePage.h"

#include <utility>

#include "core/localization/Format.h"
#include "core/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/pages/GameMainMenu.h"
#include "game/pages/Texts.h"
#include "game/startup/GameAds.h"
#include "game/startup/GameSaver.h"
#include "game/words/GameDatabase.h"
#include "services/servercontrol/PriceManager.h"

using Tarvo::Framework::Format;
using Element = Tarvo::Framework::UI::Dialog::ElementData;
using ElementType = Tarvo::Framework::UI::Dialog::DialogElementType;

// Returns the first match if an id occurs twice. The pointer refers into Packs and is valid only
// until that vector changes.
const GemPackList::Pack* GemPackList::Find(const std::string& productId, int* index) const {
  for (std::size_t i = 0; i < Packs.size(); ++i) {
    if (Packs[i].ProductId != productId) continue;
    if (index != nullptr) *index = static_cast<int>(i);
    return &Packs[i];
  }
  if (index != nullptr) *index = -1;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Items

void BuyCurrencyItem::Select() {
  // The page is looked up on the first press and kept for later ones.
  if (!_Page) _Page = GetComponentInParent<StorePage>(true);
  if (StorePage* page = _Page.Get()) page->Buy(_ProductId);
}

// ---------------------------------------------------------------------------
// Page

void StorePage::Show(bool wasInStack) {
  UIPage::Show(wasInStack);
  if (!Packs) return;
  // Stops at the shorter of the two lists, so surplus items keep their old id and texts.
  for (std::size_t i = 0; i < Items.size() && i < Packs->Packs.size(); ++i) {
    BuyCurrencyItem* item = Items[i].Get();
    if (item == nullptr) continue;
    const GemPackList::Pack& pack = Packs->Packs[i];
    item->SetProductId(pack.ProductId);
    if (Engine::UI::Text* credits = item->Credits.Get()) credits->SetText(Format::Convert(pack.Credits));
    if (Engine::UI::Text* price = item->Price.Get()) price->SetText(Format::ConvertPrice(pack.Price));
  }
}

int StorePage::GrantedCredits(const GemPackList::Pack& pack) {
  const auto package = Tarvo::ServerControl::PriceManager::GetPackage(pack.ProductId);
  // If the server lists 80 for a pack of 50, 80 is granted; a server value of 0 or -3 falls back
  // to 50.
  return package != nullptr && package->Credits() >= 1 ? package->Credits() : pack.Credits;
}

void StorePage::Buy(const std::string& productId) {
  if (!Packs) return;
  int index = -1;
  const GemPackList::Pack* pack = Packs->Find(productId, &index);
  if (pack == nullptr) return;
  if (pack->Credits <= 0) {
    // Among packs without gems only the one at the fixed index has an effect, so moving the
    // remove-ads product in the list changes what buying it does.
    if (index != GemPackList::RemoveAdsIndex) return;
    GameAds::SetAdsRemoved();
    GameSaver::SaveNow(false);  // a purchase is kept even if the app is killed now
    return;
  }
  // The same count goes to the currency and to the dialog, so the player is told the amount
  // granted.
  const int count = GrantedCredits(*pack);
  if (GameDatabase* db = GameDatabase::Instance()) db->AddCurrency(pack->Currency, count);
  if (GameMainMenu* menu = GameMainMenu::Instance()) {
    if (TransactionDialog* dialog = menu->Transaction.Get()) dialog->ShowTransaction(pack->Icon, count);
  }
  GameSaver::SaveNow(false);
}

// ---------------------------------------------------------------------------
// Transaction dialog

void TransactionDialog::ShowTransaction(std::shared_ptr<Engine::UI::Sprite> icon, int count) {
  if (Engine::UI::Text* text = Count.Get()) text->SetText(Format::ConvertPrice(count));
  ShowDialog(nullptr, {Element(ElementType::Title, Texts::TITLE_TransactionSuccess()),
                       Element(ElementType::Confirm, Texts::BTN_Thanks()), Element(ElementType::Icon, std::move(icon))});
}
