/*
 * Ties a button to its notification page and to the manager's notes. Start can open a forced note,
 * and OnEnable refreshes the badge; after that the badge changes only when CheckUnread is called
 * again.
 */
#include "services/notifications/NotificationButton.h"

#include <string>

#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "services/notifications/NotificationManager.h"
#include "text/Persian.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/MenuManager.h"

namespace Tarvo::Advertisement {

void NotificationButton::Click() {
  if (!NotificationPage) return;
  Framework::UI::BasePage* page = NotificationPage->Page();
  // A page that is in no menu is not shown, yet ShowForceIfExist still goes on to select its note.
  if (page != nullptr && page->Menu() != nullptr) page->Menu()->Show(page);
}

bool NotificationButton::ShowForceIfExist() {
  const NotificationManager* manager = NotificationManager::Instance();
  if (manager == nullptr) return false;
  for (const auto& note : manager->GetNotifications()) {
    // The first forced unread note ends the search. With 6 not forced, 7 forced but read and 8
    // forced and unread, 8 is selected.
    if (!note->ForceShow() || note->Read()) continue;
    if (!NotificationPage) return false;
    Click();
    NotificationPage->Select(note->Id());
    return true;
  }
  return false;
}

// A missing manager counts as zero unread notes, which hides the badge.
void NotificationButton::CheckUnread() {
  int unread = 0;
  const NotificationManager* manager = NotificationManager::Instance();
  if (manager != nullptr) {
    for (const auto& note : manager->GetNotifications()) unread += note->Read() ? 0 : 1;
  }
  if (Unread) Unread->SetActive(unread > 0);
  // At zero the badge is already off, so its text keeps the old number.
  if (unread == 0 || !UnreadText) return;
  const bool persian = Framework::Localization::SelectedLanguage() == Framework::LocalizationLanguage::Persian;
  UnreadText->SetText(persian ? Framework::Text::Persian::Convert(static_cast<std::int32_t>(unread))
                              : std::to_string(unread));
}

void NotificationButton::Start() {
  if (AutoOpenForceNotes) ShowForceIfExist();
}

void NotificationButton::OnEnable() { CheckUnread(); }

}  // namespace Tarvo::Advertisement
