/*
 * Checks batching by reading the combined mesh's arrays. The fixture creates a manager before the
 * props, and the props share one quad and, by default, one material. Each test steps the clock so
 * that the batches update, then looks up slots by index: for the quad, slot k starts at vertex 4 *
 * k. Covered are filling batches, leaving and moving members, a scene without a manager, a
 * capacity of zero and a mesh large enough to need wide indices.
 */
#include "effects/effects/BatchRender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo::Framework::Effects {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// A quad "box" with normals, tangents, colours and two texture channels (0 and 2).
std::shared_ptr<Engine::Mesh> Quad() {
  auto m = std::make_shared<Engine::Mesh>();
  m->name = "box";
  m->SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0)});
  m->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
  m->SetTangents(std::vector<Vector4>(4, Vector4(1, 0, 0, 1)));
  m->SetColors(std::vector<Engine::Color>(4, Engine::Color(1, 0, 0, 1)));
  m->SetUVs(0, {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
  // Channel 2 has u from 2 to 3 where channel 0 has 0 to 1, so a mix-up of channels would show in
  // the values.
  m->SetUVs(2, {Vector2(2, 0), Vector2(2, 1), Vector2(3, 1), Vector2(3, 0)});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

class BatchTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    manager = &Engine::SceneObject::Create("batches")->AddComponent<BatchRenderManager>();
  }
  BatchRenderBehavior& Prop(const std::string& name, const Vector3& position,
                            const std::shared_ptr<Engine::Material>& material = nullptr, int maxInstance = 30) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    // The object stays inactive while it is put together, because enabling it runs Register, which
    // needs the mesh, material and MaxInstance already in place.
    o.SetActive(false);
    o.transform().SetPosition(position);
    o.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
    o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material ? material : stone);
    auto& b = o.AddComponent<BatchRenderBehavior>();
    b.MaxInstance = maxInstance;
    o.SetActive(true);
    return b;
  }
  std::shared_ptr<Engine::Mesh> mesh = Quad();
  std::shared_ptr<Engine::Material> stone = std::make_shared<Engine::Material>("stone");
  BatchRenderManager* manager = nullptr;
};

TEST_F(BatchTest, ThirtyOneObjectsFillTwoBatchesAndAnotherMaterialAThird) {
  std::vector<BatchRenderBehavior*> props;
  for (int i = 0; i < 31; ++i) props.push_back(&Prop("p" + std::to_string(i), Vector3(static_cast<float>(i), 0, 0)));
  BatchRenderBehavior& moss = Prop("moss", Vector3(0, 5, 0), std::make_shared<Engine::Material>("moss"));
  Step(0.01);
  ASSERT_EQ(manager->Renderers().size(), 3u);
  const BatchRenderer& first = *manager->Renderers()[0];
  const BatchRenderer& second = *manager->Renderers()[1];
  EXPECT_EQ(first.gameObject().Name(), "Batch_box");
  EXPECT_EQ(second.gameObject().Name(), "Batch_box");
  EXPECT_EQ(first.gameObject().transform().parentObject(), &manager->gameObject());
  EXPECT_EQ(first.MemberCount(), 30);
  EXPECT_EQ(second.MemberCount(), 1);
  // The prop with index 30 is the 31st; it finds the first batch full and takes slot 0 of the
  // second.
  EXPECT_EQ(second.Member(0), props[30]);
  EXPECT_EQ(moss.Renderer(), manager->Renderers()[2].Get()) << "another material, another batch";
  EXPECT_FALSE(props[0]->gameObject().GetComponent<Engine::MeshRenderer>()->enabled()) << "a member hides its own renderer";
  EXPECT_EQ(first.CombinedMesh()->name, "p0_Batch_30");
  // 30 slots of 4 vertices make 120, and 30 slots of 6 indices make 180.
  EXPECT_EQ(first.CombinedMesh()->vertexCount(), 120);
  EXPECT_EQ(first.CombinedMesh()->triangles().size(), 180u);
  EXPECT_EQ(second.CombinedMesh()->triangles().size(), 6u) << "indices of the members only";
  // Vertex 2 of the quad is (1, 1, 0) and prop 29 stands at x = 29, which gives (30, 1, 0).
  EXPECT_EQ(first.CombinedMesh()->vertices()[29 * 4 + 2], Vector3(30, 1, 0)) << "slot 29 baked in world space";
  EXPECT_EQ(second.CombinedMesh()->GetUVs(2).size(), 120u) << "each channel repeated per instance";
  // Slot 7 has no member in this batch, yet its texture coordinates are there, since they are
  // filled for the whole capacity at creation. The + 1 picks the quad's vertex 1.
  EXPECT_EQ(second.CombinedMesh()->GetUVs(2)[4 * 7 + 1], Vector2(2, 1));
  EXPECT_TRUE(second.CombinedMesh()->GetUVs(1).empty()) << "a channel the source lacks stays empty";
  EXPECT_EQ(second.CombinedMesh()->colors().size(), 120u);
}

TEST_F(BatchTest, ALeavingMemberShiftsTheSlotsAndOnlyMovesReBake) {
  std::vector<BatchRenderBehavior*> props;
  for (int i = 0; i < 5; ++i) props.push_back(&Prop("p" + std::to_string(i), Vector3(0, static_cast<float>(i), 0)));
  Step(0.01);
  BatchRenderer& batch = *props[0]->Renderer();
  const int bakes = batch.Bakes();
  Step(0.01);
  EXPECT_EQ(batch.Bakes(), bakes) << "a still frame writes nothing";
  // Deactivating runs OnDisable, which takes the prop out of the batch, so props 3 and 4 move down
  // to slots 2 and 3.
  props[2]->gameObject().SetActive(false);
  Step(0.01);
  ASSERT_EQ(batch.MemberCount(), 4);
  const float ys[] = {0, 1, 3, 4};  // the remaining members, in their order
  // The quad's vertex 0 is its local origin, so the first vertex of a slot equals the prop's
  // position.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(batch.CombinedMesh()->vertices()[static_cast<size_t>(k) * 4], Vector3(0, ys[k], 0)) << k;
  EXPECT_EQ(batch.CombinedMesh()->triangles().size(), 24u);
  // The highest prop stands at y = 4 and its quad is 1 high.
  EXPECT_FLOAT_EQ(batch.CombinedMesh()->bounds().max().y, 5) << "the bounds cover the members only";

  props[4]->transform().SetPositionAndRotation(Vector3(10, 0, 0), Engine::Quaternion::Euler(0, 90, 0));
  props[4]->transform().SetLocalScale(Vector3(-1, 1, 1));
  const int before = batch.Bakes();
  Step(0.01);
  EXPECT_EQ(batch.Bakes(), before + 1) << "a move re-bakes in that frame";
  const auto& m = *batch.CombinedMesh();
  // Prop 4 now sits in slot 3, whose vertices start at 3 * 4 = 12. The quarter turn about y takes
  // (0, 0, -1) to (-1, 0, 0).
  const Vector3 n = m.normals()[12];
  EXPECT_NEAR(n.x, -1, 1e-5f) << "the normal turned by the rotation only";
  // The mirror makes (1, 0, 0) into (-1, 0, 0) and the quarter turn takes that to (0, 0, 1); with
  // the rotation alone z would be -1.
  const Vector4 t = m.tangents()[12];
  EXPECT_NEAR(t.z, 1, 1e-5f) << "the tangent turned and scaled";
  EXPECT_EQ(t.w, -1) << "w negated under a mirroring scale";
}

TEST_F(BatchTest, WithoutAManagerEveryObjectDrawsItselfAndCapacitiesAreMended) {
  Engine::Destroy(manager->gameObject());
  // A frame of zero length passes before the next prop is created, so that it meets no live
  // manager.
  Step(0.0);
  BatchRenderBehavior& alone = Prop("alone", Vector3::zero);
  Step(0.01);
  EXPECT_EQ(alone.Renderer(), nullptr);
  EXPECT_TRUE(alone.gameObject().GetComponent<Engine::MeshRenderer>()->enabled());

  manager = &Engine::SceneObject::Create("batches2")->AddComponent<BatchRenderManager>();
  BatchRenderBehavior& zero = Prop("zero", Vector3::zero, nullptr, 0);
  Step(0.01);
  ASSERT_NE(zero.Renderer(), nullptr);
  EXPECT_EQ(zero.Renderer()->MaxInstance(), 1) << "a capacity below 1 is raised to 1";

  auto big = std::make_shared<Engine::Mesh>();
  big->name = "big";
  // At the default capacity of 30 these 3000 vertices exceed what 16-bit indices can address.
  big->SetVertices(std::vector<Vector3>(3000, Vector3::zero));
  big->SetTriangles({0, 1, 2999});
  // Built by hand because Prop assigns the fixture's quad. No material is set: a batch asks for a
  // renderer to be present, not for a material on it.
  Engine::SceneObject& o = *Engine::SceneObject::Create("big");
  o.SetActive(false);
  o.AddComponent<Engine::MeshFilter>().SetSharedMesh(big);
  o.AddComponent<Engine::MeshRenderer>();
  auto& b = o.AddComponent<BatchRenderBehavior>();
  o.SetActive(true);
  Step(0.01);
  ASSERT_NE(b.Renderer(), nullptr);
  EXPECT_EQ(b.Renderer()->CombinedMesh()->indexFormat(), Engine::IndexFormat::UInt32) << "90,000 vertices";
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
