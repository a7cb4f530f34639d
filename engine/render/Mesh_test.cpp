#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/RecordingComponent.h"

namespace Engine {
namespace {

// A quad of two triangles with every stream set.
std::shared_ptr<Mesh> Quad() {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  m->SetNormals(std::vector<Vector3>(4, {0, 0, -1}));
  m->SetUVs(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m->SetColors(std::vector<Color>(4, Color(1, 1, 1, 1)));
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

struct RefusalCase {
  const char* name;
  std::function<void(Mesh&)> change;
};

// Every refusal throws ArgumentException and leaves the mesh as it was.
TEST(Mesh, InconsistentDataIsRefusedAndKeepsTheMesh) {
  const std::vector<RefusalCase> cases = {
      {"normals of another length", [](Mesh& m) { m.SetNormals({{0, 0, 1}}); }},
      {"tangents of another length", [](Mesh& m) { m.SetTangents({{1, 0, 0, 1}}); }},
      {"uv8 of another length", [](Mesh& m) { m.SetUVs(7, {{0, 0}}); }},
      {"uv channel 8", [](Mesh& m) { m.SetUVs(8, {}); }},
      {"colours of another length", [](Mesh& m) { m.SetColors({Color(), Color()}); }},
      {"bone weights of another length", [](Mesh& m) { m.SetBoneWeights({BoneWeight{}}); }},
      {"index past the vertices", [](Mesh& m) { m.SetTriangles({0, 1, 4}); }},
      {"negative index", [](Mesh& m) { m.SetTriangles({0, -1, 2}); }},
      {"fewer vertices than indexed", [](Mesh& m) { m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}); }},
      {"unknown index format", [](Mesh& m) { m.SetIndexFormat(static_cast<IndexFormat>(7)); }},
      {"unknown topology", [](Mesh& m) { m.SetSubMeshes({SubMeshDescriptor(0, 3, static_cast<MeshTopology>(1))}); }},
      {"window past the index buffer", [](Mesh& m) { m.SetSubMeshes({SubMeshDescriptor(3, 4)}); }},
      {"negative index start", [](Mesh& m) { m.SetSubMeshes({SubMeshDescriptor(-1, 3)}); }},
      {"window end overflows", [](Mesh& m) { m.SetSubMeshes({SubMeshDescriptor(2, INT32_MAX)}); }},
      {"base vertex past the vertices",
       [](Mesh& m) {
         SubMeshDescriptor s(0, 3);
         s.baseVertex = 2;
         m.SetSubMeshes({s});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = Quad();
    EXPECT_THROW(c.change(*m), ArgumentException);
    EXPECT_EQ(m->vertexCount(), 4);
    EXPECT_EQ(m->normals().size(), 4u);
    EXPECT_EQ(m->GetUVs(0).size(), 4u);
    EXPECT_TRUE(m->GetUVs(7).empty());
    EXPECT_EQ(m->triangles(), (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m->indexFormat(), IndexFormat::UInt16);
    ASSERT_EQ(m->subMeshCount(), 1);
    EXPECT_EQ(m->GetSubMesh(0).indexCount, 6);
  }
}

TEST(Mesh, NewVertexCountResizesTheStreamsThatAreSet) {
  auto m = Quad();
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 0}});
  EXPECT_EQ(m->normals().size(), 5u);
  EXPECT_EQ(m->normals()[4], Vector3(0, 0, 0));
  EXPECT_EQ(m->GetUVs(0).size(), 5u);
  EXPECT_EQ(m->colors().size(), 5u);
  EXPECT_TRUE(m->tangents().empty());
  EXPECT_TRUE(m->boneWeights().empty());
  m->SetNormals({});  // empty clears whatever the count
  EXPECT_TRUE(m->normals().empty());
}

TEST(Mesh, SixteenBitIndicesHoldAtMost65535) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices(std::vector<Vector3>(70000));
  EXPECT_THROW(m->SetTriangles({0, 1, 65536}), ArgumentException);
  m->SetTriangles({0, 1, 65535});
  m->SetIndexFormat(IndexFormat::UInt32);
  m->SetTriangles({0, 1, 69999});
  EXPECT_THROW(m->SetIndexFormat(IndexFormat::UInt16), ArgumentException);
  EXPECT_EQ(m->indexFormat(), IndexFormat::UInt32);
}

TEST(Mesh, TrianglesMakeOneSubMeshAndSubMeshesReplaceIt) {
  auto m = Quad();
  m->SetBounds(Bounds({0.5f, 0.5f, 0}, {1, 1, 0}));
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  ASSERT_EQ(m->subMeshCount(), 1);
  EXPECT_EQ(m->GetSubMesh(0).topology, MeshTopology::Triangles);
  EXPECT_EQ(m->GetSubMesh(0).indexCount, 6);
  EXPECT_EQ(m->GetSubMesh(0).vertexCount, 4);
  EXPECT_EQ(m->GetSubMesh(0).bounds.center, Vector3(0.5f, 0.5f, 0));
  EXPECT_THROW(m->GetSubMesh(1), ArgumentOutOfRangeException);

  SubMeshDescriptor lines(0, 3, MeshTopology::Lines);
  lines.baseVertex = 1;
  lines.firstVertex = 1;
  lines.vertexCount = 3;
  m->SetSubMeshes({SubMeshDescriptor(0, 3), lines});
  ASSERT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->GetSubMesh(1).topology, MeshTopology::Lines);
  EXPECT_EQ(m->GetSubMesh(1).baseVertex, 1);
  EXPECT_EQ(m->GetSubMesh(1).firstVertex, 1);

  // Unchecked indices are taken as they are; the window is still checked.
  SubMeshDescriptor far(0, 3);
  far.baseVertex = 100;
  m->SetSubMeshes({far}, MeshUpdateFlags::DontValidateIndices);
  EXPECT_EQ(m->GetSubMesh(0).baseVertex, 100);
  EXPECT_THROW(m->SetSubMeshes({SubMeshDescriptor(0, 7)}, MeshUpdateFlags::DontValidateIndices),
               ArgumentOutOfRangeException);
}

// Vertices shrunk under a sub-mesh whose base vertex lifts its indices past the
// new count are refused, though the bare indices still fit.
TEST(Mesh, FewerVerticesThanABaseVertexNamesAreRefused) {
  auto m = Quad();
  m->SetTriangles({0, 1, 0, 1});
  SubMeshDescriptor upper(0, 2, MeshTopology::Lines);
  upper.baseVertex = 2;  // names vertices 2 and 3
  m->SetSubMeshes({upper});
  EXPECT_THROW(m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), ArgumentException);
  EXPECT_EQ(m->vertexCount(), 4);
  EXPECT_EQ(m->normals().size(), 4u);
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 0}});
  EXPECT_EQ(m->vertexCount(), 5);

  // Sub-meshes set unchecked stay the caller's business.
  upper.baseVertex = 100;
  m->SetSubMeshes({upper}, MeshUpdateFlags::DontValidateIndices);
  m->SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(m->vertexCount(), 2);
}

// Windows that start and end inside blocks of the index buffer and span whole
// ones between: one bad index anywhere in the window is found, none outside it.
TEST(Mesh, SubMeshIndicesAreCheckedOverTheWholeWindow) {
  auto m = std::make_shared<Mesh>();
  m->SetIndexFormat(IndexFormat::UInt32);
  m->SetVertices(std::vector<Vector3>(1000));
  std::vector<std::int32_t> indices(2000, 10);
  indices[700] = 990;  // inside the second whole block of [100, 1500)
  indices[1800] = 995;
  m->SetTriangles(indices);
  SubMeshDescriptor window(100, 1400);
  window.baseVertex = 9;
  m->SetSubMeshes({window});  // 990 + 9 names vertex 999
  window.baseVertex = 10;
  EXPECT_THROW(m->SetSubMeshes({window}), ArgumentOutOfRangeException);
  window.baseVertex = -10;
  m->SetSubMeshes({window});
  window.baseVertex = -11;
  EXPECT_THROW(m->SetSubMeshes({window}), ArgumentOutOfRangeException);
  SubMeshDescriptor tail(1801, 199);  // past the 995
  tail.baseVertex = 900;
  m->SetSubMeshes({tail});
  tail.indexStart = 1800;
  tail.indexCount = 1;
  EXPECT_THROW(m->SetSubMeshes({tail}), ArgumentOutOfRangeException);
  SubMeshDescriptor empty(2000, 0);
  empty.baseVertex = 5000;
  m->SetSubMeshes({empty});
}

TEST(Mesh, CloneCopiesEverything) {
  auto m = Quad();
  m->name = "quad";
  m->SetBindposes({Matrix4x4::identity});
  m->SetBoneWeights(std::vector<BoneWeight>(4, BoneWeight{1, 0, 0, 0, 3, 0, 0, 0}));
  auto c = m->Clone();
  EXPECT_EQ(c->name, "quad");
  EXPECT_EQ(c->vertices(), m->vertices());
  EXPECT_EQ(c->boneWeights(), m->boneWeights());
  EXPECT_EQ(c->bindposes().size(), 1u);
  EXPECT_EQ(c->subMeshCount(), 1);
  c->SetTriangles({});
  EXPECT_EQ(m->triangles().size(), 6u);
}

TEST(Mesh, DestroyOutsideAFrameIsImmediate) {
  auto m = Quad();
  Destroy(m.get());
  EXPECT_FALSE(m->IsAlive());
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_TRUE(m->triangles().empty());
  EXPECT_THROW(m->SetVertices({}), InvalidOperationException);
  Destroy(*m);  // again: nothing
  Destroy(static_cast<Mesh*>(nullptr));
}

class MeshDestroyTest : public Testing::EngineFixture {};

// Inside a frame the mesh stays readable until the frame ends.
TEST_F(MeshDestroyTest, DestroyInsideAFrameWaitsForTheEndOfTheFrame) {
  auto m = Quad();
  auto o = SceneObject::Create("o");
  auto& r = o->AddComponent<Testing::RecordingComponent>(std::make_shared<Testing::HookLog>(), "R");
  std::vector<std::string> seen;
  int frame = 0;
  r.onHook = [&](Testing::RecordingComponent&, std::string_view hook) {
    if (hook != "Update" && hook != "LateUpdate") return;
    if (hook == "Update" && frame == 0) Destroy(*m);
    seen.push_back(std::string(hook) + (m->IsAlive() ? " alive " : " gone ") + std::to_string(m->vertexCount()));
  };
  Step();
  EXPECT_FALSE(m->IsAlive());
  EXPECT_EQ(m->vertexCount(), 0);
  frame = 1;
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"Update alive 4", "LateUpdate alive 4", "Update gone 0", "LateUpdate gone 0"}));
}

TEST_F(MeshDestroyTest, DestroyImmediateInsideAFrameIsAtOnce) {
  auto m = Quad();
  auto o = SceneObject::Create("o");
  auto& r = o->AddComponent<Testing::RecordingComponent>(std::make_shared<Testing::HookLog>(), "R");
  bool aliveAfter = true;
  r.onHook = [&](Testing::RecordingComponent&, std::string_view hook) {
    if (hook != "Update") return;
    DestroyImmediate(*m);
    aliveAfter = m->IsAlive();
  };
  Step();
  EXPECT_FALSE(aliveAfter);
}

}  // namespace
}  // namespace Engine
