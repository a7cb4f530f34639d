/*
 * Fills one list entry from a note and holds the picture shown with it. SetNotification refreshes
 * the texts by itself, while the picture needs a separate LoadTexture call once the note is set.
 */
#include "services/notifications/MessageItem.h"

#include <utility>

#include "ads/Utility.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "services/notifications/NotificationManager.h"

namespace Tarvo::Advertisement {

void MessageItem::SetNotification(std::shared_ptr<NotificationData::Notification> note) {
  // Compares the pointers, not the contents: after a change inside the same note, UpdateText has
  // to be called directly.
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
  // A failed load leaves _Texture null, so the next call tries again.
  if (!_Texture) return;
  _Sprite = Engine::UI::Sprite::Create(
      _Texture, Engine::Rect(0, 0, static_cast<float>(_Texture->width()), static_cast<float>(_Texture->height())),
      Engine::Vector2(0.5f, 0.5f));
  if (Icon) Icon->SetSprite(_Sprite);
}

void MessageItem::OpenLink() { NotificationManager::OpenLink(_Notification); }

void MessageItem::OnDestroy() {
  // Undone in reverse order of creation: the icon's use of the sprite, the sprite, then the
  // texture it was made from.
  if (Icon) Icon->SetSprite(nullptr);
  _Sprite = nullptr;
  _Texture = nullptr;
}

}  // namespace Tarvo::Advertisement
