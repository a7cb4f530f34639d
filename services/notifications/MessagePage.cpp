/*
 * Builds the entries from the manager's current notes and keeps them until the language changes.
 * Start and OnEnable both go through ReLoad, which returns early when a finished list already
 * matches the selected language.
 */
#include "services/notifications/MessagePage.h"

#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/notifications/NotificationManager.h"

namespace Tarvo::Advertisement {

void MessagePage::OnDisable() {
  if (NotificationManager* manager = NotificationManager::Instance()) manager->SaveNotificationList();
}

void MessagePage::ReLoad() {
  const auto language = Framework::Localization::SelectedLanguage();
  if (language != _LoadedLanguage) {
    // Needed when the rebuild below stops for lack of a manager and the language is then switched
    // back: the languages match again, but the emptied list must still be built.
    _IsLoaded = false;
  } else if (_IsLoaded) {
    return;
  }
  for (const auto& item : _Items) {
    if (item) Engine::Destroy(item->gameObject());
  }
  _Items.clear();
  const NotificationManager* manager = NotificationManager::Instance();
  // _IsLoaded is still false here, so the next enable tries again.
  if (manager == nullptr) return;
  const auto notes = manager->GetNotifications();
  for (const auto& note : notes) CreateNote(note);
  _IsLoaded = true;
  if (!notes.empty() && ScrollView) ScrollView->SetVerticalNormalizedPosition(1);
  _LoadedLanguage = language;
}

void MessagePage::CreateNote(const std::shared_ptr<NotificationData::Notification>& n) {
  Engine::Ref<Engine::SceneObject> object = Engine::Templates::Instantiate(ItemPrefab, Content ? &Content->gameObject() : nullptr);
  if (!object) return;
  auto* item = object->GetComponent<MessageItem>();
  if (item == nullptr) return;
  item->SetNotification(n);
  if (!n->ImageUrl().empty()) item->LoadTexture();
  _Items.emplace_back(item);
}

// Entries destroyed elsewhere are left out, so an index in the result need not match the note's
// position.
std::vector<MessageItem*> MessagePage::Items() const {
  std::vector<MessageItem*> items;
  for (const auto& item : _Items) {
    if (item) items.push_back(item.Get());
  }
  return items;
}

}  // namespace Tarvo::Advertisement
