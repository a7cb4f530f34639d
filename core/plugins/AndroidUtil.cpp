/*
 * Static calls that forward to one Java helper object through the engine's bridge. Each operation
 * runs Init first, which makes the helper on the first use on Android, then checks the platform
 * again, because Init returns quietly elsewhere, and either calls the Java method or gives its
 * fallback.
 */
#include "core/plugins/AndroidUtil.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Tarvo::Plugins {

namespace {
constexpr const char* kRatePageOffAndroid = "The review page can only be opened on a real Android device.";
// Looked up on each use rather than kept, so a bridge installed later takes effect at once.
Engine::JavaBridge& Bridge() { return Engine::Android::Bridge(); }
}  // namespace

Engine::JavaObject AndroidUtil::_AndroidUtilInterface;

bool AndroidUtil::OnAndroid() { return Bridge().IsAndroid(); }

// Can be called repeatedly. If making the helper throws, the field stays empty and the next
// operation tries again.
void AndroidUtil::Init() {
  if (!OnAndroid() || _AndroidUtilInterface) return;
  _AndroidUtilInterface = Bridge().New(JavaClass, {});
}

void AndroidUtil::OpenAndroidRatePage(const std::string& rateURL) {
  Init();
  if (!OnAndroid()) {
    Engine::Log::Info(kRatePageOffAndroid);
    return;
  }
  Bridge().CallVoid(_AndroidUtilInterface, "OpenRatePage", {rateURL});
}

void AndroidUtil::OpenAndroidRatePageEdit(const std::string& rateURL) {
  Init();
  if (!OnAndroid()) {
    Engine::Log::Info(kRatePageOffAndroid);
    return;
  }
  Bridge().CallVoid(_AndroidUtilInterface, "OpenRatePageEdit", {rateURL});
}

std::string AndroidUtil::GetApplicationName() {
  Init();
  if (!OnAndroid()) return Engine::Application::productName();
  return Bridge().CallString(_AndroidUtilInterface, "GetAppName");
}

std::string AndroidUtil::GetApplicationVersion() {
  Init();
  if (!OnAndroid()) return Engine::Application::version();
  return Bridge().CallString(_AndroidUtilInterface, "GetAppVersion");
}

std::string AndroidUtil::GetPackageName() {
  Init();
  if (!OnAndroid()) return Engine::Application::identifier();
  return Bridge().CallString(_AndroidUtilInterface, "GetPackageName");
}

void AndroidUtil::AddImageToGallery(const std::string& path) {
  Init();
  // Off Android this does nothing and logs nothing, unlike the rate pages.
  if (OnAndroid()) Bridge().CallVoid(_AndroidUtilInterface, "AddImageToGallery", {path});
}

void AndroidUtil::AddVideoToGallery(const std::string& path, const std::string& mime) {
  Init();
  if (OnAndroid()) Bridge().CallVoid(_AndroidUtilInterface, "AddVideoToGallery", {path, mime});
}

bool AndroidUtil::PackageExists(const std::string& packageName) {
  Init();
  if (!OnAndroid()) return false;
  return Bridge().CallBool(_AndroidUtilInterface, "PackageExists", {packageName});
}

// An empty list gives false without asking Java, though on Android the helper is still made.
bool AndroidUtil::PackageExists(const std::vector<std::string>& packageNames) {
  Init();
  if (!OnAndroid()) return false;
  for (const std::string& name : packageNames) {
    if (Bridge().CallBool(_AndroidUtilInterface, "PackageExists", {name})) return true;
  }
  return false;
}

std::string AndroidUtil::GetAppVersionName(const std::string& packageName) {
  Init();
  // Off Android packageName is ignored and this app's own version is returned, whichever package
  // was asked for.
  if (!OnAndroid()) return Engine::Application::version();
  return Bridge().CallString(_AndroidUtilInterface, "GetAppVersionName", {packageName});
}

std::int32_t AndroidUtil::GetAppVersionCode(const std::string& packageName) {
  Init();
  if (!OnAndroid()) return NoVersionCode;
  return Bridge().CallInt(_AndroidUtilInterface, "GetAppVersionCode", {packageName});
}

// Drops the handle so the next operation makes a new helper, which a test needs after swapping the
// bridge that issued the old one.
void AndroidUtil::ResetForTests() { _AndroidUtilInterface = {}; }

}  // namespace Tarvo::Plugins
