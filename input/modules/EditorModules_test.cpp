/*
 * Tests the rules of the editor settings classes: name trimming, the template's lookup order, and
 * the small rules for batching, measuring, materials and texture coordinates. Assets and scene
 * objects are made in the tests themselves. The generator template outlives a single test in its
 * static slot, so the fixture clears it after each one.
 */
#include "input/modules/EditorModules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "input/testing/SceneTestSupport.h"

namespace Tarvo::Framework::Modules {
namespace {

using Engine::Material;
using Engine::Vector3;

class EditorModulesTest : public Testing::InputFixture {
 protected:
  void TearDown() override {
    // Otherwise the next test would get this test's template without any lookup.
    MaterialGeneratorTemplate::ResetForTests();
    InputFixture::TearDown();
  }
};

TEST_F(EditorModulesTest, LodMaterialNames) {
  // Covers both separators, either letter case, digits without a suffix, a suffix without digits,
  // and "Lod" alone, which is too short to be cut.
  const std::pair<const char*, const char*> cases[] = {
      {"Rock_LOD0", "Rock"}, {"Tree-lod12", "Tree"}, {"Wall_01", "Wall"}, {"Lod", "Lod"},
      {"GlassLOD", "Glass"}, {"Brick", "Brick"},    {"Sand__", "Sand"},
  };
  for (const auto& [material, name] : cases) EXPECT_EQ(LodMaterialProfile::NameFromMaterial(material), name) << material;

  LodMaterialProfile profile;
  // The first entry must skip its null material, the second must not be renamed to x, and the
  // third has no material to take a name from.
  profile.Materials = {{"", {nullptr, std::make_shared<Material>("Rock_LOD0")}}, {"Kept", {std::make_shared<Material>("x")}}, {"", {}}};
  profile.UpdateNames();
  EXPECT_EQ(profile.Materials[0].Name, "Rock");
  EXPECT_EQ(profile.Materials[1].Name, "Kept");
  EXPECT_EQ(profile.Materials[2].Name, "");
}

TEST_F(EditorModulesTest, MaterialGeneratorTemplateLookupOrder) {
  auto byPath = std::make_shared<MaterialGeneratorTemplate>();
  Engine::Assets::Register<MaterialGeneratorTemplate>("Assets/Tarvo/Resources/MatGenTemplates.asset", byPath);
  EXPECT_EQ(MaterialGeneratorTemplate::Instance(), byPath);
  // Without this, Instance would go on returning byPath. The path asset stays registered, so the
  // next lookup shows that the name is tried first.
  MaterialGeneratorTemplate::ResetForTests();
  auto byName = std::make_shared<MaterialGeneratorTemplate>();
  Engine::Assets::Register<MaterialGeneratorTemplate>("MatGenTemplates", byName);
  EXPECT_EQ(MaterialGeneratorTemplate::Instance(), byName);
  EXPECT_EQ(MaterialGeneratorTemplate::Instance(), byName) << "kept once found";
}

TEST_F(EditorModulesTest, SmallRules) {
  auto& batch = Make<BatchMesh>("batch");
  batch.UnitLength = Vector3(0.5f, 3, -2);
  batch.OnValidate();
  EXPECT_EQ(batch.UnitLength, Vector3(1, 3, 1));

  auto& meter = Make<Meter>("meter");
  meter.SetStartPosition(Vector3(1, 0, 0));
  meter.SetEndPosition(Vector3(4, 4, 0));
  // The offsets are 3 and 4, so the distance is 5.
  EXPECT_FLOAT_EQ(meter.Distance(), 5.0f);
  Engine::SceneObject& lock = *Engine::SceneObject::Create("lock").Get();
  meter.LockEndPoint = &lock.transform();
  meter.SetEndPosition(Vector3(1, 2, 0));
  EXPECT_EQ(lock.transform().position(), Vector3(1, 2, 0));
  EXPECT_EQ(meter.FreeEndPoint, Vector3(4, 4, 0));
  // The start is still (1, 0, 0) and the locked end is (1, 2, 0), which leaves 2.
  EXPECT_FLOAT_EQ(meter.Distance(), 2.0f);

  auto& renderer = Make<Engine::Renderer>("rock");
  auto a = std::make_shared<Material>("a");
  auto b = std::make_shared<Material>("b");
  renderer.SetSharedMaterials({a, b});
  auto& templ = renderer.gameObject().AddComponent<MaterialTemplate>();
  EXPECT_EQ(templ.MaterialCount(), 0);
  templ.OnValidate();
  ASSERT_EQ(templ.MaterialCount(), 2);
  EXPECT_EQ((*templ.Templates)[1]->Default, b);
  (*templ.Templates)[0]->Default = b;
  // Three materials now face two entries. OnValidate is not called again, as it would rebuild the
  // entries; the reset writes b and b and leaves the third slot at a.
  renderer.SetSharedMaterials({a, a, a});
  templ.ResetToDefault();
  EXPECT_EQ(renderer.sharedMaterials(), (std::vector<std::shared_ptr<Material>>{b, b, a}));

  Engine::Mesh mesh;
  mesh.SetVertices({Vector3()});
  mesh.SetUVs(2, {Engine::Vector2(1, 1)});
  EXPECT_EQ(UVPreview::GetUV(&mesh, UVIndex::UV3)->size(), 1u);
  // 9 lies outside the channels 0 to 7.
  EXPECT_EQ(UVPreview::GetUV(&mesh, static_cast<UVIndex>(9)), nullptr);

  auto& tiles = Make<UVTileMeshGenerator>("tiles");
  EXPECT_EQ(tiles.GetMeshFilter(), nullptr);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "MeshFilter not found, UVTileMeshGenerator requires a MeshFilter component"));

  EXPECT_EQ(WebServiceAsset().RequiredDlls().size(), 2u);
  EXPECT_EQ(WCFServiceAsset().RequiredDlls().size(), 1u);
  EXPECT_FLOAT_EQ(ImplantAsset().DefaultObject.MinScalePercent, 0.8f);
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
