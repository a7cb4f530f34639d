// AdvertisementPage: the house-ad page of the page stack. Shown, it puts the
// manager's current app on screen: its picture (a sprite over the whole texture,
// both owned by the page until it hides), title and description, and plays the
// app's movie when one is cached. Without a current app it clears the texts and
// goes back. OpenPage (the page's button) opens the app's page and counts a
// view. Scene fields may be empty; without Manager the page logs an error.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "ui/pages/BasePage.h"

namespace Engine::UI {
class Image;
class Sprite;
class Text;
class Texture2D;
}  // namespace Engine::UI

namespace Tarvo::Advertisement {

class AdvertisementManager;

class AdvertisementPage : public Framework::UI::MenuPage {
 public:
  Engine::Ref<AdvertisementManager> Manager;
  Engine::Ref<Engine::UI::Image> Image;
  Engine::Ref<Engine::UI::Text> GameTitle;
  Engine::Ref<Engine::UI::Text> GameDescription;

  void Show(bool wasInStack) override;
  void Hide(bool pushToStack, bool byDialog) override;
  void OpenPage();

  const std::shared_ptr<Engine::UI::Texture2D>& Texture() const { return _Texture; }
  const std::shared_ptr<Engine::UI::Sprite>& Sprite() const { return _Sprite; }

 private:
  void SetTexts(const std::string& title, const std::string& description);

  std::shared_ptr<Engine::UI::Texture2D> _Texture;
  std::shared_ptr<Engine::UI::Sprite> _Sprite;
};

}  // namespace Tarvo::Advertisement
