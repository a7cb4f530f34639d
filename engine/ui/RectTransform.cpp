#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameState.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

namespace {
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

RectTransform* RectTransform::Of(const SceneObject& object) {
  return dynamic_cast<RectTransform*>(&object.transform());
}

RectTransform* CachedRect::Get(const Component& owner) const {
  const std::uint64_t version = owner.gameObject().StructureStamp();
  if (_version != version) {
    _rect = RectTransform::Of(owner.gameObject());
    _version = version;
  }
  return _rect;
}

const Matrix4x4& RectTransform::WorldMatrix(const Matrix4x4& parent, std::uint64_t parentNumber) const {
  if (_worldNumber != 0 && _worldPose == _poseVersion && _worldParent == parentNumber) return _world;
  const Vector3 p = localPosition();
  const Quaternion q = localRotation();
  const Vector3 s = localScale();
  if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1 && s.x == 1 && s.y == 1 && s.z == 1) {
    // Most elements only move: the parent's matrix with a new translation column,
    // summed in the order the full product sums it (the same bits).
    _world = parent;
    for (int row = 0; row < 4; ++row)
      _world(row, 3) = parent(row, 0) * p.x + parent(row, 1) * p.y + parent(row, 2) * p.z + parent(row, 3);
  } else {
    _world = parent * Matrix4x4::TRS(p, q, s);
  }
  _worldPose = _poseVersion;
  _worldParent = parentNumber;
  _worldNumber = ++detail::Counters().world;
  return _world;
}

RectTransform* RectTransform::parentRect() const { return slots().parent; }

Rect RectTransform::ParentRectValue() const {
  const RectTransform* parent = parentRect();
  return parent != nullptr ? parent->rect() : Rect();
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
  return parentRect.min() + Vector2::Scale(parentRect.size(), anchor);
}

void RectTransform::AdoptLocalPosition() const {
  if (!_applied) return;
  const Vector3 local = localPosition();
  const Vector2 written{local.x, local.y};
  if (Same(written, _writtenLocal)) return;
  // Someone moved the element through its Transform: that is its new anchored position.
  _anchoredPosition = written - AnchorReference(ParentRectValue());
  _writtenLocal = written;
}

Vector2 RectTransform::anchoredPosition() const {
  AdoptLocalPosition();
  return _anchoredPosition;
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 p = anchoredPosition();
  return {p.x, p.y, localPosition().z};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one - _pivot);
}

Rect RectTransform::rect() const {
  if (!_applied) const_cast<RectTransform*>(this)->Apply();
  return _rect;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  AdoptLocalPosition();
  if (Same(v, _anchorMin)) return;
  _anchorMin = v;
  Apply();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  AdoptLocalPosition();
  if (Same(v, _anchorMax)) return;
  _anchorMax = v;
  Apply();
}

void RectTransform::SetPivot(const Vector2& v) {
  AdoptLocalPosition();
  if (Same(v, _pivot)) return;
  _pivot = v;
  Apply();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  AdoptLocalPosition();
  if (Same(v, _anchoredPosition) && _applied) return;
  _anchoredPosition = v;
  Apply();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  AdoptLocalPosition();
  if (Same(v, _sizeDelta) && _applied) return;
  _sizeDelta = v;
  Apply();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  AdoptLocalPosition();
  const Vector2 offset = v - (_anchoredPosition - Vector2::Scale(_sizeDelta, _pivot));
  _sizeDelta -= offset;
  _anchoredPosition += Vector2::Scale(offset, Vector2::one - _pivot);
  Apply();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  AdoptLocalPosition();
  const Vector2 offset = v - (_anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one - _pivot));
  _sizeDelta += offset;
  _anchoredPosition += Vector2::Scale(offset, _pivot);
  Apply();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  Vector3 local = localPosition();
  if (local.z != v.z) {
    local.z = v.z;
    SetLocalPosition(local);
  }
  SetAnchoredPosition({v.x, v.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Vector2 parentSize = ParentRectValue().size();
  Vector2 delta = _sizeDelta;
  delta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  AdoptLocalPosition();
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  _anchorMin[axis] = anchor;
  _anchorMax[axis] = anchor;
  _sizeDelta[axis] = size;
  _anchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
  Apply();
}

void RectTransform::Apply() {
  const Rect parent = ParentRectValue();
  _parentSeen = gameObject().Parent();
  const Vector2 size = Vector2::Scale(parent.size(), _anchorMax - _anchorMin) + _sizeDelta;
  const Rect next(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
  const Vector2 local = AnchorReference(parent) + _anchoredPosition;
  Vector3 current = localPosition();
  if (current.x != local.x || current.y != local.y) {
    current.x = local.x;
    current.y = local.y;
    _writing = true;
    SetLocalPosition(current);
    _writing = false;
  }
  _writtenLocal = local;
  const bool first = !_applied;
  _applied = true;
  ++_revision;
  ++_poseVersion;
    detail::PoseChanged();
  if (!first && next == _rect) return;
  const bool sizeChanged = next.width != _rect.width || next.height != _rect.height;
  _rect = next;
  if (sizeChanged || first) NotifyDimensions();
  // Children measure against this rectangle. (Indexed: a listener may change the
  // hierarchy, and the slots are then found again.)
  for (size_t i = 0; i < slots().children.size(); ++i) {
    RectTransform* child = slots().children[i];
    if (child->_applied) child->Apply();
  }
}

void RectTransform::NotifyDimensions() {
  // A new size may change what the element's own layout places and measures.
  _layoutPending = true;
  for (size_t i = 0; i < slots().dimensionListeners.size(); ++i) slots().dimensionListeners[i]->OnRectTransformDimensionsChange();
  // A resized element may change the layout it sits in.
  if (RectTransform* parent = parentRect(); parent != nullptr && isActiveAndEnabled())
    LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

void RectTransform::Refresh() {
  if (!_applied || gameObject().Parent() != _parentSeen) {
    const bool reparented = _applied;
    if (reparented) {
      // The Transform kept its local (or world) pose; the rectangle follows it.
      const Vector3 local = localPosition();
      _anchoredPosition = Vector2(local.x, local.y) - AnchorReference(ParentRectValue());
    }
    Apply();
    return;
  }
  const Vector3 local = localPosition();
  if (local.x != _writtenLocal.x || local.y != _writtenLocal.y) {
    AdoptLocalPosition();
    ++_revision;
    ++_poseVersion;
    detail::PoseChanged();
  }
}

void RectTransform::MarkParentLayout(SceneObject* parent) {
  if (parent == nullptr) return;
  if (RectTransform* rt = Of(*parent)) {
    LayoutRebuilder::MarkLayoutForRebuild(*rt);
    LayoutRebuilder::NotifyChildrenChanged(*rt);
  }
}

bool RectTransform::ChildrenChangedSinceLastCheck() {
  // FNV-1a over the children's addresses and own active flags, in order.
  std::uint64_t h = 1469598103934665603ull;
  const SceneObject& self = gameObject();
  for (int i = 0; i < self.ChildCount(); ++i) {
    const SceneObject* child = self.GetChild(i);
    h = (h ^ reinterpret_cast<std::uintptr_t>(child)) * 1099511628211ull;
    h = (h ^ (child->ActiveSelf() ? 1u : 2u)) * 1099511628211ull;
  }
  h = (h ^ static_cast<std::uint64_t>(self.ChildCount())) * 1099511628211ull;
  const bool changed = _childSignature != 0 && h != _childSignature;
  _childSignature = h;
  return changed;
}

void RectTransform::OnParentChanging(SceneObject* newParent, bool worldPositionStays) {
  MarkParentLayout(gameObject().Parent());
  Transform::OnParentChanging(newParent, worldPositionStays);
}

void RectTransform::OnPoseChanged() {
  // Rotation and scale change what is drawn as much as a move.
  ++_poseVersion;
    detail::PoseChanged();
  if (_writing || !_applied) return;
  AdoptLocalPosition();
  ++_revision;
}

void RectTransform::OnParentChanged() {
  CanvasGroup::BumpInteractionVersion();
  // The Transform keeps the world pose or the local values, as asked; the rectangle
  // then follows its local position under the new parent.
  _writing = true;
  Transform::OnParentChanged();
  _writing = false;
  if (_applied) {
    const Vector3 local = localPosition();
    _anchoredPosition = Vector2(local.x, local.y) - AnchorReference(ParentRectValue());
  }
  Apply();
  MarkParentLayout(gameObject().Parent());
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0.0f};
  corners[1] = {r.xMin(), r.yMax(), 0.0f};
  corners[2] = {r.xMax(), r.yMax(), 0.0f};
  corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  const Matrix4x4 m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

bool RectTransform::WorldToLocal(const Vector2& point, Vector2& local) const {
  return WorldToLocal(localToWorldMatrix(), point, local);
}

bool RectTransform::WorldToLocal(const Matrix4x4& m, const Vector2& point, Vector2& local) {
  // The element's plane: solve point = origin + u * ax + v * ay for (u, v), with ax and
  // ay the matrix's first two columns and origin its translation.
  const float axx = m(0, 0), axy = m(1, 0), ayx = m(0, 1), ayy = m(1, 1);
  const float det = axx * ayy - axy * ayx;
  if (std::fabs(det) < 1e-12f) return false;
  const float px = point.x - m(0, 3), py = point.y - m(1, 3);
  local = {(px * ayy - py * ayx) / det, (axx * py - axy * px) / det};
  return true;
}

bool RectTransform::ContainsWorldPoint(const Vector2& point) const {
  Vector2 local;
  if (!WorldToLocal(point, local)) return false;
  const Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine::UI
