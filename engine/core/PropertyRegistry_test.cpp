#include "engine/core/PropertyRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class Lamp : public Component {
 public:
  float brightness() const { return brightness_; }
  void SetBrightness(float b) { brightness_ = b; }
  int sockets() const { return 2; }  // read-only
  Color tint{1, 1, 1, 1};
  int count = 0;
  Ref<Component> target;

 private:
  float brightness_ = 1;
};

class BlinkingLamp : public Lamp {
 public:
  Vector3 offset() const { return offset_; }
  void SetOffset(const Vector3& v) { offset_ = v; }
  // A field named like a base property: the base property is found first.
  float brightness = 7;

 private:
  Vector3 offset_;
};

// Registers nothing of its own.
class Unregistered : public BlinkingLamp {};

void RegisterLamps() {
  PropertyRegistry::RegisterClass<Lamp>();
  PropertyRegistry::AddProperty<Lamp, float>("brightness", &Lamp::brightness, &Lamp::SetBrightness);
  PropertyRegistry::AddProperty<Lamp, int>("sockets", &Lamp::sockets);
  PropertyRegistry::AddField("tint", &Lamp::tint);
  PropertyRegistry::AddField("count", &Lamp::count);
  PropertyRegistry::AddField("target", &Lamp::target);
  PropertyRegistry::RegisterClass<BlinkingLamp, Lamp>();
  PropertyRegistry::AddProperty<BlinkingLamp, Vector3>("offset", &BlinkingLamp::offset, &BlinkingLamp::SetOffset);
  PropertyRegistry::AddField("brightness", &BlinkingLamp::brightness);
}

class PropertyRegistryTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterLamps();
  }
};

TEST_F(PropertyRegistryTest, FindsPropertiesBeforeFieldsAndSearchesBases) {
  auto obj = SceneObject::Create("lamp");
  auto& lamp = obj->AddComponent<Unregistered>();
  ASSERT_TRUE(PropertyRegistry::Set(lamp, "offset", Vector3(1, 2, 3)));
  EXPECT_EQ(lamp.offset(), Vector3(1, 2, 3));
  ASSERT_TRUE(PropertyRegistry::Set(lamp, "brightness", 0.5f));
  EXPECT_EQ(lamp.Lamp::brightness(), 0.5f) << "the property wins over the derived field";
  EXPECT_EQ(lamp.BlinkingLamp::brightness, 7);
  const auto* field = PropertyRegistry::FindField(lamp, "brightness");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(PropertyRegistry::Set(lamp, *field, 3.0f));
  EXPECT_EQ(lamp.BlinkingLamp::brightness, 3);
  EXPECT_EQ(PropertyRegistry::Find(lamp, "missing"), nullptr);
  EXPECT_FALSE(PropertyRegistry::Get(lamp, "missing").has_value());
  EXPECT_EQ(std::get<int>(*PropertyRegistry::Get(lamp, "sockets")), 2);
}

TEST_F(PropertyRegistryTest, RefusesWrongTypesAndReadOnlyPropertiesBeforeAnyWrite) {
  auto obj = SceneObject::Create("lamp");
  auto& lamp = obj->AddComponent<Lamp>();
  EXPECT_FALSE(PropertyRegistry::Set(lamp, "brightness", 2));  // an int, not a float
  EXPECT_EQ(lamp.brightness(), 1);
  EXPECT_FALSE(PropertyRegistry::Set(lamp, "tint", Vector4(0, 0, 0, 0)));
  EXPECT_EQ(lamp.tint, Color(1, 1, 1, 1));
  EXPECT_FALSE(PropertyRegistry::Set(lamp, "sockets", 3));
  EXPECT_TRUE(PropertyRegistry::Set(lamp, "count", 4));
  EXPECT_EQ(lamp.count, 4);
}

TEST_F(PropertyRegistryTest, ObjectReferencesTravelAsRefs) {
  auto obj = SceneObject::Create("lamp");
  auto& lamp = obj->AddComponent<Lamp>();
  auto& other = obj->AddComponent<BlinkingLamp>();
  ASSERT_TRUE(PropertyRegistry::Set(lamp, "target", Ref<Object>(&other)));
  EXPECT_EQ(lamp.target.Get(), &other);
  EXPECT_EQ(std::get<Ref<Object>>(*PropertyRegistry::Get(lamp, "target")).Get(), &other);
}

}  // namespace
}  // namespace Engine
