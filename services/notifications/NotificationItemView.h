// NotificationItemView: the detail view of a notification page: the shown
// item's title, text and picture, and its link button, shown only when the note
// has a link. Show(nullptr) clears it. Scene fields may be empty.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Tarvo::Advertisement {

class NotificationItem;

class NotificationItemView : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> Title;
  Engine::Ref<Engine::UI::Text> Body;
  Engine::Ref<Engine::UI::Image> Image;
  Engine::Ref<Engine::SceneObject> Button;

  void Show(NotificationItem* item);
  // The link button: opens the shown note's link.
  void OpenLink();

 protected:
  void Start() override { Show(nullptr); }

 private:
  Engine::Ref<NotificationItem> _NotificationItem;
};

}  // namespace Tarvo::Advertisement
