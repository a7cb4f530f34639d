// BaseNotificationPage: what a notification button opens: a component beside a
// page of the page stack (Page, looked up on first use; null without one) that can
// be asked to select one note by its Id.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo::Framework::UI {
class BasePage;
}

namespace Tarvo::Advertisement {

class BaseNotificationPage : public Engine::Component {
 public:
  Framework::UI::BasePage* Page();
  virtual void Select(int notificationId) = 0;

 private:
  Framework::UI::BasePage* _Page = nullptr;
  bool _Looked = false;
};

}  // namespace Tarvo::Advertisement
