#include <gtest/gtest.h>

#include <memory>

#include "base/helpers/Utility.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testsupport/RecordingJavaBridge.h"

namespace Tarvo::Framework {
namespace {

using Engine::JavaObject;
using Engine::JavaResult;
using Engine::Testing::RecordingJavaBridge;

class UtilityDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetPlatformForTests(); }
  void TearDown() override { Engine::ResetPlatformForTests(); }
};

TEST_F(UtilityDeviceTest, DeviceIdIsTheLowerCaseMd5OfAndroidIdThroughTheBridge) {
  auto bridge = std::make_shared<RecordingJavaBridge>();
  bridge->Answer = [](const RecordingJavaBridge::Request& r) -> JavaResult {
    if (r.kind == "get") return JavaObject{7};
    if (r.kind == "call") return JavaObject{8};
    return std::string("abc");
  };
  Engine::Android::SetBridge(bridge);
  EXPECT_EQ(Utility::GetDeviceID(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                               "get org.wordgame.engine.PlayerActivity.currentActivity",
                               "call #7 getContentResolver ()Ljava/lang/Object; ",
                               "static android.provider.Settings$Secure.getString "
                               "(Ljava/lang/Object;Ljava/lang/String;)Ljava/lang/String; #8,android_id",
                               "release #8",
                               "release #7",
                           }));
}

TEST_F(UtilityDeviceTest, DesktopDeviceIdIsStableAndNeverTheRawId) {
  const std::string id = Utility::GetDeviceID();
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Utility::GetDeviceID(), id);
  EXPECT_EQ(id, Engine::Crypto::Md5Hex(Engine::DesktopJavaBridge::AndroidId()));
}

TEST_F(UtilityDeviceTest, ApiLevelReadsSdkIntAndPassesBridgeErrors) {
  auto bridge = std::make_shared<RecordingJavaBridge>();
  bridge->Answer = [](const RecordingJavaBridge::Request&) -> JavaResult { return std::int32_t{29}; };
  Engine::Android::SetBridge(bridge);
  EXPECT_EQ(Utility::GetAndroidAPILevel(), 29);
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"get android.os.Build$VERSION.SDK_INT"}));

  Engine::Android::SetBridge(nullptr);  // the desktop has no such class
  EXPECT_THROW(Utility::GetAndroidAPILevel(), Engine::JavaException);
}

}  // namespace
}  // namespace Tarvo::Framework
