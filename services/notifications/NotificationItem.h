// NotificationItem: one entry of a notification list: the note's title, bold
// while it is unread, with back and text colours that show the selection.
// Selecting an item marks its note read (saved with the list when the page is
// left). It owns the note's picture once LoadTexture found a valid one, and
// drops it when it is given another note.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "services/notifications/NotificationData.h"

namespace Engine::UI {
class Image;
class Sprite;
class Text;
class Texture2D;
}  // namespace Engine::UI

namespace Tarvo::Advertisement {

class NotificationPage;

class NotificationItem : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> Back;
  Engine::Ref<Engine::UI::Text> Text;
  Engine::Color DefaultBackColor{0, 0, 0, 0};
  Engine::Color SelectedBackColor{1, 0, 0, 1};
  Engine::Color DefaultTextColor{1, 1, 1, 1};
  Engine::Color SelectedTextColor{0, 0, 0, 1};
  // The page that bound this item; empty until then.
  Engine::Ref<NotificationPage> ListView;

  const std::shared_ptr<NotificationData::Notification>& Notification() const { return _Notification; }
  void SetNotification(std::shared_ptr<NotificationData::Notification> note);
  bool IsSelected() const { return _IsSelected; }
  void SetIsSelected(bool selected);
  void LoadTexture();
  // The item's button: selects it in its page.
  void Select();
  const std::shared_ptr<Engine::UI::Sprite>& Sprite() const { return _Sprite; }

 private:
  void UpdateText();

  std::shared_ptr<NotificationData::Notification> _Notification;
  bool _IsSelected = false;
  std::shared_ptr<Engine::UI::Sprite> _Sprite;
  std::shared_ptr<Engine::UI::Texture2D> _Texture;
};

}  // namespace Tarvo::Advertisement
