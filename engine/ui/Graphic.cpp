/*
 * Tracks what changed in a drawn element and does the least work to show it. Setters either queue
 * the graphic for an in-place patch or move the shared draw counter, and the mesh itself is
 * refilled lazily when mesh() is next asked for. Tint fades store just their end points and start
 * time; tint() works out the value on demand, while a process-wide list of fading graphics tells
 * the draw which frames still differ.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

namespace {
std::uint64_t& Rebuilds() {
  static std::uint64_t count = 0;
  return count;
}
// The graphics whose tint is fading: each of their frames differs from the last.
std::vector<Ref<Graphic>>& Fading() {
  static std::vector<Ref<Graphic>> fading;
  return fading;
}
std::vector<Ref<Graphic>>& RedrawnList() {
  static std::vector<Ref<Graphic>> redrawn;
  return redrawn;
}
double Now(bool unscaled) { return unscaled ? Time::realtimeSinceStartup() : static_cast<double>(Time::time()); }
}  // namespace

// The base index is taken before the vertices are pushed, so quads can be appended to a filled
// mesh: with four vertices present the triangles are 4,5,6 and 6,7,4.
void Mesh::AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax, Color32 color) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({{min.x, min.y}, color, {uvMin.x, uvMin.y}});
  vertices.push_back({{min.x, max.y}, color, {uvMin.x, uvMax.y}});
  vertices.push_back({{max.x, max.y}, color, {uvMax.x, uvMax.y}});
  vertices.push_back({{max.x, min.y}, color, {uvMax.x, uvMin.y}});
  AddTriangle(base, base + 1, base + 2);
  AddTriangle(base + 2, base + 3, base);
}

std::uint64_t Graphic::RebuildCount() { return Rebuilds(); }
void Graphic::ResetRebuildCount() { Rebuilds() = 0; }

RectTransform& Graphic::rectTransform() const {
  auto* rt = _rect.Get(*this);
  assert(rt != nullptr && "a graphic needs a RectTransform on its object");
  return *rt;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

std::vector<Ref<Graphic>>& Graphic::Redrawn() { return RedrawnList(); }

// Held by the kept list as plain vertices, the graphic's own change can be written
// over them in place; otherwise the list is built again.
void Graphic::MarkRedrawn() {
  if (_drawn.build != detail::Counters().build) {
    detail::DrawChanged();
    return;
  }
  auto& redrawn = RedrawnList();
  // Several changes between two draws leave a single entry, at the place of the first one.
  if (std::none_of(redrawn.begin(), redrawn.end(), [this](const Ref<Graphic>& r) { return r.Get() == this; }))
    redrawn.emplace_back(this);
}

// The mesh is not marked dirty here, since the colour is multiplied in at draw time; an equal
// colour costs no redraw.
void Graphic::SetColor(const Color& c) {
  if (c.r == _color.r && c.g == _color.g && c.b == _color.b && c.a == _color.a) return;
  _color = c;
  MarkRedrawn();
}

void Graphic::SetVerticesDirty() {
  _meshDirty = true;
  MarkRedrawn();
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rt = _rect.Get(*this)) LayoutRebuilder::MarkElementAndParentForRebuild(*rt);
}

void Graphic::SetAllDirty() {
  SetVerticesDirty();
  SetLayoutDirty();
}

const Mesh& Graphic::mesh() {
  if (_meshDirty) {
    // Cleared before the mesh is filled, so a SetVerticesDirty() raised from within
    // OnPopulateMesh() is kept and leads to another rebuild on the next call.
    _meshDirty = false;
    _mesh.Clear();
    ++Rebuilds();
    ++_meshRevision;
    OnPopulateMesh(_mesh);
  }
  return _mesh;
}

void Graphic::OnPopulateMesh(Mesh& m) {
  const Rect r = rectTransform().rect();
  m.AddQuad(r.min(), r.max(), {0, 0}, {1, 1});
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Read before the fade fields are overwritten: a new fade that interrupts a running one starts
  // from the tint on screen and does not jump.
  const Color now = tint();
  Color to = target;
  if (!useAlpha) to.a = now.a;
  _tintFrom = now;
  _tintTo = to;
  _tintUnscaled = ignoreTimeScale;
  _tintStart = Now(ignoreTimeScale);
  _tintDuration = duration > 0 ? duration : 0;
  detail::DrawChanged();
  // An immediate change needs no entry in the fading list. If an earlier fade left one,
  // AdvanceFades() drops it because the duration is now 0.
  if (_tintDuration <= 0) return;
  auto& fading = Fading();
  for (const auto& ref : fading)
    if (ref.Get() == this) return;
  fading.emplace_back(this);
}

// The answer is settled before ended fades are erased. A 0.2 s fade first looked at after 0.25 s
// still answers true, and the next call answers false if nothing else is fading.
bool Graphic::AdvanceFades() {
  auto& fading = Fading();
  if (fading.empty()) return false;
  // A fade that ended since the last frame still owes that frame its final tint.
  fading.erase(std::remove_if(fading.begin(), fading.end(),
                              [](const Ref<Graphic>& ref) {
                                const Graphic* g = ref.Get();
                                return g == nullptr || g->_tintDuration <= 0 ||
                                       Now(g->_tintUnscaled) - g->_tintStart >= static_cast<double>(g->_tintDuration);
                              }),
               fading.end());
  return true;
}

bool Graphic::FadeRunning() { return !Fading().empty(); }

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // Red, green and blue are taken from the tint at this moment, so a colour fade still under way
  // stops at its current colour while the alpha moves on.
  Color to = tint();
  to.a = alpha;
  CrossFadeColor(to, duration, ignoreTimeScale, true);
}

// A fade from alpha 1 to 0 over 0.5 s, read 0.125 s after its start, has t = 0.25 and gives alpha
// 0.75. The zero-duration check also keeps the division valid.
Color Graphic::tint() const {
  if (_tintDuration <= 0) return _tintTo;
  const double t = (Now(_tintUnscaled) - _tintStart) / static_cast<double>(_tintDuration);
  if (t >= 1.0) return _tintTo;
  return Color::Lerp(_tintFrom, _tintTo, static_cast<float>(t));
}

}  // namespace Engine::UI
