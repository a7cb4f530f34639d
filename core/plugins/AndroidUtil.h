// AndroidUtil: the maker's Java helper class com.tarvo.androidutility.AndroidUtil
// reached through the engine's Java bridge: store and review pages, the app's
// name, version and package, the media gallery and other installed apps. Every
// operation first makes the helper object (once, on Android only; it is kept for
// the process). Off Android nothing is called: the rate pages log, the rest give
// the engine's own values or the fixed fallbacks (false, -99999999). Errors of the
// Java side are the bridge's JavaException, never caught here. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace Tarvo::Plugins {

class AndroidUtil {
 public:
  static constexpr const char* JavaClass = "com.tarvo.androidutility.AndroidUtil";
  static constexpr std::int32_t NoVersionCode = -99999999;

  static void Init();
  static void OpenAndroidRatePage(const std::string& rateURL);
  static void OpenAndroidRatePageEdit(const std::string& rateURL);
  static std::string GetApplicationName();
  static std::string GetApplicationVersion();
  static std::string GetPackageName();
  static void AddImageToGallery(const std::string& path);
  static void AddVideoToGallery(const std::string& path, const std::string& mime);
  static bool PackageExists(const std::string& packageName);
  // True at the first name that is installed, asked in order; false for none.
  static bool PackageExists(const std::vector<std::string>& packageNames);
  static std::string GetAppVersionName(const std::string& packageName);
  static std::int32_t GetAppVersionCode(const std::string& packageName);

  static void ResetForTests();

 private:
  static bool OnAndroid();
  static Engine::JavaObject _AndroidUtilInterface;
};

}  // namespace Tarvo::Plugins
