#include "services/notifications/NotificationItem.h"

#include <utility>

#include "ads/Utility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "services/notifications/NotificationPage.h"

namespace Tarvo::Advertisement {

void NotificationItem::SetNotification(std::shared_ptr<NotificationData::Notification> note) {
  if (_Notification == note) return;
  _Notification = std::move(note);
  // A reused item must not show the picture of the note it held before.
  _Sprite = nullptr;
  _Texture = nullptr;
  UpdateText();
}

void NotificationItem::UpdateText() {
  if (!Text) return;
  if (!_Notification) {
    Text->SetText("");
    return;
  }
  Text->SetText(_Notification->Read() ? _Notification->Title() : "<b>" + _Notification->Title() + "</b>");
}

void NotificationItem::SetIsSelected(bool selected) {
  _IsSelected = selected;
  if (Back) Back->SetColor(selected ? SelectedBackColor : DefaultBackColor);
  if (Text) Text->SetColor(selected ? SelectedTextColor : DefaultTextColor);
  if (!selected || !_Notification) return;
  _Notification->SetRead(true);
  UpdateText();
}

void NotificationItem::Select() {
  if (ListView) ListView->Select(this);
}

void NotificationItem::LoadTexture() {
  if (_Texture || !_Notification || _Notification->ImageName().empty()) return;
  _Texture = Utility::LoadTexture(Utility::GetNoteImageFile(_Notification->ImageName()));
  if (!_Texture) return;
  _Sprite = Engine::UI::Sprite::Create(
      _Texture, Engine::Rect(0, 0, static_cast<float>(_Texture->width()), static_cast<float>(_Texture->height())),
      Engine::Vector2(0.5f, 0.5f));
}

}  // namespace Tarvo::Advertisement
