/*
 * Runs the transform modules and ObjectActiveState on scene objects, stepping frames and comparing
 * the resulting poses, logs and active flags. The fixture's Object places things in world space,
 * while WrapperTest adds a builder for rows of pieces and an orthographic main camera. Rows are
 * complete before they are activated, because the wrapper reads its children and Width as it
 * starts. Wrapper cases that share one scene destroy their row and camera before the next case.
 */
#include "input/modules/TransformModules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Display.h"
#include "engine/testing/HostileValues.h"
#include "input/modules/ObjectActiveState.h"
#include "input/shake/CameraShake.h"
#include "input/testing/SceneTestSupport.h"

namespace Tarvo::Framework::Modules {
namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

class TransformModulesTest : public Testing::InputFixture {
 protected:
  SceneObject& Object(const std::string& name, SceneObject* parent = nullptr, const Vector3& at = Vector3()) {
    SceneObject& o = *SceneObject::Create(name, parent).Get();
    // Set after parenting and in world space, so at is the world position even for a child.
    o.transform().SetPosition(at);
    return o;
  }
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(TransformModulesTest, FreezeTransformLocalUnderAParentWorldAtTheRoot) {
  SceneObject& parent = Object("parent");
  SceneObject& child = Object("child", &parent, Vector3(1, 0, 0));
  child.AddComponent<FreezeTransform>();
  SceneObject& root = Object("root", nullptr, Vector3(0, 2, 0));
  root.AddComponent<FreezeTransform>();
  // The parent's move should carry the child along, while the child's and the root's own moves
  // should be undone: local (1, 0, 0) under a parent at 10 ends at world x 11.
  parent.transform().SetPosition(Vector3(10, 0, 0));
  child.transform().SetLocalPosition(Vector3(5, 5, 5));
  root.transform().SetPosition(Vector3(9, 9, 9));
  Step();
  ExpectNear(child.transform().localPosition(), Vector3(1, 0, 0));
  ExpectNear(child.transform().position(), Vector3(11, 0, 0));
  ExpectNear(root.transform().position(), Vector3(0, 2, 0));
}

TEST_F(TransformModulesTest, NeutralCameraShakeCopiesTheCamerasShake) {
  Engine::Camera& camera = Make<Engine::Camera>("camera");
  camera.gameObject().SetTag("MainCamera");
  auto& shake = camera.gameObject().AddComponent<CameraShake>();
  SceneObject& weapon = Object("weapon", nullptr, Vector3(0, 0, 1));
  weapon.AddComponent<NeutralCameraShake>();
  Step();
  Vector3 moved;
  float rolled = 0;
  // Sums the offsets and rolls sent, because the weapon has no FreezeTransform to undo them and so
  // keeps them all. The Step above lets Start hook the module before the shake.
  shake.Shaked.Add([&](const Vector3& d, float r) {
    moved += d;
    rolled += r;
  });
  shake.Shake(std::make_shared<CameraShakeParams>(), Vector3());
  StepFrames(2, 0.025);
  ASSERT_GT(moved.magnitude(), 0.0f);
  ExpectNear(weapon.transform().position(), Vector3(0, 0, 1) + moved);
  EXPECT_NEAR(weapon.transform().eulerAngles().z, rolled, 1e-3f);
}

TEST_F(TransformModulesTest, SyncPosition) {
  SceneObject& target = Object("target", nullptr, Vector3(1, 2, 3));
  target.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // forward +x
  struct Case {
    bool x, y, z;
    float offset;
    Vector3 expected;
  };
  // The first follower takes only y from the target and keeps its own 7 and 9. The second takes
  // all axes plus 2 units along the target's forward, so x is 1 + 2 = 3.
  const Case cases[] = {
      {false, true, false, 0.0f, {7, 2, 9}},
      {true, true, true, 2.0f, {3, 2, 3}},
  };
  for (const Case& c : cases) {
    auto& sync = Object("follower", nullptr, Vector3(7, 8, 9)).AddComponent<SyncPosition>();
    sync.Target = &target.transform();
    sync.X = c.x;
    sync.Y = c.y;
    sync.Z = c.z;
    sync.Offset = c.offset;
    Step();
    ExpectNear(sync.transform().position(), c.expected);
  }
}

TEST_F(TransformModulesTest, Rotator) {
  struct Case {
    float speed;
    bool realTime;
    float timeScale;
    float yaw;
  };
  // 90 degrees a second at speed 2 for 0.5 seconds makes 90 degrees. A time scale of 0 stops only
  // the rotator that runs on scaled time.
  const Case cases[] = {{2.0f, false, 1.0f, 90.0f}, {0.0f, false, 1.0f, 0.0f}, {2.0f, true, 0.0f, 90.0f}, {2.0f, false, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    Engine::Time::SetTimeScale(c.timeScale);
    auto& rotator = Object("spinner").AddComponent<Rotator>();
    rotator.EulerAngles = Vector3(0, 90, 0);
    rotator.Speed = c.speed;
    rotator.RealTime = c.realTime;
    Step(0.0);
    StepFrames(5, 0.1);
    EXPECT_NEAR(rotator.transform().eulerAngles().y, c.yaw, 1e-2f) << c.speed << " " << c.realTime;
    Engine::Destroy(rotator.gameObject());
    Step(0.0);
  }
}

class WrapperTest : public TransformModulesTest {
 protected:
  ObjectWrapper2D& Wrapper(int pieces, float width) {
    SceneObject& row = *SceneObject::Create("row").Get();
    // Inactive while it is built, so the children and Width are in place before activation:
    // GetReferences lists the children and Start lays them out by Width.
    row.SetActive(false);
    for (int i = 0; i < pieces; ++i) SceneObject::Create("piece " + std::to_string(i), &row);
    auto& wrapper = row.AddComponent<ObjectWrapper2D>();
    wrapper.Width = width;
    row.SetActive(true);
    return wrapper;
  }
  Engine::Camera& MainCamera() {
    Engine::Camera& camera = Make<Engine::Camera>("camera", Vector3(0, 0, -5));
    camera.gameObject().SetTag("MainCamera");
    camera.Orthographic = true;
    camera.OrthographicSize = 5;
    return camera;
  }
  static std::vector<float> Xs(const ObjectWrapper2D& w) {
    std::vector<float> xs;
    for (const auto& piece : w.Pieces()) xs.push_back(piece->position().x);
    return xs;
  }
};

TEST_F(WrapperTest, PiecesSitSideBySideAndWrapAsTheCameraMoves) {
  Engine::Display::SetSize(100, 100);  // an orthographic view 10 wide
  Engine::Camera& camera = MainCamera();
  ObjectWrapper2D& wrapper = Wrapper(4, 10.0f);
  Step();
  EXPECT_EQ(Xs(wrapper), (std::vector<float>{-15, -5, 5, 15}));
  camera.transform().SetPosition(Vector3(12, 0, -5));
  Step();
  EXPECT_EQ(Xs(wrapper), (std::vector<float>{-5, 5, 15, 25})) << "the first piece went to the end";
  EXPECT_EQ(wrapper.Pieces().back()->gameObject().Name(), "piece 0");
  camera.transform().SetPosition(Vector3(-12, 0, -5));
  Step();
  // The bounds stood at -10 and 30, and the view now spans -17 to -7. The left test gives (-10 +
  // 10) + 17 = 17, rounded up to two shifts, so the row starts at -30.
  EXPECT_EQ(Xs(wrapper), (std::vector<float>{-25, -15, -5, 5}));
}

TEST_F(WrapperTest, ThreePiecesAtStart) {
  MainCamera();
  ObjectWrapper2D& wrapper = Wrapper(3, 10.0f);
  wrapper.SetEnabled(false);
  Step();
  wrapper.SetEnabled(true);
  Step(0.0);
  std::vector<float> local;
  for (const auto& piece : wrapper.Pieces()) local.push_back(piece->localPosition().x);
  EXPECT_EQ(local, (std::vector<float>{-10, 0, 10}));
}

TEST_F(WrapperTest, UnusableWrappersWarnOnceAndDoNothing) {
  struct Case {
    int pieces;
    float width;
    bool camera;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // The largest float is finite by itself, but times 3 + 2 it overflows. NaN fails the test for a
  // Width above 0.
  for (const Case c : {Case{0, 10, true}, Case{3, 0, true}, Case{3, -1, true}, Case{3, 10, false}, Case{3, kNaN, true},
                       Case{3, std::numeric_limits<float>::infinity(), true},
                       Case{3, std::numeric_limits<float>::max(), true}}) {
    logs.Clear();
    if (c.camera) MainCamera();
    ObjectWrapper2D& wrapper = Wrapper(c.pieces, c.width);
    StepFrames(3);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1) << c.pieces << " " << c.width << " " << c.camera;
    Engine::Destroy(wrapper.gameObject());
    // The camera goes too, so that a case without one finds no main camera left over.
    if (Engine::Camera* main = Engine::Camera::main()) Engine::Destroy(main->gameObject());
    Step(0.0);
  }
}

TEST_F(WrapperTest, TinyWidthsAndFarCamerasWrapInOneStep) {
  Engine::Display::SetSize(100, 100);  // an orthographic view 10 wide
  struct Case {
    int pieces;
    float width;
    float cameraX;
  };
  // With a Width of 1e-7, a view reaching 5 units to each side lies about fifty million Widths
  // beyond the bounds, far too many to wrap one at a time. The 1e30 row checks the other end, with
  // bounds far outside the view.
  const Case cases[] = {{3, 1e-7f, 0},    {3, std::numeric_limits<float>::denorm_min(), 0},
                        {4, 10, 1e6f},    {4, 10, -1e6f},
                        {4, 10, 3e9f},    {5, 1e30f, 0}};
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.pieces) + " x " + std::to_string(c.width) + " at " + std::to_string(c.cameraX);
    Engine::Camera& camera = MainCamera();
    ObjectWrapper2D& wrapper = Wrapper(c.pieces, c.width);
    Engine::Testing::StepWatched(*this, label, 1);
    camera.transform().SetPosition(Vector3(c.cameraX, 0, -5));
    Engine::Testing::StepWatched(*this, label, 2);
    for (const auto& piece : wrapper.Pieces()) EXPECT_TRUE(Engine::Testing::IsFinite(*piece)) << label;
    EXPECT_TRUE(std::isfinite(wrapper.Left()) && std::isfinite(wrapper.Right())) << label;
    Engine::Destroy(wrapper.gameObject());
    Engine::Destroy(camera.gameObject());
    Step(0.0);
  }
  // Far but within float precision, the pieces end up around the camera in their order.
  Engine::Camera& camera = MainCamera();
  ObjectWrapper2D& wrapper = Wrapper(4, 10.0f);
  Step();
  camera.transform().SetPosition(Vector3(100012, 0, -5));
  Step();
  // The view's right edge, 100017, lies 100007 past the mark one Width inside _Right, which is 10;
  // divided by 10 and rounded up, that is 10001 shifts. _Left becomes 99990 and the first centre
  // 99995.
  EXPECT_EQ(Xs(wrapper), (std::vector<float>{99995, 100005, 100015, 100025}));
  EXPECT_EQ(wrapper.Pieces().front()->gameObject().Name(), "piece 1") << "10001 shifts to the right turn the row by one";
}

TEST_F(TransformModulesTest, ObjectActiveStateSavesAndRestores) {
  SceneObject& root = Object("root");
  SceneObject& a = Object("a", &root);
  SceneObject& b = Object("b", &a);
  SceneObject& c = Object("c", &root);
  auto& state = root.AddComponent<ObjectActiveState>();
  state.Save();
  EXPECT_NE(state.Data().find(">b</N>"), std::string::npos) << state.Data();
  a.SetActive(false);
  // b is switched off itself, not just through a, so its ActiveSelf shows that the restore reaches
  // nested children.
  b.SetActive(false);
  c.SetName("renamed");
  c.SetActive(false);
  EXPECT_TRUE(state.Restore());
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_FALSE(c.ActiveSelf()) << "a renamed child is not found and keeps its state";
}

TEST_F(TransformModulesTest, ObjectActiveStateRefusesDataThatDoesNotRead) {
  SceneObject& root = Object("root");
  SceneObject& a = Object("a", &root);
  auto& state = root.AddComponent<ObjectActiveState>();
  state.Save();
  // The saved data has a active, so a restore that applied part of the data would switch it on
  // again and be seen.
  a.SetActive(false);
  std::string deep = "<Root><N>root</N><IA>True</IA>";
  // Thousands of levels opened and never closed must be refused with one error, like the other
  // unreadable inputs.
  for (int i = 0; i < 5000; ++i) deep += "<Cs Lgh=\"1\"><I>";
  const std::string inputs[] = {"not xml", state.Data().substr(0, state.Data().size() / 2), deep};
  for (const std::string& bad : inputs) {
    logs.Clear();
    state.SetData(bad);
    EXPECT_FALSE(state.Restore());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1);
    EXPECT_FALSE(a.ActiveSelf()) << "nothing changed";
  }
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
