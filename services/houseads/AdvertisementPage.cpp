/*
 * Fills the page from the manager's current app when it is shown and lets go of the picture when
 * it is hidden. The texture and the sprite are kept as a pair, so that Hide can tell whether the
 * image still displays what Show put there.
 */
#include "services/houseads/AdvertisementPage.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "services/houseads/AdvertisementManager.h"

namespace Tarvo::Advertisement {

void AdvertisementPage::SetTexts(const std::string& title, const std::string& description) {
  if (auto* text = GameTitle.Get()) text->SetText(title);
  if (auto* text = GameDescription.Get()) text->SetText(description);
}

void AdvertisementPage::Show(bool wasInStack) {
  MenuPage::Show(wasInStack);
  AdvertisementManager* manager = Manager.Get();
  if (manager == nullptr) {
    Engine::Log::Error("can not find instance of AdvertisementManager");
    return;
  }
  if (!manager->IsAvailable()) {
    SetTexts("", "");
    Back();
    return;
  }
  if (manager->HasMovie()) manager->PlayMovie();
  _Texture = manager->GetAppImage();
  _Sprite = nullptr;
  if (_Texture) {
    // The pivot is a fraction of the rectangle: a picture 480 pixels wide gets its pivot at 240.
    _Sprite = Engine::UI::Sprite::Create(
        _Texture, Engine::Rect(0, 0, static_cast<float>(_Texture->width()), static_cast<float>(_Texture->height())),
        {0.5f, 0.5f});
  }
  if (auto* image = Image.Get()) image->SetSprite(_Sprite);
  SetTexts(manager->AppTitle(), manager->AppDescription());
}

void AdvertisementPage::Hide(bool pushToStack, bool byDialog) {
  // The image is cleared only while it still holds this page's sprite; one set by other code
  // stays.
  if (auto* image = Image.Get(); image != nullptr && image->sprite() == _Sprite) image->SetSprite(nullptr);
  _Sprite = nullptr;
  _Texture = nullptr;
  SetTexts("", "");
  MenuPage::Hide(pushToStack, byDialog);
}

void AdvertisementPage::OpenPage() {
  if (AdvertisementManager* manager = Manager.Get()) manager->OpenPage();
}

}  // namespace Tarvo::Advertisement
