#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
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

}  // namespace
}  // namespace Engine
