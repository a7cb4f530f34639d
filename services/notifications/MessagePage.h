// MessagePage: a plain scrolling list of this app's current notes, each entry a
// MessageItem. The list is built from the ItemPrefab template under Content,
// rebuilt when the page is enabled after the selected language changed, and
// scrolled to the top. It never marks a note read; the list is saved when the
// page is disabled. Scene fields may be empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/localization/Language.h"
#include "engine/core/Ref.h"
#include "services/notifications/BaseNotificationPage.h"
#include "services/notifications/MessageItem.h"
#include "services/notifications/NotificationData.h"

namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Tarvo::Advertisement {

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
