// DynamicScrollView: a virtualized list over a scroll rect on the same object.
// The caller adds user objects (shared handles, compared by identity); each gets
// an item record, and its scene object (a copy of the item's template) is made
// only when the item first comes near the visible window. Items that leave the
// window are deactivated and detached (kept for later, never pooled across items).
// List operations only mark the list changed; the next step lays out.
//   Per frame: changed -> place items, size content, update the window;
//              else scrolled (or a pending forced refresh) -> update the window only;
//              else nothing (no layout, no allocation).
// Errors: Move/Switch of a missing user object throw InvalidOperationException, of
// an index outside the list IndexOutOfRangeException (the fixed messages);
// Insert outside 0..Count and the indexer outside the list throw
// ArgumentOutOfRangeException. Misuse is survived: an item without a template is
// logged once and not shown; Initialize may add or remove items (the list is
// laid out again the next frame); an item object destroyed by someone else is
// made again when the item is next in view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/helpers/GameScreen.h"
#include "base/ui/RectTransformData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

// A user object of a list: any shared handle; identity decides equality.
using UserObject = std::shared_ptr<void>;

class DynamicScrollView : public DynamicBehaviour {
 public:
  // Editor-only marks of the original platform; kept as set, no effect here.
  enum class HideFlags { None = 0, HideInHierarchy = 1 };

  class ScrollItem {
   public:
    std::string Prefab;  // template name; empty: cannot be shown
    Engine::Ref<Engine::SceneObject> Object;
    UserObject UserData;
    int Index = 0;
    float SizeFactor = 1;
    float Size = 0;
    RectTransformData Position;
    float Min = 0;
    float Max = 0;
    bool IsActive = true;

    // Applies Position to the object and its active flag to IsActive.
    void UpdatePosition();

   private:
    friend class DynamicScrollView;
    Engine::Ref<Engine::UI::RectTransform> _Transform;
    bool _MissingTemplateLogged = false;
  };
  using ItemPtr = std::shared_ptr<ScrollItem>;
  using InitializeCallback = std::function<void(Engine::SceneObject& object, int index, const UserObject& userData)>;

  std::string ItemPrefab;
  Engine::UI::RectOffset Padding;
  int Spacing = 0;
  bool Vertical = true;
  float ItemSizeFactor = 0.14f;
  HideFlags ItemHideFlags = HideFlags::HideInHierarchy;
  InitializeCallback Initialize;

  // ---- list contract ----
  UserObject At(int index) const;
  // Replaces only the user object: no new Initialize, not marked changed.
  void Set(int index, UserObject userData);
  int IndexOf(const UserObject& userData) const;
  void Insert(int index, UserObject userData, float sizeFactor = 1);
  void RemoveAt(int index);  // outside the list: nothing
  int Count() const { return static_cast<int>(_Items.size()); }
  bool IsReadOnly() const { return false; }
  void Add(UserObject userData) { Add(std::move(userData), float{1}); }
  void Add(UserObject userData, const std::string& prefab) { Add(std::move(userData), prefab, 1); }
  void Add(UserObject userData, float sizeFactor);
  void Add(UserObject userData, const std::string& prefab, float sizeFactor);
  void Clear();
  bool Contains(const UserObject& userData) const { return IndexOf(userData) >= 0; }
  void CopyTo(std::vector<UserObject>& array, int arrayIndex) const;
  bool Remove(const UserObject& userData);
  // The user objects in list order.
  std::vector<UserObject> UserObjects() const;

  // ---- further operations ----
  Engine::SceneObject* GetObject(int index) const;  // nullptr while not made or outside the list
  std::vector<Engine::SceneObject*> Items() const;  // list order; nullptr for never-made objects
  bool IsActive(const UserObject& userData) const;
  void SetActive(const UserObject& userData, bool active);
  void MoveUp(const UserObject& userData);
  void MoveUp(int index);
  void MoveDown(const UserObject& userData);
  void MoveDown(int index);
  void Switch(const UserObject& userData1, const UserObject& userData2);
  void Switch(int index1, int index2);
  void ScrollTo(const UserObject& userData);
  void Invalidate() { _Changed = true; }
  Engine::UI::ScrollRect* ScrollRect() const { return _ScrollRect.Get(); }
  const std::vector<ItemPtr>& ItemRecords() const { return _Items; }

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;
  virtual std::string GetPrefab(const UserObject& userData);

 private:
  void PlaceItems();
  void SizeContent();
  void UpdateVisibleItems();
  void EnableItem(const ItemPtr& item);
  static void DisableItem(ScrollItem& item);
  static void DestroyObject(ScrollItem& item);
  void Place(ScrollItem& item, float x, float baseLength) const;
  void Swap(int a, int b);
  Engine::UI::RectTransform* Content() const;

  Engine::Ref<Engine::UI::RectTransform> _RectTransform;
  Engine::Ref<Engine::UI::ScrollRect> _ScrollRect;
  ScreenSizeChange _ScreenSizeChange;
  bool _Changed = false;
  int _ForceUpdate = 0;
  int _PreSpacing = 0;
  float _PreItemSizeFactor = 0;
  bool _PreVertical = false;
  Engine::Vector2 _PreScrollPosition;
  Engine::UI::RectOffset _PrePadding;
  std::vector<ItemPtr> _Items;
};

}  // namespace Tarvo::Framework::UI
