#include "effects/sequence/CurveTracks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/testing/SequenceTestSupport.h"
#include "engine/core/PropertyRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework::Sequence {
namespace {

class Gauge : public Engine::Component {
 public:
  std::vector<float> writes;
  float Value() const { return writes.empty() ? 0.0f : writes.back(); }
  void SetValue(float v) { writes.push_back(v); }
  static void Register() {
    Engine::PropertyRegistry::RegisterClass<Gauge>();
    Engine::PropertyRegistry::AddProperty<Gauge, float>("Value", &Gauge::Value, &Gauge::SetValue);
  }
};

class CurveTrackTest : public Testing::SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    Gauge::Register();
    gauge = &Engine::SceneObject::Create("gauge")->AddComponent<Gauge>();
  }
  template <class T>
  T& Make(Engine::Component* target, const char* property) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("track");
    o.SetActive(false);
    T& t = o.AddComponent<T>();
    t.Component = target;
    t.PropertyName = property;
    return t;
  }
  Gauge* gauge = nullptr;
};

TEST_F(CurveTrackTest, WritesOnlyInsideTheSpanAndKeepsTheLastValue) {
  FloatTrack& t = Make<FloatTrack>(gauge, "Value");
  t.Curve = Engine::AnimationCurve::Linear(1, 0, 3, 10);
  t.gameObject().SetActive(true);
  for (float time : {0.5f, 1.0f, 2.0f, 3.0f, 3.5f}) t.Evaluate(time);
  EXPECT_EQ(gauge->writes, (std::vector<float>{0, 5, 10}));
  t.Seek(2.0f);
  EXPECT_EQ(gauge->writes.back(), 5.0f);
  t.Evaluate(2.5f);
  t.Evaluate(4.0f);
  EXPECT_EQ(gauge->Value(), 7.5f) << "past the end the last written value stays";
  EXPECT_EQ(t.MaxTime(), 3.0f);
  float lo = 0, hi = 0;
  t.GetTimeBounds(lo, hi);
  EXPECT_EQ(lo, 1.0f);
  EXPECT_EQ(hi, 3.0f);
}

TEST_F(CurveTrackTest, ASingleKeyGivesBoundsButAnEmptySpan) {
  FloatTrack& t = Make<FloatTrack>(gauge, "Value");
  Engine::AnimationCurve c;
  c.AddKey(2, 4);
  t.Curve = c;
  t.gameObject().SetActive(true);
  EXPECT_EQ(t.MaxTime(), 2.0f);
  float lo = 0, hi = 0;
  t.GetTimeBounds(lo, hi);
  EXPECT_EQ(lo, 2.0f);
  EXPECT_FLOAT_EQ(hi, 2.1f);
  t.Evaluate(2.0f);
  EXPECT_TRUE(gauge->writes.empty());
  t.Seek(0.0f);
  EXPECT_EQ(gauge->writes, (std::vector<float>{4})) << "the span is [0, 0]";

  FloatTrack& none = Make<FloatTrack>(gauge, "Value");
  none.gameObject().SetActive(true);
  none.Seek(0.0f);
  EXPECT_EQ(gauge->writes.size(), 1u) << "no curve: nothing written";
  EXPECT_EQ(none.MaxTime(), 0.0f);
  none.GetTimeBounds(lo, hi);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_FLOAT_EQ(hi, 0.1f);
}

TEST_F(CurveTrackTest, VectorsAndRotationsOnATransform) {
  Engine::SceneObject& body = *Engine::SceneObject::Create("body");
  Vector3Track& v = Make<Vector3Track>(&body.transform(), "localPosition");
  v.CurveY = Engine::AnimationCurve::Linear(0, 0, 1, 2);
  v.gameObject().SetActive(true);
  v.Evaluate(0.5f);
  EXPECT_EQ(body.transform().localPosition(), Engine::Vector3(0, 1, 0));

  QuaternionTrack& q = Make<QuaternionTrack>(&body.transform(), "localRotation");
  q.CurveX = Engine::AnimationCurve::Constant(0, 1, 0);
  q.CurveY = Engine::AnimationCurve::Constant(0, 1, 90);
  q.CurveZ = Engine::AnimationCurve::Constant(0, 1, 0);
  q.gameObject().SetActive(true);
  q.Evaluate(0.5f);
  const Engine::Vector3 f = body.transform().localRotation() * Engine::Vector3(0, 0, 1);
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
  EXPECT_NEAR(f.z, 0.0f, 1e-5f);
}

TEST_F(CurveTrackTest, CurvePropertiesReachTheCurvesTheTrackSamples) {
  Vector4Track& v = Make<Vector4Track>(gauge, "Value");
  v.SetCurveXP(Engine::AnimationCurve::Constant(0, 1, 1));
  v.SetCurveYP(Engine::AnimationCurve::Constant(0, 1, 2));
  v.SetCurveZP(Engine::AnimationCurve::Constant(0, 1, 3));
  v.SetCurveWP(Engine::AnimationCurve::Constant(0, 1, 4));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v.GetCurve(i)->Evaluate(0.5f), static_cast<float>(i + 1)) << i;
  EXPECT_EQ(v.CurveWP()->Evaluate(0.5f), 4.0f);
  v.SetCurveXP(std::nullopt);
  EXPECT_FALSE(v.CurveX.has_value());
  FloatTrack& f = Make<FloatTrack>(gauge, "Value");
  f.SetCurveP(Engine::AnimationCurve::Linear(1, 0, 3, 10));
  f.gameObject().SetActive(true);
  f.Evaluate(2.0f);
  EXPECT_EQ(gauge->writes, (std::vector<float>{5})) << "the span is taken from the curve set through CurveP";
  EXPECT_TRUE(f.CurveP().has_value());
}

// Labels and colours by curve index, from one before the first to one past the last:
// an index GetCurve reads as the last curve is labelled as the last.
TEST_F(CurveTrackTest, EachCurveHasItsEditorLabelAndColour) {
  auto labels = [](const auto& track) {
    std::vector<std::string> out;
    for (int i = -1; i <= track.CurveCount(); ++i) {
      const CurveEditorAttribute& a = track.CurveEditor(i);
      out.push_back(a.Name + " " + std::to_string(static_cast<int>(a.Color.r)) + std::to_string(static_cast<int>(a.Color.g)) +
                    std::to_string(static_cast<int>(a.Color.b)));
    }
    return out;
  };
  using L = std::vector<std::string>;
  EXPECT_EQ(labels(Make<FloatTrack>(gauge, "Value")), (L{"Value 011", "Value 011", "Value 011"}));
  EXPECT_EQ(labels(Make<Vector2Track>(gauge, "Value")), (L{"Y 010", "X 100", "Y 010", "Y 010"}));
  EXPECT_EQ(labels(Make<Vector3Track>(gauge, "Value")), (L{"Z 001", "X 100", "Y 010", "Z 001", "Z 001"}));
  EXPECT_EQ(labels(Make<Vector4Track>(gauge, "Value")), (L{"W 011", "X 100", "Y 010", "Z 001", "W 011", "W 011"}));
  EXPECT_EQ(labels(Make<QuaternionTrack>(gauge, "Value")), (L{"Z 001", "X 100", "Y 010", "Z 001", "Z 001"}));
}

}  // namespace
}  // namespace Tarvo::Framework::Sequence
