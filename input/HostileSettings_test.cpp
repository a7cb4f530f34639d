// Every numeric setting of this folder's modules that a scene or a save can set,
// fed the hostile values: frames stay short and poses stay finite.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Display.h"
#include "engine/core/SceneObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/testing/HostileValues.h"
#include "input/cameras/FollowCamera.h"
#include "input/modules/RenderModules.h"
#include "input/modules/TransformModules.h"
#include "input/testing/SceneTestSupport.h"

namespace Tarvo::Framework::Modules {
namespace {

using Engine::SceneObject;
using Engine::Testing::HostileSetting;

class HostileSettingsTest : public Testing::InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    Engine::Display::SetSize(100, 100);
    Engine::Camera& camera = Make<Engine::Camera>("camera", Engine::Vector3(0, 0, -5));
    camera.gameObject().SetTag("MainCamera");
    camera.Orthographic = true;
    target = SceneObject::Create("target");
    target->transform().SetPosition({1, 2, 3});
  }
  // The pieces a wrapper recycles.
  static ObjectWrapper2D& Wrapper(SceneObject& o) {
    for (int i = 0; i < 3; ++i) SceneObject::Create("piece", &o);
    return o.AddComponent<ObjectWrapper2D>();
  }
  static TextureSheetAnimation& Sheet(SceneObject& o) {
    auto& renderer = o.AddComponent<Engine::Renderer>();
    renderer.SetSharedMaterial(std::make_shared<Engine::Material>("sheet"));
    auto& sheet = o.AddComponent<TextureSheetAnimation>();
    sheet.Renderers = {&renderer};
    sheet.Loop = true;
    return sheet;
  }
  Engine::Ref<SceneObject> target;
};

TEST_F(HostileSettingsTest, FloatSettings) {
  const std::vector<HostileSetting<float>> settings = {
      {"ObjectWrapper2D.Width", [](SceneObject& o, float v) { Wrapper(o).Width = v; }},
      {"ObjectWrapper2D.Speed", [](SceneObject& o, float v) { Wrapper(o).Speed = v; }},
      {"ObjectWrapper2D.Distance", [](SceneObject& o, float v) { Wrapper(o).Distance = v; }},
      {"TextureSheetAnimation.Duration", [](SceneObject& o, float v) { Sheet(o).Duration = v; }},
      {"Rotator.Speed",
       [](SceneObject& o, float v) {
         auto& r = o.AddComponent<Rotator>();
         r.EulerAngles = {0, 90, 0};
         r.Speed = v;
       }},
      {"LightAnimator.Speed",
       [](SceneObject& o, float v) {
         o.AddComponent<Engine::Light>();
         auto& a = o.AddComponent<LightAnimator>();
         a.Range = Engine::AnimationCurve::Linear(0, 1, 1, 2);
         a.Speed = v;
       }},
      {"ShadowMover.Speed",
       [](SceneObject& o, float v) {
         auto& m = o.AddComponent<ShadowMover>();
         m.MovementX = Engine::AnimationCurve::Linear(0, 0, 1, 1);
         m.Speed = v;
       }},
      {"ShadowMover.Scale",
       [](SceneObject& o, float v) {
         auto& m = o.AddComponent<ShadowMover>();
         m.MovementX = Engine::AnimationCurve::Linear(0, 0, 1, 1);
         m.Scale = v;
       }},
      {"SyncPosition.Offset",
       [this](SceneObject& o, float v) {
         auto& s = o.AddComponent<SyncPosition>();
         s.Target = &target->transform();
         s.Offset = v;
       }},
      {"FollowCamera.Distance",
       [this](SceneObject& o, float v) {
         auto& f = o.AddComponent<FollowCamera>();
         f.Target = &target->transform();
         f.Distance = v;
       }},
      {"FollowCamera.Height",
       [this](SceneObject& o, float v) {
         auto& f = o.AddComponent<FollowCamera>();
         f.Target = &target->transform();
         f.Height = v;
       }},
      {"FollowCamera.HeightDamping",
       [this](SceneObject& o, float v) {
         auto& f = o.AddComponent<FollowCamera>();
         f.Target = &target->transform();
         f.HeightDamping = v;
       }},
      {"FollowCamera.RotationDamping",
       [this](SceneObject& o, float v) {
         auto& f = o.AddComponent<FollowCamera>();
         f.Target = &target->transform();
         f.RotationDamping = v;
       }},
  };
  Engine::Testing::RunHostileSettings(*this, settings, [](SceneObject& o, const std::string& label) {
    if (auto* light = o.GetComponent<Engine::Light>()) {
      EXPECT_TRUE(std::isfinite(light->range) && std::isfinite(light->intensity)) << label;
    }
    if (auto* wrapper = o.GetComponent<ObjectWrapper2D>()) {
      EXPECT_TRUE(std::isfinite(wrapper->Left()) && std::isfinite(wrapper->Right())) << label;
    }
  });
}

TEST_F(HostileSettingsTest, IntSettings) {
  const std::vector<HostileSetting<int>> settings = {
      {"TextureSheetAnimation.Rows", [](SceneObject& o, int v) { Sheet(o).Rows = v; }},
      {"TextureSheetAnimation.Columns", [](SceneObject& o, int v) { Sheet(o).Columns = v; }},
  };
  Engine::Testing::RunHostileSettings(*this, settings, [](SceneObject& o, const std::string& label) {
    const auto* sheet = o.GetComponent<TextureSheetAnimation>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_GE(sheet->FrameIndex(), 0) << label;
    EXPECT_GE(sheet->Rows, 1) << label;
  });
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
