#include "effects/sequence/CurveTracks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/sequence/SequenceTestSupport.h"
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

}  // namespace
}  // namespace Tarvo::Framework::Sequence
