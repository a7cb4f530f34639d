/*
 * Copies the manager's notes into a scroll view once and turns the item objects which that view
 * binds into a selectable list. Awake has to run before Reload, since it installs the binding
 * callback and records the anchors that Reload mirrors. Selection by id goes through one pending
 * field, filled by Reload or by Select with an id and consumed by Update, because a note's item
 * may not be bound yet when the request is made.
 */
#include "services/notifications/NotificationPage.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "services/notifications/NotificationItem.h"
#include "services/notifications/NotificationItemView.h"
#include "services/notifications/NotificationManager.h"

namespace Tarvo::Advertisement {

void NotificationPage::Awake() {
  if (ItemView) _ItemView = ItemView->gameObject().GetComponent<NotificationItemView>();
  if (ScrollView) {
    ScrollView->Initialize = [this](Engine::SceneObject& item, int index, const Framework::UI::UserObject& userData) {
      InitializeNotification(item, index, userData);
    };
  }
  _Items.clear();
  if (ListView) {
    // Kept as the left-to-right originals. Reload computes the mirror from these, so running it
    // twice, from OnEnable and then Start, does not flip the sides back.
    _ListViewAnchorMin = ListView->anchorMin();
    _ListViewAnchorMax = ListView->anchorMax();
  }
  if (ItemView) {
    _ItemViewAnchorMin = ItemView->anchorMin();
    _ItemViewAnchorMax = ItemView->anchorMax();
  }
}

void NotificationPage::OnDisable() {
  if (NotificationManager* manager = NotificationManager::Instance()) manager->SaveNotificationList();
}

void NotificationPage::Reload() {
  const NotificationManager* manager = NotificationManager::Instance();
  if (!_IsLoaded && manager != nullptr && ScrollView) {
    const auto notes = manager->GetNotifications();
    for (const auto& note : notes) {
      _Notes.push_back(note);
      ScrollView->Add(note);
    }
    _IsLoaded = true;
    if (!notes.empty()) _NextNotificationIdToShow = notes.back()->Id();
  }
  const bool rtl = Framework::Localization::IsRightToLeft();
  const auto place = [rtl](Engine::UI::RectTransform* rt, Engine::Vector2 min, Engine::Vector2 max) {
    if (rt == nullptr) return;
    // Mirroring maps x to 1 - x, so min and max trade places: an x range of 0 to 0.4 becomes 0.6
    // to 1.
    rt->SetAnchorMin(rtl ? Engine::Vector2(1 - max.x, min.y) : min);
    rt->SetAnchorMax(rtl ? Engine::Vector2(1 - min.x, max.y) : max);
  };
  place(ListView.Get(), _ListViewAnchorMin, _ListViewAnchorMax);
  place(ItemView.Get(), _ItemViewAnchorMin, _ItemViewAnchorMax);
  const bool anySelected = std::any_of(_Items.begin(), _Items.end(), [](const auto& i) { return i && i->IsSelected(); });
  if (!anySelected && !_Items.empty() && _Items.back() && _Items.back()->Notification()) {
    _NextNotificationIdToShow = _Items.back()->Notification()->Id();
  }
}

void NotificationPage::InitializeNotification(Engine::SceneObject& object, int, const Framework::UI::UserObject& userData) {
  // static_pointer_cast checks nothing at run time, so only pointers that Reload put in _Notes get
  // as far as the cast.
  if (std::find(_Notes.begin(), _Notes.end(), userData) == _Notes.end()) throw std::bad_cast();
  auto* item = object.GetComponent<NotificationItem>();
  if (item == nullptr) return;
  item->ListView = this;
  item->SetNotification(std::static_pointer_cast<NotificationData::Notification>(userData));
  // An item may be bound again to another note; it must not carry over the selection of the
  // previous one, nor be listed twice.
  item->SetIsSelected(false);
  if (std::find(_Items.begin(), _Items.end(), item) == _Items.end()) _Items.emplace_back(item);
}

void NotificationPage::Select(NotificationItem* item) {
  for (const auto& other : _Items) {
    if (other) other->SetIsSelected(false);
  }
  if (item == nullptr) return;
  item->SetIsSelected(true);
  if (_ItemView) _ItemView->Show(item);
}

std::vector<NotificationItem*> NotificationPage::Items() const {
  std::vector<NotificationItem*> items;
  for (const auto& item : _Items) {
    if (item) items.push_back(item.Get());
  }
  return items;
}

void NotificationPage::Update() {
  // While no item is bound the request stays pending; a negative id means there is none.
  if (!_IsLoaded || _NextNotificationIdToShow < 0 || _Items.empty()) return;
  // Cleared before the search, so an id without a bound item is tried once and not on each frame.
  const int wanted = std::exchange(_NextNotificationIdToShow, -1);
  for (const auto& item : _Items) {
    if (item && item->Notification() && item->Notification()->Id() == wanted) {
      Select(item.Get());
      return;
    }
  }
}

}  // namespace Tarvo::Advertisement
