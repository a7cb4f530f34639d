#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/PropertyRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class RendererTest : public Testing::EngineFixture {};

TEST_F(RendererTest, OwnMaterialIsACopyOfTheSharedOne) {
  auto shared = std::make_shared<Material>("Red");
  shared->SetColor(Color(1, 0, 0, 1));
  auto a = SceneObject::Create("A");
  auto b = SceneObject::Create("B");
  auto& ra = a->AddComponent<Renderer>();
  auto& rb = b->AddComponent<Renderer>();
  ra.SetSharedMaterial(shared);
  rb.SetSharedMaterial(shared);

  ra.material()->SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(ra.material()->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(ra.material(), ra.sharedMaterial()) << "once copied, the copy is the renderer's material";
  EXPECT_EQ(rb.sharedMaterial()->color(), Color(1, 0, 0, 1)) << "the shared one is untouched";
  EXPECT_EQ(ra.material()->name(), "Red");

  auto& none = SceneObject::Create("C")->AddComponent<Renderer>();
  EXPECT_EQ(none.sharedMaterial(), nullptr);
  EXPECT_NE(none.material(), nullptr);
  EXPECT_EQ(none.material()->GetColor("_Tint"), Color(0, 0, 0, 0)) << "unset properties read zero";
  EXPECT_EQ(Material::PropertyToID("_Color"), Material::PropertyToID("_Color"));
  EXPECT_NE(Material::PropertyToID("_Color"), Material::PropertyToID("_Tint"));
}

TEST_F(RendererTest, MaterialsHoldTypedValuesAndTheirShadersOrder) {
  auto shader = Shader::Find("Standard");
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  EXPECT_EQ(shader->GetPropertyName(0), "_Color");
  EXPECT_EQ(shader->GetPropertyType(1), ShaderPropertyType::Texture);
  EXPECT_EQ(shader->GetPropertyType(2), ShaderPropertyType::Range);
  EXPECT_EQ(shader->FindPropertyIndex("_MainTex"), 1);
  EXPECT_EQ(shader->FindPropertyIndex("_Nope"), -1);
  EXPECT_EQ(shader->GetPropertyName(99), "") << "out of range: an empty property";

  Material m(shader, "m");
  const int tex = Material::PropertyToID("_MainTex"), count = Material::PropertyToID("_Count");
  EXPECT_TRUE(m.HasProperty("_Metallic")) << "declared by the shader";
  EXPECT_FALSE(m.HasProperty("_Count"));
  EXPECT_EQ(m.mainTexture(), nullptr);
  EXPECT_EQ(m.mainTextureScale(), Vector2(1, 1)) << "an unset texture slot has scale one";
  m.SetInt(count, 3);
  m.SetVector(Material::PropertyToID("_Wind"), Vector4(1, 2, 3, 4));
  m.SetTextureScale(tex, Vector2(2, 3));
  m.SetTextureOffset(tex, Vector2(0.5f, 0));
  EXPECT_TRUE(m.HasProperty("_Count"));
  EXPECT_EQ(m.GetInt(count), 3);
  EXPECT_EQ(m.GetVector(Material::PropertyToID("_Wind")), Vector4(1, 2, 3, 4));
  EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0.5f, 0));
  const Material copy = m;
  EXPECT_EQ(copy.shader(), shader);
  EXPECT_EQ(copy.GetInt(count), 3);
}

class VisibilityTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Display::SetSize(540, 960);
  }
  Camera& MakeCamera(const char* name, const Vector3& position) {
    SceneObject& o = *SceneObject::Create(name);
    o.transform().SetPosition(position);
    return o.AddComponent<Camera>();
  }
  MeshRenderer& MakeBox(const char* name, const Vector3& position) {
    SceneObject& o = *SceneObject::Create(name);
    o.transform().SetPosition(position);
    o.AddComponent<MeshFilter>().SetSharedMesh(Primitives::Cube());
    auto& r = o.AddComponent<MeshRenderer>();
    r.BecameVisible.Add([this](Renderer& x) { log.push_back("visible " + x.name()); });
    r.BecameInvisible.Add([this](Renderer& x) { log.push_back("invisible " + x.name()); });
    return r;
  }
  std::vector<std::string> log;
};

TEST_F(VisibilityTest, NoticesComeOncePerChangeWhateverTheNumberOfCameras) {
  MakeCamera("left eye", Vector3(-100, 0, 0));
  Camera& right = MakeCamera("right eye", Vector3(100, 0, 0));
  MeshRenderer& box = MakeBox("box", Vector3(-100, 0, 10));
  EXPECT_FALSE(box.isVisible()) << "nothing rendered yet";
  Step();
  EXPECT_TRUE(box.isVisible());
  box.transform().SetPosition(Vector3(0, 0, 10));  // between the two views
  Step();
  box.transform().SetPosition(Vector3(100, 0, 10));  // seen by the other camera only
  Step();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"visible box", "invisible box", "visible box"}));
  EXPECT_TRUE(box.IsVisibleFrom(right));
  right.cullingMask = ~(1 << 5);
  box.gameObject().SetLayer(5);
  EXPECT_FALSE(box.IsVisibleFrom(right));
  Step();
  box.gameObject().SetLayer(0);
  Step();
  box.SetEnabled(false);  // invisible at once
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"visible box", "invisible box", "visible box", "invisible box",
                                           "visible box", "invisible box"}));
  EXPECT_FALSE(box.isVisible());
}

TEST_F(VisibilityTest, AHandlerMayDestroyRenderersDuringTheNotices) {
  MakeCamera("eye", Vector3::zero);
  MeshRenderer& a = MakeBox("a", Vector3(0, 0, 10));
  MeshRenderer& b = MakeBox("b", Vector3(1, 0, 10));
  SceneObject* bObject = &b.gameObject();
  a.BecameVisible.Add([bObject](Renderer&) { DestroyImmediate(*bObject); });
  Step();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"visible a"}));
  EXPECT_EQ(Renderer::enabledRenderers(), (std::vector<Renderer*>{&a}));
}

// The pass keeps a still renderer's world box: a parent's move, a new mesh and
// a renderer leaving between two cameras must each still count.
TEST_F(VisibilityTest, KeptBoxesFollowParentsMeshesAndRenderersLeavingMidPass) {
  Camera& first = MakeCamera("first", Vector3::zero);
  first.depth = 0;
  Camera& second = MakeCamera("second", Vector3(100, 0, 0));
  second.depth = 1;
  SceneObject& holder = *SceneObject::Create("holder");
  MeshRenderer& child = MakeBox("child", Vector3(0, 0, 10));
  child.gameObject().SetParent(&holder, true);
  MeshRenderer& grown = MakeBox("grown", Vector3(0, 30, 10));
  MeshRenderer& leaving = MakeBox("leaving", Vector3(100, 0, 10));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"visible child", "visible leaving"}));
  log.clear();

  holder.transform().SetPosition(Vector3(0, 500, 0));
  std::shared_ptr<Mesh> big = Primitives::Cube()->Clone();
  big->SetBounds(Bounds(Vector3::zero, Vector3(100, 100, 100)));
  grown.GetComponent<MeshFilter>()->SetSharedMesh(big);
  SceneObject* leavingObject = &leaving.gameObject();
  second.PreRender.Add([leavingObject](Camera&) {
    if (leavingObject != nullptr) DestroyImmediate(*leavingObject);
  });
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"invisible leaving", "invisible child", "visible grown"}));
}

// Animation data writes these by name: a class's own members, its base's, and
// every component's switch, each refusing a value of another type.
TEST_F(RendererTest, RenderComponentsNameTheirMembers) {
  SceneObject& o = *SceneObject::Create("lit line");
  auto& line = o.AddComponent<LineRenderer>();
  auto& light = o.AddComponent<Light>();
  using R = PropertyRegistry;
  EXPECT_TRUE(R::Set(line, "startWidth", 0.25f));
  EXPECT_TRUE(R::Set(line, "endColor", Color(1, 0, 0, 1)));
  EXPECT_TRUE(R::Set(line, "sortingOrder", 3));
  EXPECT_TRUE(R::Set(line, "enabled", false));
  EXPECT_FALSE(R::Set(line, "startWidth", 1));
  EXPECT_EQ(line.startWidth, 0.25f);
  EXPECT_EQ(line.endColor, Color(1, 0, 0, 1));
  EXPECT_EQ(line.sortingOrder, 3);
  EXPECT_FALSE(line.enabled());
  EXPECT_TRUE(R::Set(light, "intensity", 2.5f));
  EXPECT_FALSE(R::Set(light, "color", Vector4(0, 0, 1, 1)));
  EXPECT_EQ(light.intensity, 2.5f);
  EXPECT_EQ(light.color, Color(1, 1, 1, 1));
  EXPECT_EQ(R::Find(light, "startWidth"), nullptr) << "another class's member";
  EXPECT_TRUE(R::Set(light, "enabled", false));
  EXPECT_FALSE(light.enabled());
}

TEST_F(RendererTest, LineBoundsHoldTheirPointsAndWidth) {
  SceneObject& o = *SceneObject::Create("line");
  o.transform().SetPosition(Vector3(10, 0, 0));
  auto& line = o.AddComponent<LineRenderer>();
  line.SetPositions({Vector3(10, 0, 0), Vector3(14, 2, 0)});
  line.startWidth = 0.5f;
  line.endWidth = 1;
  Bounds b = line.bounds();
  EXPECT_EQ(b.min(), Vector3(9.5f, -0.5f, -0.5f));
  EXPECT_EQ(b.max(), Vector3(14.5f, 2.5f, 0.5f));
  line.useWorldSpace = false;  // the same points, now relative to the object
  b = line.bounds();
  EXPECT_EQ(b.min(), Vector3(19.5f, -0.5f, -0.5f));
  EXPECT_EQ(line.GetPosition(7), Vector3::zero);
  line.SetPositionCount(-1);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(RendererTest, ParticlesEmitAgeAndStop) {
  auto& ps = SceneObject::Create("sparks")->AddComponent<ParticleSystem>();
  ps.main.startLifetime = 1;
  ps.main.loop = false;
  ps.main.duration = 1;
  ps.emission.rateOverTime = 10;
  ps.main.maxParticles = 8;
  Step(0.25f);  // Start plays, then the step emits
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 2) << "2.5 owed: two now, the half carries";
  Step(0.25f);
  EXPECT_EQ(ps.particleCount(), 5);
  Step(0.25f);
  Step(0.25f);
  EXPECT_EQ(ps.particleCount(), 8) << "capped at maxParticles";
  EXPECT_FALSE(ps.isEmitting()) << "a non-looping system ends its emission after its duration";
  Step(0.3f);
  EXPECT_EQ(ps.particleCount(), 6) << "the first two reached their lifetime of 1 s";
  StepFrames(4, 0.25);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isStopped());
  ps.Emit(3);
  EXPECT_EQ(ps.particleCount(), 3) << "Emit works while stopped";
  EXPECT_EQ(ps.particles()[0].velocity, Vector3(0, 0, 5));
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RendererTest, ParticlesFallFromABoxAndFaceTheCamera) {
  auto& ps = SceneObject::Create("rain")->AddComponent<ParticleSystem>();
  ps.transform().SetPosition(Vector3(0, 10, 0));
  ps.main.startSpeed = 0;
  ps.main.gravityModifier = 1;
  ps.main.startSize = 0.5f;
  ps.shape.enabled = true;
  ps.shape.scale = Vector3(4, 0, 2);
  ps.emission.enabled = false;
  Step(0.0f);
  ps.Emit(50);
  for (const Particle& p : ps.particles()) {
    EXPECT_LE(std::abs(p.position.x), 2.0f);
    EXPECT_LE(std::abs(p.position.z), 1.0f);
    EXPECT_FLOAT_EQ(p.position.y, 10);
  }
  ps.Simulate(0.5f);
  EXPECT_NEAR(ps.particles()[0].velocity.y, -0.5f * ParticleSystem::kGravity, 1e-4f);
  std::vector<Vector3> quads;
  ps.BuildQuads(Vector3::right, Vector3::up, quads);
  ASSERT_EQ(quads.size(), 200u);
  const Vector3 c = ps.particles()[0].position;
  EXPECT_EQ(quads[0], c + Vector3(-0.25f, -0.25f, 0));
  EXPECT_EQ(quads[2], c + Vector3(0.25f, 0.25f, 0));
  ASSERT_EQ(ParticleSystem::enabledSystems().size(), 1u);
  ps.SetEnabled(false);
  EXPECT_TRUE(ParticleSystem::enabledSystems().empty());
}

}  // namespace
}  // namespace Engine
