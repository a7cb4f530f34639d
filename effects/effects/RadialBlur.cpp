/*
 * Turns an explosion into four shader parameters: x and y are the smoothed UV distance and
 * strength, z and w the blur centre as fractions of the screen. Blur fills them and starts the
 * hold timer, Update swaps that timer for the switch-off timer and lowers x and y, and
 * OnRenderImage hands them to the shared material and draws through it. Start decides the support
 * flag and disables the component, so a Blur called before Start is ignored.
 */
#include "effects/effects/RadialBlur.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/GameScreen.h"
#include "core/Global.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Tarvo::Framework::Effects {

Engine::Ref<RadialBlurCameraEffect> RadialBlurCameraEffect::_Instance;
std::shared_ptr<Engine::Material> RadialBlurCameraEffect::_Material;
std::shared_ptr<const Engine::Shader> RadialBlurCameraEffect::_MaterialShader;

namespace {
bool SettingOff() {
  Global* global = Global::Instance();
  return global != nullptr && !global->Settings().RadialBlur();
}
}  // namespace

const std::shared_ptr<Engine::Material>& RadialBlurCameraEffect::Material() {
  if (!_Material) {
    // With no instance or no shader the pointer stays empty, and the next call tries again.
    const RadialBlurCameraEffect* effect = _Instance.Get();
    if (effect != nullptr && effect->BlurShader) {
      _Material = std::make_shared<Engine::Material>(effect->BlurShader, "RadialBlur");
      _Material->hideFlags = Engine::HideFlags::DontSave;
    }
  }
  return _Material;
}

void RadialBlurCameraEffect::Awake() {
  if (_Instance && _Instance.Get() != this) {
    // Start and OnDestroy test this flag, so a duplicate leaves the shared instance and material
    // alone.
    _Duplicate = true;
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  Engine::Graphics::EnsureHooks();
}

void RadialBlurCameraEffect::Start() {
  if (_Duplicate) return;
  const auto& material = Material();
  _Support = BlurShader && material && material->shader() && material->shader()->isSupported();
  SetEnabled(false);
}

void RadialBlurCameraEffect::OnDestroy() {
  if (_Duplicate) return;
  if (_Instance.Get() == this) {
    _Instance = nullptr;
    _Material.reset();  // made again from the next instance's shader
  }
}

void RadialBlurCameraEffect::Blur(const Engine::Vector3& position, float time) {
  if (!_Support || SettingOff()) return;
  if (!RelativeTo) RelativeTo = &transform();
  const float d = Engine::Vector3::Distance(RelativeTo->position(), position);
  // Written as a negation so that a NaN distance also returns. Past this line Range is above 0,
  // because d is not negative, so k below lies in (0, 1].
  if (!(d < Range)) return;
  const float w = static_cast<float>(GameScreen::Width()), h = static_cast<float>(GameScreen::Height());
  if (!(w > 0 && h > 0)) return;  // a minimised window: the centre would be 0 / 0
  Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) camera = gameObject().GetComponent<Engine::Camera>();
  if (camera == nullptr) return;
  const Engine::Vector3 s = camera->WorldToScreenPoint(position);
  _Smoothing.SmoothType = SmoothType::Damp;
  _Smoothing.SmoothTime = Smoothing;
  _BlurTimeTW.Begin(time);
  // An earlier decay's switch-off would cut this blur short.
  _DisableTimeTW.End();
  // At 15 units with a Range of 30, k is 0.5, giving a UV distance of 0.3 and a strength of 1 from
  // the default fields.
  const float k = 1 - d / Range;
  _DistanceSmoothing.Reset(k * UVDistance);
  _StrengthSmoothing.Reset(k * Strength);
  // An explosion off the screen is pulled to the nearest edge, which keeps the centre within 0 to
  // 1.
  _Parameters.z = std::clamp(s.x, 0.0f, w) / w;
  _Parameters.w = std::clamp(s.y, 0.0f, h) / h;
  SetEnabled(true);
}

void RadialBlurCameraEffect::Update() {
  if (_BlurTimeTW.IsEnabledAndOver()) {
    _DistanceSmoothing.SetTarget(0);
    _StrengthSmoothing.SetTarget(0);
    // Counted from the frame that finds the hold over, not from the moment the hold ran out.
    _DisableTimeTW.Begin(2);
    _BlurTimeTW.End();
  }
  _Parameters.x = _DistanceSmoothing.Update(_Smoothing);
  _Parameters.y = _StrengthSmoothing.Update(_Smoothing);
  if (_DisableTimeTW.IsEnabledAndOver()) {
    _Parameters.x = _Parameters.y = 0;
    _DisableTimeTW.End();
    SetEnabled(false);
  }
}

void RadialBlurCameraEffect::OnRenderImage(const Engine::Image& source, Engine::Image& destination) {
  if (!_Support) {
    Engine::Graphics::Blit(source, destination);
    return;
  }
  const auto& material = Material();
  if (!material) {
    Engine::Graphics::Blit(source, destination);
    return;
  }
  const Engine::Vector4 d = _Parameters - _PreParameters;
  // The squared length is compared, so a change shorter than 1e-5 is not sent. _PreParameters
  // moves on with a send alone, which lets smaller changes add up until they pass the limit.
  if (Engine::Vector4::Dot(d, d) >= 1e-10f) {
    material->SetVector(Engine::Material::PropertyToID("_Parameters"), _Parameters);
    _PreParameters = _Parameters;
  }
  Engine::Graphics::Blit(source, destination, *material);
}

void RadialBlur::OnEnable() {
  if (SettingOff()) return;
  if (RadialBlurCameraEffect* effect = RadialBlurCameraEffect::Instance()) effect->Blur(transform().position(), Time);
}

}  // namespace Tarvo::Framework::Effects
