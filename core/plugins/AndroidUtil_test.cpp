/*
 * Checks the Java calls made by AndroidUtil and OrvelPlayer without a device. Most tests install a
 * recording bridge, give it an Answer function that plays the Java side, and compare its list of
 * calls, which shows the order, the JNI signature and the arguments. The desktop tests check the
 * fallbacks and that nothing throws.
 */
#include "core/plugins/AndroidUtil.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/plugins/OrvelPlayer.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/Application.h"
#include "engine/platform/testsupport/RecordingJavaBridge.h"

namespace Tarvo::Plugins {
namespace {

using Engine::JavaResult;
using Engine::Testing::RecordingJavaBridge;

class AndroidUtilTest : public Framework::Testing::CoreFixture {
 protected:
  // Returns the same shared object that the engine now uses, so a test can set Answer after
  // installing it and read the calls afterwards.
  std::shared_ptr<RecordingJavaBridge> InstallFake() {
    auto bridge = std::make_shared<RecordingJavaBridge>();
    Engine::Android::SetBridge(bridge);
    return bridge;
  }
};

TEST_F(AndroidUtilTest, DesktopGivesTheFallbacksAndCallsNothing) {
  // Gives the three identity values different texts, so a fallback that returned the wrong one
  // would show.
  Engine::Application::SetIdentity("org.example.words", "1.4", "Words");
  EXPECT_EQ(AndroidUtil::GetAppVersionCode("any.app"), -99999999);
  EXPECT_FALSE(AndroidUtil::PackageExists("any.app"));
  EXPECT_FALSE(AndroidUtil::PackageExists(std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(AndroidUtil::GetApplicationName(), "Words");
  EXPECT_EQ(AndroidUtil::GetApplicationVersion(), "1.4");
  EXPECT_EQ(AndroidUtil::GetAppVersionName("any.app"), "1.4");
  EXPECT_EQ(AndroidUtil::GetPackageName(), "org.example.words");
  EXPECT_NO_THROW(AndroidUtil::AddImageToGallery("/tmp/a.png"));
  EXPECT_NO_THROW(AndroidUtil::AddVideoToGallery("/tmp/a.mp4", "video/mp4"));
  AndroidUtil::OpenAndroidRatePage("market://details?id=x");
  AndroidUtil::OpenAndroidRatePageEdit("market://details?id=x");
  // One message for each of the two rate pages; comparing the whole list also proves that the
  // other operations logged nothing at this level.
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Info),
            (std::vector<std::string>(2, "The review page can only be opened on a real Android device.")));

  // The same off a fake that reports another platform: nothing reaches it.
  auto bridge = InstallFake();
  // Here a bridge is present but says it is not Android, so an empty call list shows that not even
  // the helper was made.
  bridge->android = false;
  EXPECT_EQ(AndroidUtil::GetAppVersionCode("any.app"), -99999999);
  EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(AndroidUtilTest, PackageExistsAsksInOrderUntilOneIsInstalled) {
  auto bridge = InstallFake();
  bridge->Answer = [](const RecordingJavaBridge::Request& r) -> JavaResult {
    // The number identifies the object in the recorded calls, where this helper appears as #5.
    if (r.kind == "new") return Engine::JavaObject{5};
    return std::get<std::string>(r.args[0]) == "b.app";
  };
  // a.app is refused and b.app accepted, so c.app must not show up in the calls below.
  EXPECT_TRUE(AndroidUtil::PackageExists(std::vector<std::string>{"a.app", "b.app", "c.app"}));
  // Adds no line to the record: the list is empty and the helper already exists from the call
  // before.
  EXPECT_FALSE(AndroidUtil::PackageExists(std::vector<std::string>{}));
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                               "new com.tarvo.androidutility.AndroidUtil ()V",
                               "call #5 PackageExists (Ljava/lang/String;)Z a.app",
                               "call #5 PackageExists (Ljava/lang/String;)Z b.app",
                           }));
}

TEST_F(AndroidUtilTest, EachOperationCallsItsJavaMethodOnOneHelper) {
  auto bridge = InstallFake();
  bridge->Answer = [](const RecordingJavaBridge::Request& r) -> JavaResult {
    if (r.kind == "new") return Engine::JavaObject{5};
    if (r.name == "GetAppVersionCode") return std::int32_t{42};
    // Signatures ending this way return a String. Putting the method name in the answer shows that
    // each result came from the intended Java method.
    if (r.signature.ends_with(")Ljava/lang/String;")) return "answer of " + r.name;
    // The empty result serves the methods left over, which return void.
    return std::monostate{};
  };
  AndroidUtil::OpenAndroidRatePage("market://details?id=x");
  AndroidUtil::OpenAndroidRatePageEdit("market://details?id=x");
  EXPECT_EQ(AndroidUtil::GetApplicationName(), "answer of GetAppName");
  EXPECT_EQ(AndroidUtil::GetApplicationVersion(), "answer of GetAppVersion");
  EXPECT_EQ(AndroidUtil::GetPackageName(), "answer of GetPackageName");
  AndroidUtil::AddImageToGallery("/i.png");
  AndroidUtil::AddVideoToGallery("/v.mp4", "video/mp4");
  EXPECT_EQ(AndroidUtil::GetAppVersionName("p"), "answer of GetAppVersionName");
  EXPECT_EQ(AndroidUtil::GetAppVersionCode("p"), 42);
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                               "new com.tarvo.androidutility.AndroidUtil ()V",
                               "call #5 OpenRatePage (Ljava/lang/String;)V market://details?id=x",
                               "call #5 OpenRatePageEdit (Ljava/lang/String;)V market://details?id=x",
                               "call #5 GetAppName ()Ljava/lang/String; ",
                               "call #5 GetAppVersion ()Ljava/lang/String; ",
                               "call #5 GetPackageName ()Ljava/lang/String; ",
                               "call #5 AddImageToGallery (Ljava/lang/String;)V /i.png",
                               "call #5 AddVideoToGallery (Ljava/lang/String;Ljava/lang/String;)V /v.mp4,video/mp4",
                               "call #5 GetAppVersionName (Ljava/lang/String;)Ljava/lang/String; p",
                               "call #5 GetAppVersionCode (Ljava/lang/String;)I p",
                           }));
}

TEST_F(AndroidUtilTest, HelperErrorsReachTheCaller) {
  auto bridge = InstallFake();
  bridge->Answer = [](const RecordingJavaBridge::Request& r) -> JavaResult {
    // Making the helper succeeds, so the exception can only come from the PackageExists call
    // itself.
    if (r.kind == "new") return Engine::JavaObject{5};
    throw Engine::JavaException("java.lang.SecurityException");
  };
  EXPECT_THROW(AndroidUtil::PackageExists("a"), Engine::JavaException);
}

TEST_F(AndroidUtilTest, VibratorIsTakenOnceAndGetsTheTypedCalls) {
  auto bridge = InstallFake();
  bridge->Answer = [](const RecordingJavaBridge::Request& r) -> JavaResult {
    // Object 1 stands for the activity and object 2 for the vibrator service, which is why the
    // later calls are recorded on #2.
    if (r.kind == "get") return Engine::JavaObject{1};
    if (r.name == "getSystemService") return Engine::JavaObject{2};
    return std::monostate{};
  };
  EXPECT_TRUE(OrvelPlayer::HasVibrator());
  OrvelPlayer::Vibrate(250);
  // The pattern goes over as a long array plus an int, [JI in the signature, while a plain
  // duration is a single long, J.
  OrvelPlayer::Vibrate({0, 100, 50, 100}, -1);
  // Without an argument the duration is 400, as the recorded call shows.
  OrvelPlayer::Vibrate();
  OrvelPlayer::CancelVibrate();
  // The activity and the service are each fetched once for all five operations, and HasVibrator
  // adds no call of its own on the vibrator.
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                               "get org.wordgame.engine.PlayerActivity.currentActivity",
                               "call #1 getSystemService (Ljava/lang/String;)Ljava/lang/Object; vibrator",
                               "call #2 vibrate (J)V 250",
                               "call #2 vibrate ([JI)V [0 100 50 100],-1",
                               "call #2 vibrate (J)V 400",
                               "call #2 cancel ()V ",
                           }));
}

// No fake is installed here; the three calls only have to return without throwing.
TEST_F(AndroidUtilTest, VibrationOnTheDesktopIsANoOp) {
  EXPECT_NO_THROW(OrvelPlayer::Vibrate());
  EXPECT_NO_THROW(OrvelPlayer::Vibrate({0, 10}, 0));
  EXPECT_NO_THROW(OrvelPlayer::CancelVibrate());
}

}  // namespace
}  // namespace Tarvo::Plugins
