/*
 * Lines up items one after another along one axis, each as long as its factor times the group's
 * size across that axis. During a rebuild the group first sizes itself from the item lengths
 * stored by the previous placement, then places the items and stores new lengths. When the two
 * disagree, a frame counter makes Update request another rebuild, so the size settles over
 * successive frames. Vertical picks which pair of layout steps does the work; the other pair
 * leaves the items alone. The list methods edit shared records, and the records' order is the
 * order on screen.
 */
#include "ui/layout/SequentialLayoutGroup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "io/Exceptions.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;
using Engine::UI::RectTransform;

// A SequentialItem attached to the record overrides the stored factor, and as it is asked at every
// placement, changes to it count at the next rebuild.
float SequentialLayoutGroup::SqItem::SizeFactor() const {
  if (const SequentialItem* item = Item.Get()) return item->SizeFactor;
  return _SizeFactor;
}

void SequentialLayoutGroup::SqItem::UpdatePosition() {
  // A record without a rectangle is not applied, yet it still takes up its length in the sequence.
  if (RectTransform* t = Transform.Get()) Position.ApplyTo(*t);
}

void SequentialLayoutGroup::Awake() {
  LayoutGroup::Awake();
  _LayoutElement = gameObject().GetComponent<Engine::UI::LayoutElement>();
}

void SequentialLayoutGroup::OnEnable() {
  LayoutGroup::OnEnable();
  // Marks the layout dirty on two further updates, since the first sizing after enabling can rest
  // on lengths not yet placed.
  _DirtyCounter = 2;
}

void SequentialLayoutGroup::Update() {
  // A changed setting marks the layout dirty by itself and leaves the counter for the following
  // updates.
  if (Spacing != _PreSpacing || Vertical != _PreVertical) {
    _PreSpacing = Spacing;
    _PreVertical = Vertical;
    SetDirty();
  } else if (_DirtyCounter >= 1) {
    --_DirtyCounter;
    SetDirty();
  }
}

// ---- layout steps ----

void SequentialLayoutGroup::CalculateLayoutInputHorizontal() {
  // Along the horizontal axis the group's own width is set before the base step runs.
  if (!Vertical) SizeContent();
  LayoutGroup::CalculateLayoutInputHorizontal();
}

void SequentialLayoutGroup::CalculateLayoutInputVertical() {
  if (Vertical) SizeContent();
}

void SequentialLayoutGroup::SetLayoutHorizontal() {
  if (!Vertical) Place();
}

void SequentialLayoutGroup::SetLayoutVertical() {
  if (Vertical) Place();
}

// Vertical: anchored to the top edge, x counted downwards; horizontal: anchored to
// the left edge. Across, the element spans the group inside the padding.
void SequentialLayoutGroup::Place() {
  const Engine::Rect r = rectTransform().rect();
  // The full cross size, padding included: with side padding, an item of factor 1 is longer than
  // it is wide.
  const float reference = Vertical ? r.width : r.height;
  float cursor = static_cast<float>(Vertical ? _padding.top : _padding.left);
  const float left = static_cast<float>(_padding.left), right = static_cast<float>(_padding.right);
  const float top = static_cast<float>(_padding.top), bottom = static_cast<float>(_padding.bottom);
  // Vertical, width 200, top padding 10, Spacing 5, factors 0.5 and 1: the first item runs from 10
  // to 110, the cursor moves to 115, and the second runs from 115 to 315.
  for (std::size_t i = 0; i < _Items.size(); ++i) {
    SqItem& item = *_Items[i];
    item.Index = static_cast<int>(i);
    const float x = cursor;
    item.Size = item.SizeFactor() * reference;
    item.Min = x;
    item.Max = x + item.Size;
    RectTransformData& p = item.Position;
    p.Pivot = Vector2(0.5f, 0.5f);
    if (Vertical) {
      p.AnchorMin = Vector2(0, 1);
      p.AnchorMax = Vector2(1, 1);
      // Offsets grow upwards from the top anchor, hence the minus signs: an item from 10 to 110
      // gets offsets -110 and -10.
      p.OffsetMin = Vector2(left, -x - item.Size);
      p.OffsetMax = Vector2(-right, -x);
    } else {
      p.AnchorMin = Vector2(0, 0);
      p.AnchorMax = Vector2(0, 1);
      p.OffsetMin = Vector2(x, bottom);
      p.OffsetMax = Vector2(x + item.Size, -top);
    }
    item.UpdatePosition();
    cursor += item.Size + Spacing;
  }
  // The content size was taken from the lengths before this placement; when they
  // moved, size again next frame (a mark made during this rebuild would be dropped).
  if (ContentLength() != rectTransform().sizeDelta()[Vertical ? 1 : 0]) _DirtyCounter = std::max(_DirtyCounter, 1);
}

float SequentialLayoutGroup::ContentLength() const {
  float length = static_cast<float>(Vertical ? _padding.vertical() : _padding.horizontal());
  // These are the lengths from the last placement, not fresh ones; Place relies on that when it
  // compares the result with the current size.
  for (const auto& item : _Items) length += item->Size;
  // There is one gap fewer than items. The empty list is excluded because the unsigned size minus
  // one would wrap round to a huge number.
  if (!_Items.empty()) length += Spacing * static_cast<float>(_Items.size() - 1);
  return length;
}

void SequentialLayoutGroup::SizeContent() {
  const float length = ContentLength();
  RectTransform& rect = rectTransform();
  // Only the component along the axis is replaced; the size across belongs to whoever lays out the
  // group and is the input for the item lengths.
  Vector2 delta = rect.sizeDelta();
  delta[Vertical ? 1 : 0] = length;
  rect.SetSizeDelta(delta);
  Engine::UI::LayoutElement* element = _LayoutElement.Get();
  if (element == nullptr) return;
  // Minimum equals preferred, so a parent layout is asked not to squeeze the content, and the
  // zeros across make no demand there. They also clear values left from the other direction.
  if (Vertical) {
    element->SetPreferredHeight(length);
    element->SetMinHeight(length);
    element->SetPreferredWidth(0);
    element->SetMinWidth(0);
  } else {
    element->SetPreferredWidth(length);
    element->SetMinWidth(length);
    element->SetPreferredHeight(0);
    element->SetMinHeight(0);
  }
}

// ---- list ----

RectTransform* SequentialLayoutGroup::GetItem(int index) const {
  if (index < 0 || index >= Count()) throw Engine::ArgumentOutOfRangeException("index");
  const auto& item = _Items[static_cast<std::size_t>(index)];
  return item ? item->Transform.Get() : nullptr;
}

void SequentialLayoutGroup::Set(int index, RectTransform* item) {
  if (index < 0 || index >= Count()) throw Engine::ArgumentOutOfRangeException("index");
  _Items[static_cast<std::size_t>(index)]->Transform = item;
}

// Null finds the first record that has no rectangle.
int SequentialLayoutGroup::IndexOf(const RectTransform* item) const {
  for (std::size_t i = 0; i < _Items.size(); ++i) {
    if (_Items[i] && _Items[i]->Transform.Get() == item) return static_cast<int>(i);
  }
  return -1;
}

void SequentialLayoutGroup::Add(RectTransform* item, float sizeFactor) {
  auto record = std::make_shared<SqItem>();
  record->Transform = item;
  record->_SizeFactor = sizeFactor;
  // Taken before the record is appended, so it is the record's own position.
  record->Index = Count();
  // Looked up once here and remembered; a null item is accepted and simply gets no SequentialItem.
  if (item != nullptr) record->Item = item->gameObject().GetComponent<SequentialItem>();
  _Items.push_back(std::move(record));
  if (item != nullptr) item->gameObject().SetParent(&gameObject(), true);
  SetDirty();
}

void SequentialLayoutGroup::Insert(int index, RectTransform* item, float sizeFactor) {
  // An index equal to the count is allowed and appends.
  if (index < 0 || index > Count()) throw Engine::ArgumentOutOfRangeException("index");
  auto record = std::make_shared<SqItem>();
  record->Transform = item;
  // Later records keep their old Index until the next placement renumbers them.
  record->Index = index;
  record->_SizeFactor = sizeFactor;
  _Items.insert(_Items.begin() + index, std::move(record));
  SetDirty();
}

void SequentialLayoutGroup::RemoveAt(int index, bool destroy) {
  // Unlike GetItem, an index out of range is ignored without an error.
  if (index < 0 || index >= Count()) return;
  if (RectTransform* t = _Items[static_cast<std::size_t>(index)]->Transform.Get()) {
    Engine::SceneObject& object = t->gameObject();
    // Detached before being destroyed, so the group no longer has it as a child whichever way the
    // removal goes.
    object.SetParent(nullptr, true);
    if (destroy) Engine::Destroy(object);
  }
  _Items.erase(_Items.begin() + index);
  SetDirty();
}

bool SequentialLayoutGroup::Remove(RectTransform* item, bool destroy) {
  const int index = IndexOf(item);
  if (index < 0) return false;
  RemoveAt(index, destroy);
  return true;
}

// The objects live on without a parent; only the records are dropped.
void SequentialLayoutGroup::Clear() {
  for (const auto& item : _Items) {
    if (RectTransform* t = item->Transform.Get()) t->gameObject().SetParent(nullptr, true);
  }
  _Items.clear();
}

void SequentialLayoutGroup::ClearAndDestroy() {
  for (const auto& item : _Items) {
    if (RectTransform* t = item->Transform.Get()) {
      t->gameObject().SetParent(nullptr, true);
      Engine::Destroy(t->gameObject());
    }
  }
  _Items.clear();
}

void SequentialLayoutGroup::CopyTo(std::vector<RectTransform*>& array, int arrayIndex) const {
  if (arrayIndex < 0) throw Engine::ArgumentOutOfRangeException("arrayIndex");
  const std::size_t start = static_cast<std::size_t>(arrayIndex);
  // The array grows when needed but never shrinks. With arrayIndex 2 and three items, an array of
  // four becomes five and slots 2 to 4 are written.
  if (array.size() < start + _Items.size()) array.resize(start + _Items.size());
  for (std::size_t i = 0; i < _Items.size(); ++i) array[start + i] = _Items[i]->Transform.Get();
}

std::vector<RectTransform*> SequentialLayoutGroup::Elements() const {
  std::vector<RectTransform*> out;
  out.reserve(_Items.size());
  // Missing rectangles are returned as null, so positions here match the list indices.
  for (const auto& item : _Items) out.push_back(item->Transform.Get());
  return out;
}

// Does no range check; the callers do it first. Whole records change places, so factor and
// SequentialItem travel with their rectangle, and Index is renumbered at the next placement.
void SequentialLayoutGroup::Swap(int a, int b) {
  std::swap(_Items[static_cast<std::size_t>(a)], _Items[static_cast<std::size_t>(b)]);
  SetDirty();
}

void SequentialLayoutGroup::MoveUp(const RectTransform* t) {
  const int index = IndexOf(t);
  if (index < 0) throw Engine::InvalidOperationException("can not find specified object to move up");
  MoveUp(index);
}

void SequentialLayoutGroup::MoveUp(int index) {
  if (index < 0 || index >= Count()) throw IO::IndexOutOfRangeException("can not move up specified object index");
  // Up means towards the higher index, which is lower on screen in a vertical group. The last item
  // stays put and nothing is marked dirty.
  if (index + 1 < Count()) Swap(index, index + 1);
}

void SequentialLayoutGroup::MoveDown(const RectTransform* t) {
  const int index = IndexOf(t);
  if (index < 0) throw Engine::InvalidOperationException("can not find specified object to move down");
  MoveDown(index);
}

void SequentialLayoutGroup::MoveDown(int index) {
  if (index < 0 || index >= Count()) throw IO::IndexOutOfRangeException("can not move down specified object index");
  // Moves towards index 0; the first item stays where it is.
  if (index > 0) Swap(index, index - 1);
}

void SequentialLayoutGroup::Switch(const RectTransform* t1, const RectTransform* t2) {
  // Both are looked up before anything moves, so a missing one leaves the order unchanged.
  const int a = IndexOf(t1), b = IndexOf(t2);
  if (a < 0 || b < 0) throw Engine::InvalidOperationException("can not find specified object to switch");
  Switch(a, b);
}

void SequentialLayoutGroup::Switch(int index1, int index2) {
  if (index1 < 0 || index1 >= Count() || index2 < 0 || index2 >= Count()) {
    throw IO::IndexOutOfRangeException("can not switch specified object index");
  }
  Swap(index1, index2);
}

}  // namespace Tarvo::Framework::UI
