// Radial blur around a recent explosion. RadialBlurCameraEffect sits on the
// rendering camera (a singleton: the first one created is Instance; a later one
// destroys its object) and post-processes its picture through one shared material
// of BlurShader, made on first use and dropped with the instance. Blur(position,
// time) starts a blur centred on the explosion's screen point, stronger the nearer
// it is (none at Range or farther), held for `time`, then decaying with the smooth
// time; the effect switches itself off 2 s after the decay began (a new Blur ends
// an earlier decay's timer). States: disabled -> Blur -> holding -> decaying ->
// disabled. Nothing blurs when the shader is missing or unsupported (the picture
// is left as it is), when the user's radial-blur setting is off (read only when a
// Global exists), or on a screen of no size. RadialBlur starts one from an
// explosion object when it is enabled.
#pragma once

#include <memory>

#include "base/values/Smoothing.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/ImageEffect.h"

namespace Engine {
class Material;
class Shader;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Effects {

class RadialBlurCameraEffect : public Engine::Component, public Engine::ImageEffect {
 public:
  static RadialBlurCameraEffect* Instance() { return _Instance.Get(); }

  Engine::Ref<Engine::Transform> RelativeTo;
  std::shared_ptr<const Engine::Shader> BlurShader;
  float Smoothing = 0.1f;
  float UVDistance = 0.6f;
  float Strength = 2;
  float Range = 30;

  // Made from BlurShader on first read (not saved); empty without a shader.
  static const std::shared_ptr<Engine::Material>& Material();
  void Blur(const Engine::Vector3& position, float time);
  const Engine::Vector4& Parameters() const { return _Parameters; }
  bool Supported() const { return _Support; }
  bool IsHolding() const { return _BlurTimeTW.IsEnabled(); }
  bool IsDecaying() const { return _DisableTimeTW.IsEnabled(); }

  void OnRenderImage(const Engine::Image& source, Engine::Image& destination) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static Engine::Ref<RadialBlurCameraEffect> _Instance;
  static std::shared_ptr<Engine::Material> _Material;
  static std::shared_ptr<const Engine::Shader> _MaterialShader;
  Engine::Vector4 _PreParameters, _Parameters;
  bool _Support = false;
  SmoothingParameters _Smoothing;
  Tarvo::Framework::Smoothing _DistanceSmoothing, _StrengthSmoothing;
  TimeWatch _BlurTimeTW, _DisableTimeTW;
  bool _Duplicate = false;
};

class RadialBlur : public Engine::Component {
 public:
  float Time = 0.5f;

 protected:
  void OnEnable() override;
};

}  // namespace Tarvo::Framework::Effects
