/*
 * Checks the manager on small trees of objects that each hold a filter and an inline mesh. The
 * number given to TriangleData comes back as the x of the first vertex, which tells whose data a
 * filter's mesh was built from. One test goes through Start in a frame, the other calls Load
 * directly and reads the visiting order from the error log.
 */
#include "io/InlineMeshManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/EngineFixture.h"
#include "io/InlineMesh.h"
#include "io/testing/MeshSamples.h"

namespace Tarvo::Framework::Modules {
namespace {

using Testing::TriangleData;

class InlineMeshManagerTest : public Engine::Testing::EngineFixture {
 public:
  // A filter already holding a mesh of its own, and an inline mesh with data.
  Engine::MeshFilter& Holder(Engine::SceneObject& o, Engine::Bytes data) {
    auto& f = o.AddComponent<Engine::MeshFilter>();
    // With a mesh already in the filter an unforced load does nothing, so a changed mesh proves a
    // forced one.
    f.SetSharedMesh(std::make_shared<Engine::Mesh>());
    o.AddComponent<InlineMesh>().SetData(std::move(data));
    return f;
  }
};

TEST_F(InlineMeshManagerTest, StartReplacesTheMeshesOfTheWholeTree) {
  auto root = Engine::SceneObject::Create("root");
  // Off while the tree is put together, so that the inline meshes wake with their filters and data
  // in place.
  root->SetActive(false);
  auto& rootFilter = Holder(*root, TriangleData(1));
  auto child = Engine::SceneObject::Create("child", root.Get());
  auto& childFilter = Holder(*child, TriangleData(2));
  auto inactive = Engine::SceneObject::Create("inactive", child.Get());
  auto& inactiveFilter = Holder(*inactive, TriangleData(3));
  inactive->SetActive(false);
  root->AddComponent<InlineMeshManager>();
  const auto kept = rootFilter.sharedMesh();
  root->SetActive(true);

  // Creation leaves meshes that are there alone.
  EXPECT_EQ(rootFilter.sharedMesh(), kept);
  Step();
  EXPECT_EQ(rootFilter.sharedMesh()->vertices().at(0).x, 1.0f);
  EXPECT_EQ(childFilter.sharedMesh()->vertices().at(0).x, 2.0f);
  // A forced load looks up the filter itself when none was kept, so the rebuild doesn't depend on
  // Awake having run on this object.
  EXPECT_EQ(inactiveFilter.sharedMesh()->vertices().at(0).x, 3.0f);
}

// Each object before its children, children in order; a failure is logged and
// the rest of the tree still loads.
TEST_F(InlineMeshManagerTest, LoadVisitsDepthFirstInChildOrderAndGoesOnAfterAFailure) {
  const Engine::Bytes bad(3, 0x01);
  auto root = Engine::SceneObject::Create("root");
  Holder(*root, bad);
  auto a = Engine::SceneObject::Create("a", root.Get());
  Holder(*a, bad);
  auto ax = Engine::SceneObject::Create("ax", a.Get());
  Holder(*ax, bad);
  auto b = Engine::SceneObject::Create("b", root.Get());
  auto& bFilter = Holder(*b, TriangleData(5));
  auto c = Engine::SceneObject::Create("c", root.Get());
  Holder(*c, bad);
  Engine::SceneObject::Create("plain", root.Get());
  c->SetSiblingIndex(0);  // child order: c, a, b, plain
  auto& manager = root->AddComponent<InlineMeshManager>();
  // Only errors from the Load below may count towards the order.
  logs.Clear();

  manager.Load();
  std::vector<std::string> order;
  for (const auto& m : logs.Messages(Engine::LogLevel::Error)) {
    // Skips the four characters of "of '" to the first letter of the name and reads up to the next
    // quote: "... mesh of 'ax': ..." gives ax. Searching for a bare quote would stop at the one in
    // "Can't".
    const auto open = m.find("of '") + 4;
    order.push_back(m.substr(open, m.find('\'', open) - open));
  }
  // Only failures leave a trace, so b, which loads, and plain, which has no inline mesh, are
  // absent.
  EXPECT_EQ(order, (std::vector<std::string>{"root", "c", "a", "ax"}));
  EXPECT_EQ(bFilter.sharedMesh()->vertices().at(0).x, 5.0f);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Can't load the inline mesh of 'ax': "));
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
