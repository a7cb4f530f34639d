// MessageItem: one entry of the message page's list: a note's bold title, its
// text, its picture and a link button shown only when the note has a link.
// Scene fields may be empty.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/notifications/NotificationData.h"

namespace Engine::UI {
class Button;
class Image;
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

}  // namespace Tarvo::Advertisement
