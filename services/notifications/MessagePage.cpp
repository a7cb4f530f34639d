#include "services/notifications/MessagePage.h"

#include <utility>

#include "ads/Utility.h"
#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "services/notifications/NotificationManager.h"

namespace Tarvo::Advertisement {

// ---- MessageItem ----

void MessageItem::SetNotification(std::shared_ptr<NotificationData::Notification> note) {
  if (_Notification == note) return;
  _Notification = std::move(note);
  UpdateText();
}

void MessageItem::UpdateText() {
  if (!Text) return;
  const bool link = _Notification && !_Notification->Link().empty();
  if (Title) Title->SetText(_Notification ? "<b>" + _Notification->Title() + "</b>" : "");
  Text->SetText(_Notification ? _Notification->Text() : "");
  if (LinkButton) LinkButton->gameObject().SetActive(link);
  if (LinkText) LinkText->SetText(_Notification ? _Notification->Button() : "");
}

void MessageItem::LoadTexture() {
  if (_Texture || !_Notification || _Notification->ImageName().empty()) return;
  _Texture = Utility::LoadTexture(Utility::GetNoteImageFile(_Notification->ImageName()));
  if (!_Texture) return;
  _Sprite = Engine::UI::Sprite::Create(
      _Texture, Engine::Rect(0, 0, static_cast<float>(_Texture->width()), static_cast<float>(_Texture->height())),
      Engine::Vector2(0.5f, 0.5f));
  if (Icon) Icon->SetSprite(_Sprite);
}

void MessageItem::OpenLink() { NotificationManager::OpenLink(_Notification); }

void MessageItem::OnDestroy() {
  if (Icon) Icon->SetSprite(nullptr);
  _Sprite = nullptr;
  _Texture = nullptr;
}

// ---- MessagePage ----

void MessagePage::OnDisable() {
  if (NotificationManager* manager = NotificationManager::Instance()) manager->SaveNotificationList();
}

void MessagePage::ReLoad() {
  const auto language = Framework::Localization::SelectedLanguage();
  if (language != _LoadedLanguage) {
    _IsLoaded = false;
  } else if (_IsLoaded) {
    return;
  }
  for (const auto& item : _Items) {
    if (item) Engine::Destroy(item->gameObject());
  }
  _Items.clear();
  const NotificationManager* manager = NotificationManager::Instance();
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

std::vector<MessageItem*> MessagePage::Items() const {
  std::vector<MessageItem*> items;
  for (const auto& item : _Items) {
    if (item) items.push_back(item.Get());
  }
  return items;
}

}  // namespace Tarvo::Advertisement
