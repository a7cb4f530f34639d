/*
 * Checks the drawing helpers by what they send out: a recording sink takes the place of the
 * editor, and the tests compare the kinds, matrices, colours and points it collected. The fixture
 * installs the sink before each test, and a test clears the recorded shapes between steps so that
 * indexes start again at 0. The marker components are tested the same way. Two further tests cover
 * the held project types and the attribute defaults, which draw nothing.
 */
#include "base/editor/GizmosHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/editor/EditorAttributes.h"
#include "base/editor/GizmoComponents.h"
#include "base/editor/ProjectSpecificTypes.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Gizmos.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework {
namespace {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Vector3;
using Mode = GizmosHelper::DrawColliderMode;

// What an editor would have drawn, in order.
struct Recording final : Engine::GizmoSink {
  struct Shape {
    std::string kind;  // "line", "cube", "wirecube", "sphere", "wiresphere", "icon"
    Matrix4x4 matrix;
    Color color;
    Vector3 a, b;  // line ends; or centre and size (radius in b.x); icon position in a
    std::string icon;
  };
  std::vector<Shape> shapes;
  // Reduces the recording to its kinds, so one comparison checks both the number of shapes and
  // their order.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const Shape& s : shapes) out.push_back(s.kind);
    return out;
  }
  void Line(const Matrix4x4& m, const Color& c, const Vector3& from, const Vector3& to) override {
    shapes.push_back({"line", m, c, from, to, {}});
  }
  void Cube(const Matrix4x4& m, const Color& c, const Vector3& center, const Vector3& size, bool wire) override {
    shapes.push_back({wire ? "wirecube" : "cube", m, c, center, size, {}});
  }
  void Sphere(const Matrix4x4& m, const Color& c, const Vector3& center, float radius, bool wire) override {
    // Only b.x carries the radius; the zeros beside it mean nothing.
    shapes.push_back({wire ? "wiresphere" : "sphere", m, c, center, Vector3(radius, 0, 0), {}});
  }
  void Icon(const Vector3& center, const std::string& name, bool) override {
    // An icon call brings no matrix or colour with it, so both are read from the current Gizmos
    // state.
    shapes.push_back({"icon", Engine::Gizmos::matrix(), Engine::Gizmos::color(), center, {}, name});
  }
};

class GizmosHelperTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::Gizmos::Reset();
    // The sink is a plain pointer to rec, which therefore has to outlive all drawing; as a fixture
    // member it lasts for the whole test.
    Engine::Gizmos::SetSink(&rec);
  }
  void TearDown() override {
    // Gizmos state is shared by the whole process, so it is reset before the base class tears down
    // and before rec is gone.
    Engine::Gizmos::Reset();
    EngineFixture::TearDown();
  }
  Recording rec;
  const Color red = Color(1, 0, 0, 1);
};

TEST_F(GizmosHelperTest, ModesPickTheFormsAndTheMatrixIsLeftAsFound) {
  // A matrix other than identity, so that resetting to identity instead of restoring would fail
  // the check below.
  const Matrix4x4 before = Matrix4x4::Translate(Vector3(9, 9, 9));
  Engine::Gizmos::SetMatrix(before);
  Engine::SceneObject& o = *Engine::SceneObject::Create("box");
  o.transform().SetPosition(Vector3(1, 2, 3));
  struct Case {
    Mode mode;
    // With both forms the solid one is expected first, the order in which Shape tests the bits.
    std::vector<std::string> kinds;
  } cases[] = {{Mode::None, {}}, {Mode::Solid, {"cube"}}, {Mode::Wire, {"wirecube"}}, {Mode::SolidAndWire, {"cube", "wirecube"}}};
  for (const Case& c : cases) {
    rec.shapes.clear();
    GizmosHelper::DrawBox(o.transform(), Vector3(2, 2, 2), Vector3(0, 1, 0), red, c.mode);
    EXPECT_EQ(rec.Kinds(), c.kinds) << static_cast<int>(c.mode);
    for (const auto& s : rec.shapes) {
      EXPECT_EQ(s.matrix, o.transform().localToWorldMatrix());
      EXPECT_EQ(s.color, red);
    }
    EXPECT_EQ(Engine::Gizmos::matrix(), before);
  }
  EXPECT_EQ(Engine::Gizmos::color(), red) << "the colour is set, not restored";
}

TEST_F(GizmosHelperTest, CirclePlaneAndCubeBetween) {
  GizmosHelper::DrawCircle(Vector3(1, 0, 0), 2, red, Mode::Wire);
  ASSERT_EQ(rec.Kinds(), (std::vector<std::string>{"wiresphere"}));
  // The matrix scales by (1, 0, 1) and then moves by (1, 0, 0), so (1, 1, 1) becomes (2, 0, 1).
  EXPECT_EQ(rec.shapes[0].matrix.MultiplyPoint3x4(Vector3(1, 1, 1)), Vector3(2, 0, 1)) << "flattened to the ground";

  rec.shapes.clear();
  const Color blue(0, 0, 1, 1);
  // Blue differs from the plane's red, so a colour left behind by the plane would show up below.
  Engine::Gizmos::SetColor(blue);
  GizmosHelper::DrawPlane(Vector3::zero, Vector3::up, 3, 4, red, Mode::Solid);
  ASSERT_EQ(rec.shapes.size(), 1u);
  EXPECT_EQ(rec.shapes[0].color, red);
  EXPECT_EQ(rec.shapes[0].b, Vector3(3, 4, 0.0001f));
  // MultiplyVector leaves the translation out, so this gives just the direction in which the
  // cube's local z points.
  const Vector3 thin = rec.shapes[0].matrix.MultiplyVector(Vector3::forward);
  EXPECT_NEAR(Vector3::Distance(thin, Vector3::up), 0, 1e-5f) << "the thin side faces along the normal";
  EXPECT_EQ(Engine::Gizmos::color(), blue) << "the plane puts the colour back";

  rec.shapes.clear();
  GizmosHelper::DrawCubeBetween(Vector3(0, 0, 0), Vector3(4, 0, 0), 1, 2, red);
  ASSERT_EQ(rec.Kinds(), (std::vector<std::string>{"cube"}));
  EXPECT_EQ(rec.shapes[0].b, Vector3(1, 2, 4));
  // The cube is 4 deep and centred at (2, 0, 0), so its local end at z = 2 must land on the second
  // point.
  EXPECT_NEAR(Vector3::Distance(rec.shapes[0].matrix.MultiplyPoint3x4(Vector3(0, 0, 2)), Vector3(4, 0, 0)), 0, 1e-5f);
}

TEST_F(GizmosHelperTest, ArrowCapLinesMeetAtTheTip) {
  const Vector3 to(0, 0, 2);
  GizmosHelper::DrawArrow(Vector3::zero, to, red, 1, 2);  // fewer than 4 cap lines are 4
  // One shaft and four cap lines, the shaft first.
  ASSERT_EQ(rec.shapes.size(), 5u);
  EXPECT_EQ(rec.shapes[0].a, Vector3::zero);
  EXPECT_EQ(rec.shapes[0].b, to);
  for (size_t i = 1; i < rec.shapes.size(); ++i) {
    EXPECT_EQ(rec.shapes[i].b, to);
    const Vector3 base = rec.shapes[i].a;
    // The tip is at z = 2 and the cap size is 1, so the base ring lies at z = 1, with a radius of
    // 0.4 * 1.
    EXPECT_NEAR(base.z, 1, 1e-5f) << "one cap length back";
    EXPECT_NEAR(Vector3(base.x, base.y, 0).magnitude(), 0.4f, 1e-5f);
  }
  // Neighbours on that ring are 90 degrees apart, about 0.57 at radius 0.4, well over the limit.
  EXPECT_GT(Vector3::Distance(rec.shapes[1].a, rec.shapes[2].a), 0.1f) << "the cap lines turn around the shaft";

  rec.shapes.clear();
  // Start and end are equal: the shaft is still sent as a line of no length, and the method
  // returns before the cap.
  GizmosHelper::DrawArrow(to, to, red, 1, 10);
  EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"line"})) << "no cap without a direction";
}

TEST_F(GizmosHelperTest, PolyLinesSkipMissingPairs) {
  GizmosHelper::DrawPolyLine(std::vector<Vector3>{Vector3::zero}, red);
  EXPECT_TRUE(rec.shapes.empty());
  // Three points make two segments; the line is not closed back to the first point.
  GizmosHelper::DrawPolyLine(std::vector<Vector3>{Vector3::zero, Vector3::one, Vector3::up}, red);
  EXPECT_EQ(rec.shapes.size(), 2u);

  rec.shapes.clear();
  Engine::SceneObject& a = *Engine::SceneObject::Create("a");
  Engine::SceneObject& b = *Engine::SceneObject::Create("b");
  Engine::SceneObject& c = *Engine::SceneObject::Create("c");
  b.transform().SetPosition(Vector3(1, 0, 0));
  c.transform().SetPosition(Vector3(2, 0, 0));
  // Two of the three pairs contain the null entry, so only the line from b to c is left.
  GizmosHelper::DrawPolyLine(std::vector<const Engine::Transform*>{&a.transform(), nullptr, &b.transform(), &c.transform()}, red);
  ASSERT_EQ(rec.shapes.size(), 1u);
  EXPECT_EQ(rec.shapes[0].a, Vector3(1, 0, 0));
  EXPECT_EQ(rec.shapes[0].b, Vector3(2, 0, 0));
}

TEST_F(GizmosHelperTest, MarkersDrawAtTheirObjects) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("marker");
  o.transform().SetPosition(Vector3(0, 1, 0));
  auto& arrow = o.AddComponent<GizmosArrow>();
  arrow.Length = 3;
  arrow.OnDrawGizmos();
  ASSERT_EQ(rec.shapes.size(), 11u) << "the shaft and ten cap lines";
  // The object is not rotated, so forward is +z: (0, 1, 0) plus 3 along z gives (0, 1, 3).
  EXPECT_EQ(rec.shapes[0].b, Vector3(0, 1, 3));
  EXPECT_EQ(rec.shapes[0].color, Color(0, 0.9f, 1, 0.5f));

  rec.shapes.clear();
  auto& point = o.AddComponent<PointGizmo>();
  point.OnDrawGizmos();
  ASSERT_EQ(rec.Kinds(), (std::vector<std::string>{"sphere"}));
  EXPECT_EQ(rec.shapes[0].a, point.Position());
  EXPECT_FLOAT_EQ(rec.shapes[0].b.x, 0.1f);

  rec.shapes.clear();
  o.AddComponent<GizmosSphere>().OnDrawGizmos();
  // The component's default mode is SolidAndWire, so one call records two shapes.
  EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"sphere", "wiresphere"}));

  // Outside an editor nothing listens.
  Engine::Gizmos::SetSink(nullptr);
  // Clearing is needed because rec still holds the sphere shapes; with the sink gone, nothing may
  // be added to it.
  rec.shapes.clear();
  arrow.OnDrawGizmos();
  o.AddComponent<GizmosPlane>().OnDrawGizmos();
  EXPECT_TRUE(rec.shapes.empty());
}

TEST_F(GizmosHelperTest, CollidersByKindAndTheObjectsGizmo) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("crate");
  o.transform().SetPosition(Vector3(0, 2, 0));
  auto& box = o.AddComponent<Engine::BoxCollider>();
  box.SetSize(Vector3(2, 1, 1));
  auto& sphere = o.AddComponent<Engine::SphereCollider>();
  sphere.SetRadius(3);
  o.AddComponent<Engine::CapsuleCollider>();  // not drawn

  GizmosHelper::DrawCollider(nullptr, red, Mode::Solid);
  // A collider that could be drawn, so the empty result comes from mode None alone.
  GizmosHelper::DrawCollider(&box, red, Mode::None);
  EXPECT_TRUE(rec.shapes.empty());

  auto& gizmo = o.AddComponent<DrawGizmo>();
  gizmo.Filename = "crate.png";
  gizmo.Offset = Vector3(0, 1, 0);
  gizmo.DrawMode = Mode::Wire;
  // The collider list is still unset here, so the object's own colliders are gathered during the
  // draw.
  gizmo.OnDrawGizmos();
  ASSERT_EQ(rec.Kinds(), (std::vector<std::string>{"icon", "wirecube", "wiresphere"}));
  // Position (0, 2, 0) plus the unrotated offset (0, 1, 0).
  EXPECT_EQ(rec.shapes[0].a, Vector3(0, 3, 0));
  EXPECT_EQ(rec.shapes[1].b, Vector3(2, 1, 1));
  EXPECT_FLOAT_EQ(rec.shapes[2].b.x, 3);

  rec.shapes.clear();
  // Disabled before validation to show that the list takes in every collider, and that the enabled
  // check happens only at drawing.
  sphere.SetEnabled(false);
  gizmo.OnValidate();
  ASSERT_TRUE(gizmo._Colliders.has_value());
  // The box, the disabled sphere and the capsule are all listed, though just the box is drawn
  // below.
  EXPECT_EQ(gizmo._Colliders->size(), 3u);
  gizmo.OnDrawGizmos();
  EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"icon", "wirecube"})) << "disabled colliders are skipped";
}

TEST_F(GizmosHelperTest, ProjectTypesComeFromTheAssetOrTheDefaults) {
  // No asset is registered yet, so this call creates the default instance and holds it.
  std::shared_ptr<ProjectSpecificTypes> defaults = ProjectSpecificTypes::Instance();
  ASSERT_NE(defaults, nullptr);
  ASSERT_EQ(defaults->QualityLevels.size(), 6u);
  EXPECT_EQ(defaults->QualityLevels[4], (ProjectSpecificTypes::MemberType{"VeryHigh", "Beautiful"}));
  // Comparing shared pointers compares addresses, so this proves it is the same object and not an
  // equal copy.
  EXPECT_EQ(ProjectSpecificTypes::Instance(), defaults) << "held";
  EXPECT_EQ(ProjectSpecificTypes::BuiltInHitSources().back().Name, "Environment");
  EXPECT_EQ(ProjectSpecificTypes::IgnoredFiles(), (std::vector<std::string>{"CurrencyType", "HitType", "QualityLevel"}));

  auto asset = std::make_shared<ProjectSpecificTypes>();
  asset->ExtraHitTypes = {{"Fire", "burns"}};
  Engine::Assets::Register<ProjectSpecificTypes>(ProjectSpecificTypes::AssetName, asset);
  // Registering an asset does not replace an instance already held; Instance looks for one only
  // when it holds nothing.
  EXPECT_EQ(ProjectSpecificTypes::Instance(), defaults) << "until the held one is destroyed";
  asset->OnDestroy();
  EXPECT_EQ(ProjectSpecificTypes::Instance(), defaults) << "another instance's destroy changes nothing";
  // With the held pointer cleared, the next call loads again and now finds the registered asset.
  defaults->OnDestroy();
  EXPECT_EQ(ProjectSpecificTypes::Instance(), asset);
  // The held pointer is static, so it is cleared here to keep this asset from staying held after
  // the test.
  asset->OnDestroy();
}

// Uses plain TEST, because the attributes are simple records that need neither the engine fixture
// nor a sink.
TEST(EditorAttributesTest, Defaults) {
  const ExposePropertyAttribute expose(2, "Speed", "units a second");
  EXPECT_TRUE(expose.Editable);
  EXPECT_EQ(expose.TextAreaHeight, 18);
  EXPECT_FALSE(expose.RightToLeft || expose.PasteEnable || expose.TextArea || expose.Left || expose.Delayed);
  EXPECT_EQ(CurveEditorAttribute(1, 0.5f, 0, "x").Color, Color(1, 0.5f, 0, 1));
}

}  // namespace
}  // namespace Tarvo::Framework
