// BaseNotificationPage: what a notification button opens: a component beside a
// page of the page stack (Page, looked up on first use; null without one or once
// it is destroyed) that can
// be asked to select one note by its Id.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework::UI {
class BasePage;
}

namespace Tarvo::Advertisement {

class BaseNotificationPage : public Engine::Component {
 public:
  Framework::UI::BasePage* Page();
  virtual void Select(int notificationId) = 0;

 private:
  Engine::Ref<Framework::UI::BasePage> _Page;
  bool _Looked = false;
};

}  // namespace Tarvo::Advertisement
