// MessagePage and MessageItem: a plain scrolling list of this app's current
// notes, each entry with its bold title, text, picture and a link button shown
// only when the note has a link. The list is built from the ItemPrefab template
// under Content, rebuilt when the page is enabled after the selected language
// changed, and scrolled to the top. It never marks a note read; the list is
// saved when the page is disabled. Scene fields may be empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/localization/Language.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/notifications/BaseNotificationPage.h"
#include "services/notifications/NotificationData.h"

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class Texture2D;
}  // namespace Engine::UI

namespace Tarvo::Advertisement {

class MessageItem : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> Title;
  Engine::Ref<Engine::UI::Text> Text;
  Engine::Ref<Engine::UI::Image> Icon;
  Engine::Ref<Engine::UI::Button> LinkButton;
  Engine::Ref<Engine::UI::Text> LinkText;

  const std::shared_ptr<NotificationData::Notification>& Notification() const { return _Notification; }
  void SetNotification(std::shared_ptr<NotificationData::Notification> note);
  void UpdateText();
  void LoadTexture();
  void OpenLink();

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<NotificationData::Notification> _Notification;
  std::shared_ptr<Engine::UI::Sprite> _Sprite;
  std::shared_ptr<Engine::UI::Texture2D> _Texture;
};

class MessagePage : public BaseNotificationPage {
 public:
  Engine::Ref<Engine::UI::ScrollRect> ScrollView;
  Engine::Ref<Engine::UI::RectTransform> Content;
  std::string ItemPrefab;

  void ReLoad();
  void CreateNote(const std::shared_ptr<NotificationData::Notification>& n);
  void Select(int) override {}
  std::vector<MessageItem*> Items() const;

 protected:
  void Start() override { ReLoad(); }
  void OnEnable() override { ReLoad(); }
  void OnDisable() override;

 private:
  bool _IsLoaded = false;
  std::vector<Engine::Ref<MessageItem>> _Items;
  Framework::LocalizationLanguage _LoadedLanguage = Framework::LocalizationLanguage::English;
};

}  // namespace Tarvo::Advertisement
