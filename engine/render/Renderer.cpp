#include "engine/render/Renderer.h"

#include <cmath>
#include <utility>

#include "engine/core/PropertyRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {

namespace {

// One row per renderer taking part in a render pass, packed so that the
// per-camera tests read no renderer. A row's renderer is cleared when it is
// disabled or destroyed during the pass.
struct PassRow {
  Renderer* renderer;
  Bounds box;
  int layer;
  bool seen;
  bool visible;  // as the pass began
};

struct Registry {
  std::vector<Ref<Renderer>> enabled;
  std::vector<Renderer*> answer;
  std::vector<PassRow> pass;
  std::vector<Ref<Renderer>> changed;  // scratch of the pass's end
};

// Trivial, so that it outlives the registry: a renderer destroyed at exit asks it.
bool inPass = false;

Registry& R() {
  static Registry registry;
  return registry;
}

// The box around the eight corners of a local box carried through a matrix.
Bounds Carry(const Matrix4x4& m, const Bounds& local) {
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  const Vector3 e = local.extents;
  Vector3 ext;
  for (int row = 0; row < 3; ++row) {
    const float v = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    if (row == 0) ext.x = v;
    if (row == 1) ext.y = v;
    if (row == 2) ext.z = v;
  }
  Bounds b;
  b.center = c;
  b.extents = ext;
  return b;
}

bool InMask(int mask, int layer) { return (mask & (1 << (layer & 31))) != 0; }

// Exact: the vectors' own equality is approximate, and a box moved by a hair must
// still be carried again.
bool SameBox(const Bounds& a, const Bounds& b) {
  return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
         a.extents.x == b.extents.x && a.extents.y == b.extents.y && a.extents.z == b.extents.z;
}

}  // namespace

struct RendererPass {
  static void Begin() {
    Registry& reg = R();
    reg.pass.clear();
    inPass = true;
    for (const Ref<Renderer>& ref : reg.enabled) {
      Renderer* r = ref.Get();
      if (r == nullptr || !r->isActiveAndEnabled()) continue;
      r->RefreshWorldBounds();
      r->passRow_ = reg.pass.size();
      reg.pass.push_back({r, r->worldBounds_, r->gameObject().Layer(), false, r->visible_});
    }
  }

  static void PerCamera(Camera& camera) {
    const Frustum frustum = camera.frustum();
    const int mask = camera.cullingMask;
    for (PassRow& row : R().pass) {
      if (row.renderer == nullptr || row.seen || !InMask(mask, row.layer)) continue;
      row.seen = frustum.Intersects(row.box);
    }
  }

  static void End() {
    Registry& reg = R();
    reg.changed.clear();
    for (PassRow& row : reg.pass) {
      if (row.renderer == nullptr || row.seen == row.visible) continue;
      row.renderer->seen_ = row.seen;
      reg.changed.emplace_back(row.renderer);
    }
    reg.pass.clear();
    inPass = false;
    // Handlers may disable or destroy renderers still to be told: each is read again.
    for (const Ref<Renderer>& ref : reg.changed) {
      Renderer* r = ref.Get();
      if (r == nullptr || r->seen_ == r->visible_) continue;
      r->visible_ = r->seen_;
      (r->visible_ ? r->BecameVisible : r->BecameInvisible).Raise(*r);
    }
  }

  // A renderer leaving during a pass takes no further part in it.
  static void Leave(Renderer& r) {
    if (!inPass) return;
    std::vector<PassRow>& pass = R().pass;
    if (r.passRow_ < pass.size() && pass[r.passRow_].renderer == &r) pass[r.passRow_].renderer = nullptr;
  }
};

Renderer::Renderer() {
  static const bool registered = [] {
    PropertyRegistry::RegisterClass<Renderer>();
    PropertyRegistry::AddField("sortingOrder", &Renderer::sortingOrder);
    return true;
  }();
  (void)registered;
}

Renderer::~Renderer() { RendererPass::Leave(*this); }

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
  static const std::shared_ptr<Material> none;
  return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) materials_.resize(1);
  materials_.front() = std::move(material);
  ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownsMaterial_) {
    const std::shared_ptr<Material>& shared = sharedMaterial();
    auto own = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    if (materials_.empty()) materials_.resize(1);
    materials_.front() = std::move(own);
    ownsMaterial_ = true;
  }
  return materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  const bool own = material != nullptr;
  SetSharedMaterial(std::move(material));
  ownsMaterial_ = own;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownsMaterial_ = false;
}

Bounds Renderer::bounds() const { return Carry(transform().localToWorldMatrix(), localBounds()); }

// A still renderer keeps last pass's box: only a pose or local box that changed
// is carried through the matrix again.
void Renderer::RefreshWorldBounds() {
  const Bounds local = localBounds();
  const std::uint64_t now = Transform::poseEpoch();
  if (boundsValid_ && SameBox(local, boundsLocal_)) {
    // Nothing moved anywhere since: the transform need not be read at all.
    if (boundsEpoch_ == now) return;
    if (!transform().ChangedSince(boundsEpoch_)) {
      boundsEpoch_ = now;
      return;
    }
  }
  boundsEpoch_ = now;
  boundsLocal_ = local;
  worldBounds_ = Carry(transform().localToWorldMatrix(), local);
  boundsValid_ = true;
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
  if (!isActiveAndEnabled() || !camera.isActiveAndEnabled()) return false;
  if (!InMask(camera.cullingMask, gameObject().Layer())) return false;
  return camera.frustum().Intersects(bounds());
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
  Registry& reg = R();
  reg.answer.clear();
  for (const Ref<Renderer>& ref : reg.enabled) {
    if (Renderer* r = ref.Get(); r != nullptr && r->isActiveAndEnabled()) reg.answer.push_back(r);
  }
  return reg.answer;
}

void Renderer::Awake() {
  Camera::AddRenderHooks({&RendererPass::Begin, &RendererPass::PerCamera, &RendererPass::End});
}

void Renderer::OnEnable() {
  auto& all = R().enabled;
  std::erase_if(all, [this](const Ref<Renderer>& r) { return !r || r.Get() == this; });
  all.emplace_back(this);
}

void Renderer::OnDisable() {
  std::erase_if(R().enabled, [this](const Ref<Renderer>& r) { return !r || r.Get() == this; });
  RendererPass::Leave(*this);
  seen_ = false;
  if (!visible_) return;
  visible_ = false;
  BecameInvisible.Raise(*this);
}

}  // namespace Engine
