// RectTransform: the transform of a screen UI element: a rectangle placed in its
// parent's rectangle by two anchors (fractions of the parent), a pivot (fraction of
// its own size), an anchored position (the pivot's offset from the anchor reference
// point) and a size delta (its size beyond the anchors' span). Adding it to an object
// replaces the object's Transform, so rotation and scale stay the Transform's.
//   size            = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect            = (-pivot * size, size)                     (local, pivot at 0,0)
//   localPosition   = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   offsetMin / Max = anchoredPosition - sizeDelta * pivot / + sizeDelta * (1 - pivot)
// Changing anchors or pivot keeps anchoredPosition and sizeDelta; the local position
// follows. A local position written through the Transform is adopted as the new
// anchored position; rotation, scale and the world pose are the Transform's. An
// element without a parent RectTransform measures against an
// empty parent rectangle (a root canvas sizes itself so).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine::UI {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class IChildrenListener;
class IRectDimensionsListener;
class Mask;
class RectMask2D;
class RectTransform;
class Shadow;

// What the UI's walks need of an element: its components by role and its children's
// rectangles, found once and kept until the element's own structure changes
// (SceneObject::StructureStamp), so that no walk searches components. Entries keep
// component order and are listed whether enabled or not: walks check that live.
struct ElementSlots {
  struct LayoutElementSlot {
    Component* component;
    ILayoutElement* element;
  };
  struct ControllerSlot {
    Component* component;
    ILayoutController* controller;
    bool self;   // sizes its own element (runs before the groups)
    bool group;  // places its children
  };
  struct IgnorerSlot {
    Component* component;
    ILayoutIgnorer* ignorer;
  };
  struct ShadowSlot {
    Shadow* shadow;
    bool outline;
  };

  std::uint64_t version = 0;               // the object's StructureStamp when found
  RectTransform* parent = nullptr;         // the parent's rectangle, when it has one
  std::vector<RectTransform*> children;    // the children's rectangles, in order
  std::vector<Graphic*> graphics;
  std::vector<Mask*> masks;
  std::vector<RectMask2D*> rectMasks;
  std::vector<CanvasGroup*> groups;
  std::vector<ShadowSlot> shadows;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  std::vector<LayoutElementSlot> layoutElements;
  std::vector<ControllerSlot> controllers;
  std::vector<IgnorerSlot> ignorers;
  std::vector<IRectDimensionsListener*> dimensionListeners;
  std::vector<IChildrenListener*> childrenListeners;
};

// A component's RectTransform (nullptr without one), found again only after a
// structure change: components that ask on every layout step keep one.
class CachedRect {
 public:
  RectTransform* Get(const Component& owner) const;

 private:
  mutable RectTransform* _rect = nullptr;
  mutable std::uint64_t _version = 0;
};

// Components that react when their element's rectangle changes size.
class IRectDimensionsListener {
 public:
  virtual ~IRectDimensionsListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

// Components that react when the element's children change (added, removed,
// re-ordered, switched on or off).
class IChildrenListener {
 public:
  virtual ~IChildrenListener() = default;
  virtual void OnTransformChildrenChanged() = 0;
};

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() = default;

  // The RectTransform of an object, nullptr when it has none.
  static RectTransform* Of(const SceneObject& object);
  RectTransform* parentRect() const;

  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return _sizeDelta; }
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  Vector3 anchoredPosition3D() const;
  // Local rectangle, the pivot at the origin.
  Rect rect() const;

  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetPivot(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  // Moves one edge, keeping the other (changes anchored position and size delta).
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  void SetAnchoredPosition3D(const Vector3& v);
  // Size along one axis relative to the anchors' span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors both ends to one parent edge, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners (lower left, upper left, upper right, lower right) in local space, and
  // through the transform in world space (screen pixels for a screen canvas).
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;
  // Whether a world (screen) point lies inside the rectangle.
  bool ContainsWorldPoint(const Vector2& point) const;
  // World point to the element's local plane; false when the plane is edge-on.
  bool WorldToLocal(const Vector2& point, Vector2& local) const;
  // The same through a local-to-world matrix the caller already has.
  static bool WorldToLocal(const Matrix4x4& localToWorld, const Vector2& point, Vector2& local);

  // Re-reads parent and local position and re-applies the rectangle when they moved;
  // the UI update calls it for every drawn element (cheap when nothing moved).
  void Refresh();
  // Compares the children (order, own active flags) with the last call; true when
  // they changed since. The UI update uses it to tell layout groups.
  bool ChildrenChangedSinceLastCheck();
  // Bumped whenever the rectangle or its placement changes (for caches).
  std::uint64_t revision() const { return _revision; }

  // The element's components and children by role (see ElementSlots); found again
  // only after a change of its structure, until which it is valid.
  const ElementSlots& slots() const {
    if (_slots.version != gameObject().StructureStamp()) RebuildSlots();
    return _slots;
  }
  // The local-to-world matrix of the UI's walks given the parent's matrix and that
  // matrix's number: kept while neither this element's pose nor the parent matrix
  // changed, else computed anew under a new number (worldNumber), which the children
  // compare in turn.
  const Matrix4x4& WorldMatrix(const Matrix4x4& parent, std::uint64_t parentNumber) const;
  std::uint64_t worldNumber() const { return _worldNumber; }
  // The world matrix a walk computed last, while it is numbered `number` and made
  // from this pose; nullptr otherwise (the parent's moves are the caller's to know).
  const Matrix4x4* KeptWorldMatrix(std::uint64_t number) const {
    return _worldNumber != 0 && _worldNumber == number && _worldPose == _poseVersion ? &_world : nullptr;
  }

 protected:
  // (A transform gets no enable or destroy hooks: the UI update notices children that
  // come, go or switch on and off through ChildrenChangedSinceLastCheck.)
  void OnParentChanging(SceneObject* newParent, bool worldPositionStays) override;
  void OnParentChanged() override;
  // A local position written through the Transform becomes the anchored position.
  void OnPoseChanged() override;

 private:
  friend class Canvas;
  friend class LayoutRebuilder;
  Rect ParentRectValue() const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Recomputes rect and local position from the stored values; tells listeners and
  // children when the rectangle changed.
  void Apply();
  void AdoptLocalPosition() const;
  void NotifyDimensions();
  void MarkParentLayout(SceneObject* parent);
  void RebuildSlots() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  mutable Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100.0f, 100.0f};

  Rect _rect{-50.0f, -50.0f, 100.0f, 100.0f};
  mutable Vector2 _writtenLocal;  // local x, y this element last wrote to its Transform
  mutable bool _applied = false;
  SceneObject* _parentSeen = nullptr;
  std::uint64_t _revision = 1;
  std::uint64_t _childSignature = 0;
  bool _writing = false;  // this element is writing its own local position
  // Its layout input or size may have changed since the last rebuild that reached it
  // (set on the element and the layout ancestors it feeds; see LayoutRebuilder).
  bool _layoutPending = true;
  mutable ElementSlots _slots;
  std::uint64_t _poseVersion = 1;  // moves with every change of the local pose or rectangle
  mutable Matrix4x4 _world;
  mutable std::uint64_t _worldNumber = 0;  // 0: not computed
  mutable std::uint64_t _worldPose = 0;    // _poseVersion it was computed at
  mutable std::uint64_t _worldParent = 0;  // the parent matrix's number it was computed from
};

}  // namespace Engine::UI
