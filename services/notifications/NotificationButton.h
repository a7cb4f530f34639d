// NotificationButton: opens a notification page, shows a badge with the number
// of unread notes of this app in the selected language (Arabic-Indic digits
// when Persian is selected), and can open an unread forced note by itself when
// it starts. Every scene field may be empty; an empty NotificationPage opens
// nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/notifications/BaseNotificationPage.h"

namespace Engine {
class SceneObject;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Tarvo::Advertisement {

class NotificationButton : public Engine::Component {
 public:
  Engine::Ref<BaseNotificationPage> NotificationPage;
  Engine::Ref<Engine::SceneObject> Unread;
  Engine::Ref<Engine::UI::Text> UnreadText;
  bool AutoOpenForceNotes = false;

  void Click();
  bool ShowForceIfExist();
  void CheckUnread();

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace Tarvo::Advertisement
