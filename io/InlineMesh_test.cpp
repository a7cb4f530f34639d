/*
 * Follows an inline mesh through creation, reload, failure and destruction. Make sets an object up
 * while it is off and then switches it on, so Awake runs against the finished setup. The tests
 * then tell meshes apart by pointer, by the x of their first vertex (the number given to
 * TriangleData) and by IsAlive, which shows whether the component destroyed one.
 */
#include "io/InlineMesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/EngineFixture.h"
#include "io/MeshData.h"
#include "io/SaveUtil.h"
#include "io/testing/MeshSamples.h"

namespace Tarvo::Framework::Modules {
namespace {

using Testing::TriangleData;

class InlineMeshTest : public Engine::Testing::EngineFixture {
 public:
  // An object with a filter (holding mesh, if any) and an inline mesh with data,
  // switched on only once all is set, as a loaded scene is.
  struct Built {
    Engine::SceneObject* object;
    Engine::MeshFilter* filter;
    InlineMesh* inlineMesh;
  };
  Built Make(Engine::Bytes data, std::shared_ptr<Engine::Mesh> mesh = nullptr, bool withFilter = true) {
    auto o = Engine::SceneObject::Create("o");
    // Awake looks for the filter and loads just once, so the filter, its mesh and the data must
    // all be there before the object goes on.
    o->SetActive(false);
    Engine::MeshFilter* f = nullptr;
    if (withFilter) {
      f = &o->AddComponent<Engine::MeshFilter>();
      f->SetSharedMesh(std::move(mesh));
    }
    auto& i = o->AddComponent<InlineMesh>();
    i.SetData(std::move(data));
    o->SetActive(true);
    return {o.Get(), f, &i};
  }
  static float FirstX(const Engine::MeshFilter& f) { return f.sharedMesh()->vertices().at(0).x; }
};

TEST_F(InlineMeshTest, CreationBuildsTheMeshIntoAnEmptyFilter) {
  auto b = Make(TriangleData(0.5f));
  ASSERT_NE(b.filter->sharedMesh(), nullptr);
  EXPECT_EQ(FirstX(*b.filter), 0.5f);
  EXPECT_EQ(b.filter->sharedMesh()->triangles(), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(b.inlineMesh->DataSize(), static_cast<int>(TriangleData(0.5f).size()));
}

TEST_F(InlineMeshTest, AFilterWithAMeshKeepsItUnlessForced) {
  auto own = std::make_shared<Engine::Mesh>();
  auto b = Make(TriangleData(0.5f), own);
  EXPECT_EQ(b.filter->sharedMesh(), own);
  // The filter has a mesh, so the unforced load returns before it reads the data.
  b.inlineMesh->Load(false);
  EXPECT_EQ(b.filter->sharedMesh(), own);
  b.inlineMesh->Load(true);
  EXPECT_EQ(FirstX(*b.filter), 0.5f);
  EXPECT_TRUE(own->IsAlive());  // not built here, so not destroyed here
}

TEST_F(InlineMeshTest, WithoutDataNothingHappens) {
  auto b = Make({});
  EXPECT_EQ(b.inlineMesh->DataSize(), 0);
  // Force doesn't get past the check for empty data, which comes first.
  b.inlineMesh->Load(true);
  EXPECT_EQ(b.filter->sharedMesh(), nullptr);
}

TEST_F(InlineMeshTest, AFilterAddedLaterIsFoundWhenForced) {
  auto b = Make(TriangleData(2), nullptr, false);
  auto& f = b.object->AddComponent<Engine::MeshFilter>();
  // Awake found no filter, and an unforced load returns without looking again. The forced one
  // builds the mesh first and then fetches the filter.
  b.inlineMesh->Load(false);  // the holder was not there at creation
  EXPECT_EQ(f.sharedMesh(), nullptr);
  b.inlineMesh->Load(true);
  ASSERT_NE(f.sharedMesh(), nullptr);
  EXPECT_EQ(FirstX(f), 2.0f);
}

TEST_F(InlineMeshTest, ReloadDestroysTheMeshBuiltBefore) {
  auto b = Make(TriangleData(1));
  // This shared pointer keeps the mesh object in memory after the component lets go of it, so
  // IsAlive can still be asked.
  auto first = b.filter->sharedMesh();
  b.inlineMesh->SetData(TriangleData(3));
  b.inlineMesh->Load(true);  // outside a frame: at once
  EXPECT_FALSE(first->IsAlive());
  EXPECT_EQ(FirstX(*b.filter), 3.0f);
}

TEST_F(InlineMeshTest, DestroyTakesItsMeshAwayAndLeavesOthers) {
  auto b = Make(TriangleData(1));
  auto built = b.filter->sharedMesh();
  Engine::Destroy(*b.inlineMesh);
  EXPECT_FALSE(built->IsAlive());
  // The filter still held the mesh built here, so OnDestroy emptied it.
  EXPECT_EQ(b.filter->sharedMesh(), nullptr);

  auto c = Make(TriangleData(1));
  auto replacement = std::make_shared<Engine::Mesh>();
  auto builtC = c.filter->sharedMesh();
  c.filter->SetSharedMesh(replacement);
  Engine::Destroy(*c.object);
  // The built mesh goes although the filter no longer holds it, since the component keeps its own
  // pointer to it.
  EXPECT_FALSE(builtC->IsAlive());
  EXPECT_TRUE(replacement->IsAlive());
}

// Damaged bytes fail with the stream's error, an inconsistent record with the
// mesh's; either way the filter keeps its mesh, alive.
TEST_F(InlineMeshTest, DamagedDataFailsAndKeepsTheFiltersMesh) {
  MeshData badIndex;
  badIndex.Vertices = {{0, 0, 0}};
  // With one vertex the only valid index is 0, so 7 is out of range. The bytes themselves read
  // back well; it is CreateMesh that refuses the record.
  badIndex.Triangles = {0, 0, 7};
  const Engine::Bytes good = TriangleData(1);
  std::vector<Engine::Bytes> damaged = {IO::SaveUtil::SaveToBinaryContent(badIndex)};
  // Cuts the good data to its first 2 bytes, to half and to all but the last byte.
  for (std::size_t n : {std::size_t{2}, good.size() / 2, good.size() - 1}) damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
  Engine::Bytes hugeCount = good;
  hugeCount[1 + 4 + 4 + 24] = 0xFF;  // the vertex count: far more than the bytes left
  // The offsets come to 33 and 36, the lowest and highest byte of the count. With zeros between
  // them it reads 0x7F0000FF, or 2130706687, which is still positive as a signed 32-bit number.
  hugeCount[1 + 4 + 4 + 24 + 3] = 0x7F;
  damaged.push_back(hugeCount);

  for (std::size_t k = 0; k < damaged.size(); ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    // Each case gets a new object whose mesh was built from good data, so the failed load has a
    // mesh of the component's own to lose.
    auto b = Make(good);
    auto before = b.filter->sharedMesh();
    b.inlineMesh->SetData(damaged[k]);
    EXPECT_THROW(b.inlineMesh->Load(true), Engine::Exception);
    // A mesh marked for destruction would live until the end of a frame, so one frame passes
    // before the check that it is alive.
    Step();
    EXPECT_EQ(b.filter->sharedMesh(), before);
    EXPECT_TRUE(before->IsAlive());
  }
}

TEST_F(InlineMeshTest, DamagedDataAtCreationIsLoggedAndLeavesNoMesh) {
  const Engine::Bytes good = TriangleData(1);
  // Ten bytes end inside the record. The error raised in Awake doesn't come out of Make; it shows
  // up in the log.
  auto b = Make(Engine::Bytes(good.begin(), good.begin() + 10));
  EXPECT_EQ(b.filter->sharedMesh(), nullptr);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Unable to read beyond the end of the stream."));
}

// In a frame, the replaced mesh lives to the end of it.
TEST_F(InlineMeshTest, ReloadInAFrameDestroysAtTheEndOfTheFrame) {
  auto b = Make(TriangleData(1));
  auto first = b.filter->sharedMesh();
  b.inlineMesh->SetData(TriangleData(3));
  // Reloads from inside Update and notes whether the old mesh is alive, right after the reload and
  // again in LateUpdate of the same frame.
  struct Reloader : Engine::Component {
    InlineMesh* target = nullptr;
    std::shared_ptr<Engine::Mesh> watched;
    std::vector<bool> alive;
    void Update() override {
      target->Load(true);
      alive.push_back(watched->IsAlive());
    }
    void LateUpdate() override { alive.push_back(watched->IsAlive()); }
  };
  auto& r = b.object->AddComponent<Reloader>();
  r.target = b.inlineMesh;
  r.watched = first;
  Step();
  // Two entries, one from Update and one from LateUpdate, also show that just one frame ran.
  EXPECT_EQ(r.alive, (std::vector<bool>{true, true}));
  EXPECT_FALSE(first->IsAlive());
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
