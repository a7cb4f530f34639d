#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class MeshFilterTest : public Testing::EngineFixture {
 public:
  MeshFilter& Filter() { return SceneObject::Create("o")->AddComponent<MeshFilter>(); }
};

TEST_F(MeshFilterTest, DestroyedSharedMeshReadsAsNone) {
  auto& f = Filter();
  EXPECT_EQ(f.sharedMesh(), nullptr);
  auto m = std::make_shared<Mesh>();
  f.SetSharedMesh(m);
  EXPECT_EQ(f.sharedMesh(), m);
  Destroy(*m);
  EXPECT_EQ(f.sharedMesh(), nullptr);
}

TEST_F(MeshFilterTest, MeshIsTheFiltersOwnCopy) {
  auto& f = Filter();
  auto shared = std::make_shared<Mesh>();
  shared->name = "rock";
  shared->SetVertices({{1, 2, 3}});
  f.SetSharedMesh(shared);

  auto own = f.mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "rock Instance");
  EXPECT_EQ(own->vertices(), shared->vertices());
  EXPECT_EQ(f.sharedMesh(), own);
  EXPECT_EQ(f.mesh(), own);  // copied once
  own->SetVertices({});
  EXPECT_EQ(shared->vertexCount(), 1);

  auto given = std::make_shared<Mesh>();
  f.SetMesh(given);
  EXPECT_EQ(f.mesh(), given);
}

TEST_F(MeshFilterTest, MeshWithoutOneMakesAnEmptyMesh) {
  auto& f = Filter();
  auto m = f.mesh();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_EQ(f.sharedMesh(), m);
}

}  // namespace
}  // namespace Engine
