// NotificationPage: the master/detail notification page. Its virtualised list
// (ScrollView) holds this app's current notes once per life of the object; the
// scroll view's bound items are kept in Items. Selecting an item shows it in the
// detail view (ItemView) and marks its note read; the read flags are saved when
// the page is disabled. Without a selection the last note is selected; a
// requested note (Select by Id) is selected on the next frame when its item is
// bound, else the request is dropped. In a right-to-left language the list and
// the detail view swap sides (their anchors mirrored). Scene fields may be empty.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "services/notifications/BaseNotificationPage.h"
#include "ui/layout/DynamicScrollView.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tarvo::Advertisement {

class NotificationItem;
class NotificationItemView;

class NotificationPage : public BaseNotificationPage {
 public:
  Engine::Ref<Engine::UI::RectTransform> ListView;
  Engine::Ref<Engine::UI::RectTransform> ItemView;
  Engine::Ref<Framework::UI::DynamicScrollView> ScrollView;

  void Select(int notificationId) override { _NextNotificationIdToShow = notificationId; }
  void Select(NotificationItem* item);
  void Reload();
  void InitializeNotification(Engine::SceneObject& item, int index, const Framework::UI::UserObject& userData);
  bool IsLoaded() const { return _IsLoaded; }
  std::vector<NotificationItem*> Items() const;

 protected:
  void Awake() override;
  void Start() override { Reload(); }
  void OnEnable() override { Reload(); }
  void OnDisable() override;

 private:
  void Update() override;

  bool _IsLoaded = false;
  std::vector<Engine::Ref<NotificationItem>> _Items;
  std::vector<std::shared_ptr<void>> _Notes;  // what was handed to the scroll view
  Engine::Ref<NotificationItemView> _ItemView;
  Engine::Vector2 _ListViewAnchorMin, _ListViewAnchorMax, _ItemViewAnchorMin, _ItemViewAnchorMax;
  int _NextNotificationIdToShow = -1;
};

}  // namespace Tarvo::Advertisement
