/*
 * Turns a list of item records into positioned scene objects, made and shown as the scroll window
 * reaches them. Edits that affect the layout set _Changed, and the next Update runs PlaceItems,
 * SizeContent and UpdateVisibleItems in that order, since the window test needs the extents and
 * content length the first two produce. A scroll alone repeats just the window test, which hands
 * each record to EnableItem or DisableItem. Extents (Min, Max) run along the scroll axis from the
 * start of the content, in both orientations.
 */
#include "ui/layout/DynamicScrollView.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "io/Exceptions.h"

namespace Tarvo::Framework::UI {

using Engine::UI::RectTransform;

// ---- item record ----

void DynamicScrollView::ScrollItem::UpdatePosition() {
  Engine::SceneObject* object = Object.Get();
  if (object == nullptr) return;
  // Looked up once per object; EnableItem resets _Transform before making a replacement, so the
  // new object gets its own transform.
  if (!_Transform) _Transform = Engine::Ref<RectTransform>(RectTransform::Of(*object));
  RectTransform* rt = _Transform.Get();
  if (rt == nullptr) return;
  Position.ApplyTo(*rt);
  // This follows IsActive, not the window: a layout pass can switch on an object that lies outside
  // it, and UpdateVisibleItems, later in the same pass, switches it off again.
  if (object->ActiveSelf() != IsActive) object->SetActive(IsActive);
}

// ---- list contract ----

UserObject DynamicScrollView::At(int index) const {
  if (index < 0 || index >= Count()) throw Engine::ArgumentOutOfRangeException("Index was out of range.");
  return _Items[static_cast<std::size_t>(index)]->UserData;
}

void DynamicScrollView::Set(int index, UserObject userData) {
  if (index < 0 || index >= Count()) throw Engine::ArgumentOutOfRangeException("Index was out of range.");
  _Items[static_cast<std::size_t>(index)]->UserData = std::move(userData);
}

int DynamicScrollView::IndexOf(const UserObject& userData) const {
  // Linear search by handle identity. If the same handle was added twice the first one wins, so
  // Remove, SetActive, ScrollTo and the moves by object act on that one.
  for (std::size_t i = 0; i < _Items.size(); ++i) {
    if (_Items[i]->UserData == userData) return static_cast<int>(i);
  }
  return -1;
}

void DynamicScrollView::Insert(int index, UserObject userData, float sizeFactor) {
  // index == Count() is allowed and appends.
  if (index < 0 || index > Count()) throw Engine::ArgumentOutOfRangeException("Index must be within the bounds of the List.");
  auto item = std::make_shared<ScrollItem>();
  // Must come before the move below, which empties userData.
  item->Prefab = GetPrefab(userData);
  item->UserData = std::move(userData);
  item->SizeFactor = sizeFactor;
  // Records behind the insertion point keep their old Index until PlaceItems renumbers the list.
  item->Index = index;
  _Items.insert(_Items.begin() + index, std::move(item));
  _Changed = true;
}

void DynamicScrollView::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  // The copied handle keeps the record alive past the erase. Erasing first means a destroy hook
  // that reads the list no longer finds the item.
  ItemPtr item = _Items[static_cast<std::size_t>(index)];
  _Items.erase(_Items.begin() + index);
  DestroyObject(*item);
  _Changed = true;
}

void DynamicScrollView::Add(UserObject userData, float sizeFactor) {
  // Asked for before userData is moved away in the next call.
  std::string prefab = GetPrefab(userData);
  Add(std::move(userData), prefab, sizeFactor);
}

void DynamicScrollView::Add(UserObject userData, const std::string& prefab, float sizeFactor) {
  auto item = std::make_shared<ScrollItem>();
  item->Prefab = prefab;
  item->UserData = std::move(userData);
  item->SizeFactor = sizeFactor;
  item->Index = Count();
  _Items.push_back(std::move(item));
  _Changed = true;
}

void DynamicScrollView::Clear() {
  // Taken out first: a destroy hook that touches the list sees it empty.
  std::vector<ItemPtr> items;
  items.swap(_Items);
  for (auto& item : items) DestroyObject(*item);
  _Changed = true;
}

void DynamicScrollView::CopyTo(std::vector<UserObject>& array, int arrayIndex) const {
  if (arrayIndex < 0) throw Engine::ArgumentOutOfRangeException("arrayIndex");
  // Grows the array when it is too short, filling any new slots before arrayIndex with null
  // handles; it never shrinks it. Three items at arrayIndex 2 need a size of 5.
  const std::size_t need = static_cast<std::size_t>(arrayIndex) + _Items.size();
  if (array.size() < need) array.resize(need);
  for (std::size_t i = 0; i < _Items.size(); ++i) array[static_cast<std::size_t>(arrayIndex) + i] = _Items[i]->UserData;
}

bool DynamicScrollView::Remove(const UserObject& userData) {
  const int index = IndexOf(userData);
  if (index < 0) return false;
  RemoveAt(index);
  return true;
}

std::vector<UserObject> DynamicScrollView::UserObjects() const {
  std::vector<UserObject> out;
  out.reserve(_Items.size());
  for (const auto& item : _Items) out.push_back(item->UserData);
  return out;
}

// ---- further operations ----

Engine::SceneObject* DynamicScrollView::GetObject(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return _Items[static_cast<std::size_t>(index)]->Object.Get();
}

std::vector<Engine::SceneObject*> DynamicScrollView::Items() const {
  std::vector<Engine::SceneObject*> out;
  out.reserve(_Items.size());
  for (const auto& item : _Items) out.push_back(item->Object.Get());
  return out;
}

bool DynamicScrollView::IsActive(const UserObject& userData) const {
  const int index = IndexOf(userData);
  return index >= 0 && _Items[static_cast<std::size_t>(index)]->IsActive;
}

void DynamicScrollView::SetActive(const UserObject& userData, bool active) {
  const int index = IndexOf(userData);
  if (index < 0) return;
  // Only the record changes here; the object itself follows when the next Update places the items.
  _Items[static_cast<std::size_t>(index)]->IsActive = active;
  _Changed = true;
}

// Exchanges whole records, so object, size factor and active flag travel with the user object.
// Indices are not checked: callers must have done so.
void DynamicScrollView::Swap(int a, int b) {
  std::swap(_Items[static_cast<std::size_t>(a)], _Items[static_cast<std::size_t>(b)]);
  _Changed = true;
}

void DynamicScrollView::MoveUp(const UserObject& userData) {
  const int index = IndexOf(userData);
  if (index < 0) throw Engine::InvalidOperationException("can not find specified object to move up");
  MoveUp(index);
}

void DynamicScrollView::MoveUp(int index) {
  if (index < 0 || index >= Count()) throw IO::IndexOutOfRangeException("can not move up specified object index");
  // Up means towards the end of the list. The last item stays where it is, without an error and
  // without a new layout.
  if (index < Count() - 1) Swap(index, index + 1);
}

void DynamicScrollView::MoveDown(const UserObject& userData) {
  const int index = IndexOf(userData);
  if (index < 0) throw Engine::InvalidOperationException("can not find specified object to move down");
  MoveDown(index);
}

void DynamicScrollView::MoveDown(int index) {
  if (index < 0 || index >= Count()) throw IO::IndexOutOfRangeException("can not move down specified object index");
  // The mirror case: down is towards index 0, and the first item stays put.
  if (index > 0) Swap(index, index - 1);
}

void DynamicScrollView::Switch(const UserObject& userData1, const UserObject& userData2) {
  const int a = IndexOf(userData1);
  const int b = IndexOf(userData2);
  // Both lookups finish before anything moves, so a failed switch leaves the order as it was.
  if (a < 0 || b < 0) throw Engine::InvalidOperationException("can not find specified object to switch");
  Switch(a, b);
}

void DynamicScrollView::Switch(int index1, int index2) {
  if (index1 < 0 || index1 >= Count() || index2 < 0 || index2 >= Count()) {
    throw IO::IndexOutOfRangeException("can not switch specified object index");
  }
  Swap(index1, index2);
}

void DynamicScrollView::ScrollTo(const UserObject& userData) {
  const int index = IndexOf(userData);
  Engine::UI::ScrollRect* scroll = _ScrollRect.Get();
  if (index < 0 || scroll == nullptr) return;
  // back() is valid because a found index proves the list is not empty. The extents are those of
  // the last layout, so edits made since then are not yet reflected.
  const float total = _Items.back()->Max;
  // Nothing laid out yet (or only hidden items): no position to aim at.
  if (!(total > 0)) return;
  const ScrollItem& item = *_Items[static_cast<std::size_t>(index)];
  const float centre = (item.Min + item.Max) / 2;
  // Items in the first half aim at their start, those in the second half at their end, and one
  // exactly in the middle at its centre. This lets the outer items reach the ends of the range:
  // with three 140 long items (total 420), item 0 has centre 70 and targets 0, item 2 has centre
  // 350 and targets 420, item 1 targets 210.
  float target = centre;
  if (centre > total / 2) target = item.Max;
  else if (centre < total / 2) target = item.Min;
  // Vertical normalized position is 1 at the top, so the fraction is inverted; horizontal starts
  // at 0 on the left.
  if (Vertical) scroll->SetVerticalNormalizedPosition(1 - target / total);
  else scroll->SetHorizontalNormalizedPosition(target / total);
}

std::string DynamicScrollView::GetPrefab(const UserObject& /*userData*/) { return ItemPrefab; }

// ---- hooks ----

void DynamicScrollView::GetReferences() {
  DynamicBehaviour::GetReferences();
  _ScrollRect = Engine::Ref<Engine::UI::ScrollRect>(GetComponent<Engine::UI::ScrollRect>());
  _RectTransform = Engine::Ref<RectTransform>(RectTransform::Of(gameObject()));
}

void DynamicScrollView::OnEnable() {
  DynamicBehaviour::OnEnable();
  _Changed = true;
  // Two extra window updates after the layout. The count drops only in frames without a layout,
  // since that branch of Update returns earlier.
  _ForceUpdate = 2;
}

void DynamicScrollView::Update() {
  DynamicBehaviour::Update();
  bool changed = false;
  // IsChanged stands first in the condition, so it is called on every Update and never skipped by
  // the short circuit.
  if (_ScreenSizeChange.IsChanged() || _Changed || Spacing != _PreSpacing || ItemSizeFactor != _PreItemSizeFactor ||
      Vertical != _PreVertical) {
    _PreSpacing = Spacing;
    _PreItemSizeFactor = ItemSizeFactor;
    _PreVertical = Vertical;
    _Changed = false;
    changed = true;
  }
  if (!(Padding == _PrePadding)) {
    _PrePadding = Padding;
    changed = true;
  }
  if (changed) {
    PlaceItems();
    SizeContent();
    UpdateVisibleItems();
    // _PreScrollPosition is left alone, so if resizing the content moved the scroll position, the
    // next Update sees the difference and refreshes the window.
    return;
  }
  Engine::UI::ScrollRect* scroll = _ScrollRect.Get();
  if (scroll == nullptr) return;
  const Engine::Vector2 position = scroll->normalizedPosition();
  const Engine::Vector2 d = position - _PreScrollPosition;
  // Compares the squared distance, so the threshold is a move of 1e-5. Smaller moves add up,
  // because the stored position changes only on a refresh.
  if (d.x * d.x + d.y * d.y >= 1e-10f || _ForceUpdate > 0) {
    _PreScrollPosition = position;
    UpdateVisibleItems();
    if (_ForceUpdate > 0) --_ForceUpdate;
  }
}

// ---- layout ----

RectTransform* DynamicScrollView::Content() const {
  Engine::UI::ScrollRect* scroll = _ScrollRect.Get();
  return scroll != nullptr ? scroll->content() : nullptr;
}

void DynamicScrollView::Place(ScrollItem& item, float x, float baseLength) const {
  // Fills the record even when no object exists yet; EnableItem applies Position once there is
  // one.
  item.Size = item.SizeFactor * baseLength;
  item.Min = x;
  item.Max = x + item.Size;
  RectTransformData& p = item.Position;
  p.Pivot = {0.5f, 0.5f};
  if (Vertical) {
    // Anchored to the top edge and stretched across the width, with y pointing up, hence the
    // negated extents: an item of size 140 at x = 160 gets y offsets -300 and -160. Left and right
    // padding narrow it across.
    p.AnchorMin = {0, 1};
    p.AnchorMax = {1, 1};
    p.OffsetMin = {static_cast<float>(Padding.left), -x - item.Size};
    p.OffsetMax = {static_cast<float>(-Padding.right), -x};
  } else {
    // Anchored to the left edge and stretched over the height; here the extents are used
    // unnegated.
    p.AnchorMin = {0, 0};
    p.AnchorMax = {0, 1};
    p.OffsetMin = {x, static_cast<float>(Padding.bottom)};
    p.OffsetMax = {x + item.Size, static_cast<float>(-Padding.top)};
  }
  item.UpdatePosition();
}

void DynamicScrollView::PlaceItems() {
  RectTransform* content = Content();
  if (content == nullptr) return;
  const Engine::Rect r = content->rect();
  // Item length derives from the content's size across the scroll axis, which scrolling content
  // keeps while its length grows: width 1000 * 0.14 = 140.
  const float reference = Vertical ? r.width : r.height;
  const float baseLength = reference * ItemSizeFactor;
  float cursor = static_cast<float>(Vertical ? Padding.top : Padding.left);
  for (std::size_t i = 0; i < _Items.size(); ++i) {
    ScrollItem& item = *_Items[i];
    // Renumbers each record, which repairs the indices left behind by inserts, removals and swaps.
    item.Index = static_cast<int>(i);
    if (item.IsActive) {
      Place(item, cursor, baseLength);
      cursor += item.Size + static_cast<float>(Spacing);
    } else {
      // A hidden item gets zero length and adds no spacing. With top padding 20, spacing 10 and
      // 140 long items, a hidden second item sits at 170-170 and the third takes 170-310.
      Place(item, cursor, 0);
    }
  }
}

void DynamicScrollView::SizeContent() {
  RectTransform* content = Content();
  if (content == nullptr) return;
  if (Vertical) {
    // Stretches the content across the scroll axis and keeps its anchors along it, where the size
    // delta sets the length.
    content->SetAnchorMin({0, content->anchorMin().y});
    content->SetAnchorMax({1, content->anchorMax().y});
  } else {
    content->SetAnchorMin({content->anchorMin().x, 0});
    content->SetAnchorMax({content->anchorMax().x, 1});
  }
  float length = static_cast<float>(Vertical ? Padding.top + Padding.bottom : Padding.left + Padding.right);
  int shown = 0;
  for (const auto& item : _Items) {
    if (!item->IsActive) continue;
    length += item->Size;
    ++shown;
  }
  // Spacing lies only between shown items: three of 140 with spacing 10 and paddings 20 and 30
  // give 50 + 420 + 20 = 490.
  if (shown > 1) length += static_cast<float>(Spacing * (shown - 1));
  // Read back first so that the component across the scroll axis keeps its value.
  Engine::Vector2 size = content->sizeDelta();
  if (Vertical) size.y = length;
  else size.x = length;
  content->SetSizeDelta(size);
}

void DynamicScrollView::UpdateVisibleItems() {
  if (_Items.empty()) return;
  RectTransform* own = _RectTransform.Get();
  RectTransform* content = Content();
  Engine::UI::ScrollRect* scroll = _ScrollRect.Get();
  if (own == nullptr || content == nullptr || scroll == nullptr) return;
  const Engine::Rect ownRect = own->rect();
  const Engine::Rect contentRect = content->rect();
  float view = 0, contentLength = 0, position = 0;
  if (Vertical) {
    // The window is 5 percent longer than the visible area, so items are made slightly before they
    // scroll in.
    view = ownRect.height * 1.05f;
    contentLength = contentRect.height;
    // Flipped so that 0 means the start of the content in both orientations.
    position = 1 - scroll->verticalNormalizedPosition();
  } else {
    view = ownRect.width * 1.05f;
    contentLength = contentRect.width;
    position = scroll->horizontalNormalizedPosition();
  }
  const bool all = view > contentLength;
  // Slides the window over the content: view 525 and length 14000 give 0-525 at position 0 and
  // 13475-14000 at position 1.
  const float end = view + (contentLength - view) * position;
  const float start = end - view;
  // By index, re-reading the size: Initialize may add or remove items (they are
  // laid out the next frame); the record is held while its object is made.
  for (std::size_t i = 0; i < _Items.size(); ++i) {
    ItemPtr item = _Items[i];
    // An item that merely touches an edge of the window counts as inside.
    if (all || !(item->Max < start || item->Min > end)) EnableItem(item);
    else DisableItem(*item);
  }
}

void DynamicScrollView::EnableItem(const ItemPtr& item) {
  if (!item->IsActive) {
    DisableItem(*item);
    return;
  }
  if (!item->Object) {
    if (item->Prefab.empty() || !Engine::Templates::Exists(item->Prefab)) {
      // The flag lives on the record, so refreshes that meet the item again do not repeat the
      // message.
      if (!item->_MissingTemplateLogged) {
        Engine::Log::Error("DynamicScrollView: the item at " + std::to_string(item->Index) +
                           " has no template and cannot be shown");
        item->_MissingTemplateLogged = true;
      }
      return;
    }
    // Drops the transform of an earlier object, if there was one, before UpdatePosition can use
    // it.
    item->_Transform.Reset();
    item->Object = Engine::Templates::Instantiate(item->Prefab, nullptr);
    Engine::SceneObject* made = item->Object.Get();
    if (made == nullptr) return;
    // Runs once for each object made, while it is still without a parent; an object that returns
    // to the window is not initialised again.
    if (Initialize) Initialize(*made, item->Index, item->UserData);
  }
  Engine::SceneObject* object = item->Object.Get();
  RectTransform* content = Content();
  // The callback may have destroyed it, or removed the item itself.
  if (object == nullptr || object->IsDestroyPending()) return;
  // New objects and those detached by DisableItem both arrive without a parent. Position is
  // applied again after attaching because the anchors refer to the parent's rect.
  if (object->Parent() == nullptr && content != nullptr) {
    object->SetParent(&content->gameObject(), false);
    item->UpdatePosition();
  }
  if (!object->ActiveSelf()) object->SetActive(true);
}

void DynamicScrollView::DisableItem(ScrollItem& item) {
  Engine::SceneObject* object = item.Object.Get();
  if (object == nullptr) return;
  if (object->ActiveSelf()) object->SetActive(false);
  // The record keeps its reference to the detached object, which EnableItem attaches again later.
  if (object->Parent() != nullptr) object->SetParent(nullptr, true);
}

void DynamicScrollView::DestroyObject(ScrollItem& item) {
  Engine::SceneObject* object = item.Object.Get();
  if (object == nullptr) return;
  // Detached before the destroy so that the content does not keep it as a child while destruction
  // is pending.
  object->SetParent(nullptr, true);
  Engine::Destroy(*object);
  item.Object.Reset();
}

}  // namespace Tarvo::Framework::UI
