#include "services/notifications/NotificationItemView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/notifications/NotificationItem.h"
#include "services/notifications/NotificationManager.h"

namespace Tarvo::Advertisement {

void NotificationItemView::Show(NotificationItem* item) {
  _NotificationItem = item;
  const auto note = item ? item->Notification() : nullptr;
  if (!note) {
    if (Title) Title->SetText("");
    if (Body) Body->SetText("");
    if (Image) Image->SetEnabled(false);
    if (Button) Button->SetActive(false);
    return;
  }
  if (Title) Title->SetText(note->Title());
  if (Body) Body->SetText(note->Text());
  item->LoadTexture();
  if (Image) {
    Image->SetSprite(item->Sprite());
    Image->SetEnabled(item->Sprite() != nullptr);
  }
  if (Button) Button->SetActive(!note->Link().empty());
}

void NotificationItemView::OpenLink() {
  if (_NotificationItem) NotificationManager::OpenLink(_NotificationItem->Notification());
}

}  // namespace Tarvo::Advertisement
