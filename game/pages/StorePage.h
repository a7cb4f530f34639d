// The store: gem packs and the remove-ads product.
//   GemPackList        the pack list, a data asset set in the editor: the gem packs
//                      shown by the store's items first, the remove-ads product
//                      at RemoveAdsIndex.
//   StorePage          fills its items from the list each time it is shown and
//                      grants a bought pack at once: its gems (the server price
//                      list's Credits for the product when that is at least 1),
//                      the transaction dialog when there is a main menu, and a
//                      save without a cloud copy. The remove-ads product sets the
//                      ads-removed flag (GameAds). No payment provider exists on
//                      the desktop, so nothing is charged.
//   BuyCurrencyItem    one pack's card; its button buys its product.
//   TransactionDialog  tells the player what was granted.
// An unknown product id, or a store without a list, grants nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/pages/UIDialog.h"
#include "game/pages/UIPage.h"
#include "savegame/Price.h"

namespace Engine::UI {
class Sprite;
class Text;
}  // namespace Engine::UI

struct GemPackList {
  static constexpr int RemoveAdsIndex = 5;

  struct Pack {
    std::string ProductId;
    Tarvo::Framework::CurrencyType Currency = Tarvo::Framework::CurrencyType::Gem;
    int Credits = 0;
    int Price = 0;
    std::shared_ptr<Engine::UI::Sprite> Icon;
  };
  std::vector<Pack> Packs;

  // The pack of that product id and its index; nullptr and -1 when none.
  const Pack* Find(const std::string& productId, int* index = nullptr) const;
};

class StorePage;

class BuyCurrencyItem : public Engine::Component {
 public:
  // Set in the editor.
  Engine::Ref<Engine::UI::Text> Credits;
  Engine::Ref<Engine::UI::Text> Price;

  const std::string& ProductId() const { return _ProductId; }
  void SetProductId(std::string id) { _ProductId = std::move(id); }
  // Bound to the item's button.
  void Select();

 private:
  std::string _ProductId;
  Engine::Ref<StorePage> _Page;
};

class StorePage : public UIPage {
 public:
  // Set in the editor.
  std::vector<Engine::Ref<BuyCurrencyItem>> Items;
  Engine::Ref<BuyCurrencyItem> RemoveAdItem;
  std::shared_ptr<GemPackList> Packs;

  void Show(bool wasInStack) override;
  void Buy(const std::string& productId);

  // The gems a pack grants: its own Credits, or the server price list's for the
  // same product when that is at least 1.
  static int GrantedCredits(const GemPackList::Pack& pack);
};

class TransactionDialog : public UIDialog {
 public:
  // Set in the editor.
  Engine::Ref<Engine::UI::Text> Count;

  void ShowTransaction(std::shared_ptr<Engine::UI::Sprite> icon, int count);
};
