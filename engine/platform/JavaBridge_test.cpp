#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"

namespace Engine {
namespace {

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlatformForTests(); }
  void TearDown() override { ResetPlatformForTests(); }
};

TEST_F(JavaBridgeTest, SignaturesFollowArgumentAndResultTypes) {
  struct Case {
    JavaArgs args;
    JavaType result;
    const char* expected;
  };
  const Case cases[] = {
      {{}, JavaType::Void, "()V"},
      {{std::string("p")}, JavaType::Boolean, "(Ljava/lang/String;)Z"},
      {{std::string("a"), std::string("b")}, JavaType::Void, "(Ljava/lang/String;Ljava/lang/String;)V"},
      {{std::int64_t{5}}, JavaType::Void, "(J)V"},
      {{std::vector<std::int64_t>{1, 2}, std::int32_t{-1}}, JavaType::Void, "([JI)V"},
      {{std::string("p")}, JavaType::Int, "(Ljava/lang/String;)I"},
      {{JavaObject{1}, std::string("k")}, JavaType::String, "(Ljava/lang/Object;Ljava/lang/String;)Ljava/lang/String;"},
  };
  for (const Case& c : cases) EXPECT_EQ(JavaBridge::Signature(c.args, c.result), c.expected);
}

TEST_F(JavaBridgeTest, DesktopIsNoAndroidAndRefusesUnknownClasses) {
  JavaBridge& bridge = Android::Bridge();
  EXPECT_FALSE(bridge.IsAndroid());
  EXPECT_THROW(bridge.New("com.tarvo.androidutility.AndroidUtil", {}), JavaException);
  EXPECT_THROW(bridge.GetStaticInt("android.os.Build$VERSION", "SDK_INT"), JavaException);
  JavaObject activity = bridge.GetStaticObject(JavaBridge::PlayerClass, JavaBridge::CurrentActivityField);
  EXPECT_TRUE(activity);
  EXPECT_THROW(bridge.CallString(activity, "getPackageName"), JavaException);
  // A result of another type than asked is the bridge's error too.
  EXPECT_THROW(bridge.CallInt(activity, "getContentResolver"), JavaException);
}

TEST_F(JavaBridgeTest, DesktopAndroidIdIsMadeOnceAndKept) {
  JavaBridge& bridge = Android::Bridge();
  JavaObject activity = bridge.GetStaticObject(JavaBridge::PlayerClass, JavaBridge::CurrentActivityField);
  JavaObject resolver = bridge.CallObject(activity, "getContentResolver");
  const std::string id =
      bridge.CallStaticString("android.provider.Settings$Secure", "getString", {resolver, std::string("android_id")});
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Prefs::GetString(DesktopJavaBridge::AndroidIdKey), id);
  EXPECT_EQ(bridge.CallStaticString("android.provider.Settings$Secure", "getString",
                                    {resolver, std::string("android_id")}),
            id);
  // Another store (another install) makes another id.
  Prefs::OpenInMemory();
  EXPECT_NE(DesktopJavaBridge::AndroidId(), id);
}

TEST_F(JavaBridgeTest, DesktopVibratorAcceptsEveryCallAndDoesNothing) {
  JavaBridge& bridge = Android::Bridge();
  JavaObject activity = bridge.GetStaticObject(JavaBridge::PlayerClass, JavaBridge::CurrentActivityField);
  JavaObject vibrator = bridge.CallObject(activity, "getSystemService", {std::string("vibrator")});
  EXPECT_NO_THROW(bridge.CallVoid(vibrator, "vibrate"));
  EXPECT_NO_THROW(bridge.CallVoid(vibrator, "vibrate", {std::int64_t{200}}));
  EXPECT_NO_THROW(bridge.CallVoid(vibrator, "vibrate", {std::vector<std::int64_t>{0, 100, 50}, std::int32_t{-1}}));
  EXPECT_NO_THROW(bridge.CallVoid(vibrator, "cancel"));
}

}  // namespace
}  // namespace Engine
