// MarketType, MarketUtility and AppSetting: the app stores, the links into each
// store, and the app's own store identity for this build.
//
// MarketUtility keeps one row per store (web page, store app page, rating page,
// developer page, whether ratings open with the edit intent), built on first
// use. Lookups of a store outside 1..7 use the Global row; a missing format is
// the empty text. The Open* operations hand the link to the Android bridge's
// store helper on a device, and to the platform's address opener (http, https
// and store schemes only) elsewhere; an empty link opens nothing.
#pragma once

#include <string>

namespace Tarvo::Advertisement {

enum class MarketType { Global = 0, Bazaar = 1, Myket = 2, IranApps = 3, Cando = 4, Jhoobin = 5, GooglePlay = 6, Amazon = 7 };

// The enum's own name ("Myket"); "Global" for values outside the enum.
std::string MarketName(MarketType market);

class MarketUtility {
 public:
  struct MarketInfo {
    MarketType Market = MarketType::Global;
    std::string UrlFormat;
    std::string AndroidMarketUrlFormat;
    std::string AndroidMarketRateUrlFormat;
    std::string AndroidMarketDeveloperUrlFormat;
    bool EditRateIntent = false;
  };

  static std::string GetURL(const std::string& packageName, MarketType marketType);
  static std::string GetAndroidURL(const std::string& packageName, MarketType marketType);
  static std::string GetRatingAndroidURL(const std::string& packageName, MarketType marketType);
  static std::string GetAndroidDeveloperURL(const std::string& developerId, MarketType marketType);
  static const MarketInfo& GetMarketInfo(MarketType market);

  static void OpenPage(const std::string& packageName, MarketType marketType);
  static void OpenPageGlobal(const std::string& packageName);
  static void OpenRatePage(const std::string& packageName, MarketType marketType);
  // The running app's own package (AppSetting's AppId; nothing without one).
  static void OpenRatePage(MarketType marketType);
  static void OpenDeveloperPage(const std::string& developerId, MarketType marketType);

  // How a rating link was opened last: with the edit intent or the plain one
  // (the desktop has one opener for both; tests read which was asked for).
  static bool LastOpenUsedEditIntent();
};

}  // namespace Tarvo::Advertisement
