// Rendering and quality modules: a light's range and intensity along looping
// curves, a blob shadow wandering along curves, flip-book animation over a
// texture sheet, scrolling texture offsets, and materials and objects that
// follow the quality level (PlatformQuality's current level index). A frame
// step allocates nothing. TextureSheetAnimation applies the editor's limits
// (Rows and Columns at least 1, Duration at least 0.1) whenever it computes a
// frame, so values set in code cannot divide by zero or spin for ever.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "core/settings/Settings.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Light;
class Material;
class Renderer;
class SceneObject;
}  // namespace Engine

namespace Tarvo::Framework::Modules {

class LightAnimator : public DynamicBehaviour {
 public:
  Engine::AnimationCurve Range;
  Engine::AnimationCurve Intencity;
  float Speed = 0.1f;

 protected:
  void Start() override;
  void Update() override;

 private:
  float _Time = 0.0f;
  Engine::Ref<Engine::Light> _Light;
};

class ShadowMover : public DynamicBehaviour {
 public:
  Engine::AnimationCurve MovementX;
  Engine::AnimationCurve MovementZ;
  float Scale = 0.1f;
  float Speed = 0.1f;

 protected:
  void Start() override;
  void Update() override;

 private:
  float _Time = 0.0f;
  Engine::Vector3 _InitialPos;
};

// Frames read row by row; without Inverse the first row is the top of the texture.
class TextureSheetAnimation : public DynamicBehaviour {
 public:
  std::vector<Engine::Ref<Engine::Renderer>> Renderers;
  int Rows = 4;
  int Columns = 4;
  float Duration = 1.0f;
  bool Loop = false;
  bool DuplicateMaterials = true;
  bool Inverse = false;

  int FrameIndex() const { return _Index; }
  // Clamped to the sheet; setting the current frame does nothing.
  void SetFrameIndex(int value);
  void ResetSimulation();
  void Simulate(float deltaTime);
  void SetOffset();
  // Rows and Columns at least 1, Duration at least 0.1.
  void OnValidate();

 protected:
  void OnEnable() override;
  void Update() override;
  virtual void SetTextureScale(Engine::Material& m, const Engine::Vector2& scale);
  virtual void SetTextureOffset(Engine::Material& m, const Engine::Vector2& offset);

 private:
  int _Index = -1;
  int _Count = 0;
  float _StepU = 0.0f;
  float _StepV = 0.0f;
  float _StepTime = 0.0f;
  float _Timer = 0.0f;
  std::vector<std::shared_ptr<Engine::Material>> _Materials;
};

class UVShift : public DynamicBehaviour {
 public:
  std::shared_ptr<Engine::Material> Material;
  std::vector<std::string> Parameters{"_MainTex"};
  Engine::Vector2 Speed;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Engine::Vector2 _Offset;
  std::vector<int> _ParameterIds;
};

class QualityMaterial : public Engine::Component {
 public:
  struct MaterialInfo {
    std::string Name;
    Tarvo::Framework::QualityLevel QualityLevel = QualityLevel::VeryLow;
    std::vector<std::shared_ptr<Engine::Material>> Materials;
  };
  std::vector<MaterialInfo> Materials;

  void Apply();
  void OnValidate();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnQualityChanged(const Settings* sender, const Engine::EventArgs& e);

  Engine::Ref<Engine::Renderer> _Renderer;
  std::vector<std::shared_ptr<Engine::Material>> _DefaultMaterials;
  Tarvo::Framework::QualityLevel _PreLevel = QualityLevel::VeryLow;
  bool _Subscribed = false;
};

class QualityObject : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> Target;
  std::vector<Tarvo::Framework::QualityLevel> SupportedLevels{QualityLevel::VeryLow};

  void Apply();
  void OnValidate();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnQualityChanged(const Settings* sender, const Engine::EventArgs& e);
  bool _Subscribed = false;
};

// The engine's current quality level.
Tarvo::Framework::QualityLevel CurrentQualityLevel();
std::string QualityLevelName(Tarvo::Framework::QualityLevel level);

}  // namespace Tarvo::Framework::Modules
