/*
 * Looks up the page beside this component once and remembers the outcome, so a page added later
 * goes unnoticed.
 */
#include "services/notifications/BaseNotificationPage.h"

#include "engine/core/SceneObject.h"
#include "ui/pages/BasePage.h"

namespace Tarvo::Advertisement {

Framework::UI::BasePage* BaseNotificationPage::Page() {
  if (!_Looked) {
    _Page = gameObject().GetComponent<Framework::UI::BasePage>();
    _Looked = true;
  }
  return _Page.Get();
}

}  // namespace Tarvo::Advertisement
