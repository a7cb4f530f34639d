/*
 * Components here turn time or the quality level into changes on lights, transforms, materials and
 * objects. The animated ones prepare in Start or OnEnable and advance by the frame's delta time in
 * Update. The sheet animation funnels its setup through SetFrameIndex, which caches the steps that
 * Simulate and SetOffset then use. The quality components apply once in Start, then again from the
 * QualityChanged event until OnDestroy unsubscribes them.
 */
#include "input/modules/RenderModules.h"

#include <algorithm>
#include <cmath>

#include "base/components/GamePause.h"
#include "core/settings/PlatformQuality.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Saturating.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Framework::Modules {

Tarvo::Framework::QualityLevel CurrentQualityLevel() {
  return static_cast<Tarvo::Framework::QualityLevel>(PlatformQuality::Current().qualityLevel);
}

std::string QualityLevelName(Tarvo::Framework::QualityLevel level) {
  switch (level) {
    case QualityLevel::VeryLow: return "VeryLow";
    case QualityLevel::Low: return "Low";
    case QualityLevel::Medium: return "Medium";
    case QualityLevel::VeryGood: return "VeryGood";
    case QualityLevel::Fantastic: return "Fantastic";
  }
  // A level with no name above shows as its number, which can happen because CurrentQualityLevel
  // casts the platform's index without a range check.
  return std::to_string(static_cast<int>(level));
}

namespace {
// Wraps on both sides, so a clock that runs past the last key needs no folding into the curve's
// span.
void Repeat(Engine::AnimationCurve& curve) {
  curve.preWrapMode = Engine::WrapMode::Loop;
  curve.postWrapMode = Engine::WrapMode::Loop;
}
}  // namespace

// ---- LightAnimator ----------------------------------------------------------

void LightAnimator::Start() {
  DynamicBehaviour::Start();
  // The clock starts at a random point of the first curve with at least two keys, Range before
  // Intencity, so lights sharing a curve start at different phases. With no such curve it starts
  // at 0.
  const Engine::AnimationCurve* span = Range.length() >= 2 ? &Range : Intencity.length() >= 2 ? &Intencity : nullptr;
  _Time = span != nullptr ? Engine::Random::Range(span->keys().front().time, span->keys().back().time) : 0.0f;
  _Light = GetComponent<Engine::Light>();
  Repeat(Range);
  Repeat(Intencity);
}

void LightAnimator::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused) return;
  _Time += Engine::Time::deltaTime() * Speed;
  if (_Time > 100000000.0f) _Time -= 100000000.0f;
  Engine::Light* light = _Light.Get();
  if (light == nullptr) return;
  // A curve with fewer than two keys leaves the light's own value alone.
  if (Range.length() > 1) light->range = Range.Evaluate(_Time);
  if (Intencity.length() > 1) light->intensity = Intencity.Evaluate(_Time);
}

// ---- ShadowMover ------------------------------------------------------------

void ShadowMover::Start() {
  DynamicBehaviour::Start();
  _Time = 0.0f;
  Repeat(MovementX);
  Repeat(MovementZ);
  _InitialPos = transform().position();
}

void ShadowMover::Update() {
  DynamicBehaviour::Update();
  _Time += Engine::Time::deltaTime() * Speed;
  // Rebuilt from the start position each frame, so offsets do not add up and y keeps its start
  // value. Movement applied to the object from elsewhere is overwritten.
  transform().SetPosition(_InitialPos +
                          Engine::Vector3(MovementX.Evaluate(_Time) * Scale, 0.0f, MovementZ.Evaluate(_Time) * Scale));
}

// ---- TextureSheetAnimation --------------------------------------------------

void TextureSheetAnimation::OnValidate() {
  Rows = std::max(Rows, 1);
  Columns = std::max(Columns, 1);
  // The negated test also catches NaN, which compares false and so becomes 0.1.
  if (!(Duration >= 0.1f)) Duration = 0.1f;
}

void TextureSheetAnimation::SetFrameIndex(int value) {
  if (value == _Index) return;
  OnValidate();
  // Both come from the editor: the product saturates instead of wrapping.
  _Count = Engine::Mathf::SaturatingMultiply(Rows, Columns);
  // On a 4 x 4 sheet a request for 20 gives 15 and -3 gives 0.
  _Index = std::clamp(value, 0, _Count - 1);
  _StepU = 1.0f / static_cast<float>(Columns);
  _StepV = 1.0f / static_cast<float>(Rows);
  // A 4 x 4 sheet with Duration 1 has steps of 0.25 and shows each frame for 1/16 s.
  _StepTime = Duration / static_cast<float>(_Count);
  // Collected once, while the list is empty; with DuplicateMaterials a second pass would copy the
  // copies. Renderers added after a successful pass are therefore not picked up.
  if (_Materials.empty()) {
    for (const Engine::Ref<Engine::Renderer>& ref : Renderers) {
      Engine::Renderer* renderer = ref.Get();
      if (renderer == nullptr) continue;
      if (DuplicateMaterials) {
        std::vector<std::shared_ptr<Engine::Material>> copies;
        for (const auto& m : renderer->sharedMaterials()) {
          // Empty slots stay in the list so the other materials keep their positions.
          copies.push_back(m ? std::make_shared<Engine::Material>(*m) : nullptr);
        }
        // Must come before the loop below, which moves the pointers out of copies.
        renderer->SetSharedMaterials(copies);
        for (auto& m : copies) {
          if (m) _Materials.push_back(std::move(m));
        }
        continue;
      }
      for (const auto& m : renderer->sharedMaterials()) {
        // A material shared by several renderers is listed once.
        if (m && std::find(_Materials.begin(), _Materials.end(), m) == _Materials.end()) _Materials.push_back(m);
      }
    }
  }
  for (const auto& m : _Materials) SetTextureScale(*m, Engine::Vector2(_StepU, _StepV));
  SetOffset();
}

void TextureSheetAnimation::SetOffset() {
  if (Columns < 1 || _Index < 0) return;
  const int row = _Index / Columns;
  const int column = _Index - row * Columns;
  // Frame 5 of a 4 x 4 sheet is row 1, column 1: v is 1 - 0.25 - 0.25 = 0.5, or 0.25 with Inverse.
  const float v = Inverse ? _StepV * static_cast<float>(row) : 1.0f - _StepV * static_cast<float>(row) - _StepV;
  const Engine::Vector2 offset(_StepU * static_cast<float>(column), v);
  for (const auto& m : _Materials) SetTextureOffset(*m, offset);
}

void TextureSheetAnimation::ResetSimulation() {
  // An index of -1 gets past the early return in SetFrameIndex, so the steps are computed anew
  // even if frame 0 was showing.
  _Index = -1;
  _Timer = 0.0f;
  SetFrameIndex(0);
}

void TextureSheetAnimation::OnEnable() {
  DynamicBehaviour::OnEnable();
  ResetSimulation();
}

void TextureSheetAnimation::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused) return;
  Simulate(Engine::Time::deltaTime());
}

void TextureSheetAnimation::Simulate(float deltaTime) {
  if (_Index < 0) SetFrameIndex(0);
  // A NaN added to the timer would stay there, and the comparison below would be false from then
  // on.
  if (std::isnan(deltaTime)) return;
  _Timer += deltaTime;
  if (_Timer > _StepTime) {
    // The frames due are counted at once, so a long step or a tiny frame time costs
    // one pass: the frames that fit while the timer stays above one frame time.
    const double due = std::ceil(static_cast<double>(_Timer) / _StepTime) - 1.0;
    // Compared as doubles, so an infinite or huge count is sorted out before the cast to int. With
    // 1/16 s frames and a timer of 0.2, due is ceil(3.2) - 1 = 3 and 0.0125 s stays in the timer.
    const double left = static_cast<double>(_Count) - _Index;
    if (due < left) {
      _Index += static_cast<int>(due);
      _Timer = static_cast<float>(_Timer - due * _StepTime);
    } else if (Loop) {
      // Running past the last frame starts again at the first with an empty timer.
      _Index = -1;
      _Timer = 0.0f;
      SetFrameIndex(0);
    } else {
      _Index = _Count - 1;
      // Capped so that time spent on the last frame, even an infinite step, does not pile up.
      _Timer = std::min(_Timer, _StepTime);
    }
  }
  // Needed because the normal advance above changes _Index without going through SetFrameIndex.
  SetOffset();
}

void TextureSheetAnimation::SetTextureScale(Engine::Material& m, const Engine::Vector2& scale) {
  static const int mainTex = Engine::Material::PropertyToID("_MainTex");
  m.SetTextureScale(mainTex, scale);
}

void TextureSheetAnimation::SetTextureOffset(Engine::Material& m, const Engine::Vector2& offset) {
  static const int mainTex = Engine::Material::PropertyToID("_MainTex");
  m.SetTextureOffset(mainTex, offset);
}

// ---- UVShift ----------------------------------------------------------------

void UVShift::OnEnable() {
  DynamicBehaviour::OnEnable();
  if (!Material) {
    if (Engine::Renderer* renderer = GetComponent<Engine::Renderer>()) Material = renderer->material();
  }
  // Names are resolved on each enable, so later edits to Parameters wait for the next one. _Offset
  // is not reset, and scrolling resumes where it stopped.
  _ParameterIds.clear();
  for (const std::string& p : Parameters) _ParameterIds.push_back(Engine::Material::PropertyToID(p));
}

void UVShift::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused || !Material) return;
  _Offset += Speed * Engine::Time::deltaTime();
  for (int id : _ParameterIds) Material->SetTextureOffset(id, _Offset);
}

// ---- QualityMaterial --------------------------------------------------------

void QualityMaterial::Start() {
  _Renderer = GetComponent<Engine::Renderer>();
  if (Engine::Renderer* renderer = _Renderer.Get()) {
    // Has to be read before Apply, which may replace the materials; these are the fallback for
    // levels without an entry.
    _DefaultMaterials = renderer->sharedMaterials();
  } else {
    Engine::Log::Error("QualityMaterial needs a Renderer");
  }
  Apply();
  if (!_Subscribed) Settings::QualityChanged().Add(this, &QualityMaterial::OnQualityChanged);
  _Subscribed = true;
}

void QualityMaterial::OnDestroy() {
  // The event was given a raw this pointer, so the handler must go before the component does.
  if (_Subscribed) Settings::QualityChanged().Remove(this, &QualityMaterial::OnQualityChanged);
  _Subscribed = false;
}

void QualityMaterial::Apply() {
  Engine::Renderer* renderer = _Renderer.Get();
  if (renderer == nullptr) return;
  _PreLevel = CurrentQualityLevel();
  for (const MaterialInfo& info : Materials) {
    // The first entry for the level wins; later duplicates are ignored. Name plays no part in the
    // match.
    if (info.QualityLevel != _PreLevel) continue;
    renderer->SetSharedMaterials(info.Materials);
    return;
  }
  renderer->SetSharedMaterials(_DefaultMaterials);
}

void QualityMaterial::OnValidate() {
  for (MaterialInfo& info : Materials) info.Name = QualityLevelName(info.QualityLevel);
}

void QualityMaterial::OnQualityChanged(const Settings*, const Engine::EventArgs&) {
  // The event can arrive without a change of level, and then the renderer's materials are left as
  // they are.
  if (CurrentQualityLevel() != _PreLevel) Apply();
}

// ---- QualityObject ----------------------------------------------------------

void QualityObject::OnValidate() {
  if (!Target) Target = &gameObject();
}

void QualityObject::Start() {
  OnValidate();
  Apply();
  // Stays subscribed until OnDestroy, not just while active: Target may be the own object, and
  // after Apply has switched it off this handler can still switch it on again.
  if (!_Subscribed) Settings::QualityChanged().Add(this, &QualityObject::OnQualityChanged);
  _Subscribed = true;
}

void QualityObject::OnDestroy() {
  if (_Subscribed) Settings::QualityChanged().Remove(this, &QualityObject::OnQualityChanged);
  _Subscribed = false;
}

void QualityObject::Apply() {
  Engine::SceneObject* target = Target.Get();
  if (target == nullptr) return;
  const QualityLevel level = CurrentQualityLevel();
  // An empty SupportedLevels list keeps the target inactive at every level.
  target->SetActive(std::find(SupportedLevels.begin(), SupportedLevels.end(), level) != SupportedLevels.end());
}

void QualityObject::OnQualityChanged(const Settings*, const Engine::EventArgs&) { Apply(); }

}  // namespace Tarvo::Framework::Modules
