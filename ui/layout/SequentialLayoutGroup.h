// SequentialLayoutGroup: stacks an explicit, ordered list of elements (not its
// children's order) top to bottom (Vertical) or left to right, each as long as
// SizeFactor x the group's cross size, Spacing apart inside the padding; then the
// group's size delta along its axis becomes the content's length, reported also
// to a LayoutElement on its own object. A SequentialItem on an element gives its
// own factor to records made by Add.
//   step               vertical group     horizontal group
//   horizontal input   base               size content, then base
//   vertical input     size content       -
//   horizontal layout  -                  place
//   vertical layout    place              -
// Content size uses the lengths of the last placement, so an enable marks the
// layout dirty for two more frames, and a placement that changed the lengths
// marks it for the next frame; a change of Spacing or Vertical re-lays out in
// the next frame. List changes mark the layout dirty (Clear, ClearAndDestroy
// and the indexer set do not). Errors: Insert outside 0..Count throws
// ArgumentOutOfRangeException; the move / switch operations throw
// InvalidOperationException for an element not in the list and
// IndexOutOfRangeException for an index outside it (the last / first element is
// left alone by MoveUp / MoveDown); removals ignore what they do not find.
// The group holds Refs: a destroyed element reads as absent.
#pragma once

#include <memory>
#include <vector>

#include "base/ui/RectTransformData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Tarvo::Framework::UI {

class SequentialItem : public Engine::Component {
 public:
  float SizeFactor = 1;
};

class SequentialLayoutGroup : public Engine::UI::LayoutGroup {
 public:
  struct SqItem {
    Engine::Ref<Engine::UI::RectTransform> Transform;
    int Index = 0;
    float Size = 0;
    RectTransformData Position;
    float Min = 0;
    float Max = 0;
    Engine::Ref<SequentialItem> Item;
    float _SizeFactor = 1;

    float SizeFactor() const;
    void SetSizeFactor(float value) { _SizeFactor = value; }
    void UpdatePosition();
  };

  bool Vertical = true;
  float Spacing = 0;

  // List contract (elements are the items' rectangles).
  Engine::UI::RectTransform* operator[](int index) const { return GetItem(index); }
  void Set(int index, Engine::UI::RectTransform* item);
  int IndexOf(const Engine::UI::RectTransform* item) const;
  void Insert(int index, Engine::UI::RectTransform* item, float sizeFactor = 1);
  void RemoveAt(int index) { RemoveAt(index, false); }
  void RemoveAndDestroyAt(int index) { RemoveAt(index, true); }
  void RemoveAt(int index, bool destroy);
  int Count() const { return static_cast<int>(_Items.size()); }
  bool IsReadOnly() const { return false; }
  void Add(Engine::UI::RectTransform* item, float sizeFactor = 1);
  void Clear();
  void ClearAndDestroy();
  bool Contains(const Engine::UI::RectTransform* item) const { return IndexOf(item) >= 0; }
  void CopyTo(std::vector<Engine::UI::RectTransform*>& array, int arrayIndex) const;
  bool Remove(Engine::UI::RectTransform* item, bool destroy = false);
  bool RemoveAndDestroy(Engine::UI::RectTransform* item) { return Remove(item, true); }
  Engine::UI::RectTransform* GetItem(int index) const;
  // The elements in list order (absent ones as nullptr).
  std::vector<Engine::UI::RectTransform*> Elements() const;
  const std::vector<std::shared_ptr<SqItem>>& Items() const { return _Items; }

  void MoveUp(const Engine::UI::RectTransform* t);
  void MoveUp(int index);
  void MoveDown(const Engine::UI::RectTransform* t);
  void MoveDown(int index);
  void Switch(const Engine::UI::RectTransform* t1, const Engine::UI::RectTransform* t2);
  void Switch(int index1, int index2);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Place();
  void SizeContent();
  float ContentLength() const;
  void Swap(int a, int b);

  Engine::Ref<Engine::UI::LayoutElement> _LayoutElement;
  float _PreSpacing = 0;
  bool _PreVertical = true;
  int _DirtyCounter = 0;
  std::vector<std::shared_ptr<SqItem>> _Items;
};

}  // namespace Tarvo::Framework::UI
