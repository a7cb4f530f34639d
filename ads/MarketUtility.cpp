#include "ads/MarketUtility.h"

#include <array>

#include "core/plugins/AndroidUtil.h"
#include "engine/core/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UrlOpener.h"

namespace Tarvo::Advertisement {

namespace {

// One row per store; "{0}" stands for the package name (the developer id in the
// developer format). The web hosts are the stores' public sites.
struct Markets {
  std::array<MarketUtility::MarketInfo, 8> rows;
  Markets() {
    using M = MarketType;
    const std::string play = "https://play.google.com/store/apps/details?id={0}";
    rows[0] = {M::Global, play, "market://details?id={0}", "market://details?id={0}", "market://details?id={0}", false};
    rows[1] = {M::Bazaar, "https://cafebazaar.ir/app/{0}", "bazaar://details?id={0}", "bazaar://details?id={0}",
               "bazaar://collection?slug=by_author&aid={0}", true};
    rows[2] = {M::Myket, "http://myket.ir/App/{0}/", "myket://details?id={0}", "myket://comment?id={0}",
               "http://myket.ir/DeveloperApps.aspx?Packagename={0}", false};
    rows[3] = {M::IranApps, "http://iranapps.ir/app/{0}", "iranapps://app/{0}", "iranapps://app/{0}?a=comment&r=5",
               "iranapps://user/{0}", false};
    rows[4] = {M::Cando, "http://cando.asr24.com/app.jsp?package={0}", "cando://details?id={0}",
               "cando://leave-review?id={0}", "cando://publisher?id={0}", false};
    rows[5] = {M::Jhoobin, "http://jhoobin.com/push/GAME/{0}", "parshub://search?q={0}", "parshub://comment?q={0}",
               "parshub://collection?type=GAME&id={0}", false};
    rows[6] = {M::GooglePlay, play, play, play, "http://play.google.com/store/search?q=pub:{0}", false};
    rows[7] = {M::Amazon, "http://www.amazon.com/{0}", "amzn://apps/android?p={0}", "amzn://apps/android?p={0}",
               "amzn://apps/android?p={0}", false};
  }
};

const Markets& Table() {
  static const Markets markets;
  return markets;
}

std::string FormatWith(const std::string& format, const std::string& value) {
  if (format.empty()) return {};
  std::string text = format;
  const std::size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

bool& LastEdit() {
  static bool edit = false;
  return edit;
}

// On a device the maker's store helper opens the link (the edit intent for stores
// that rate in their review editor); the desktop has no helper, so its address
// opener takes the link for both intents.
void OpenLink(const std::string& url, bool editIntent) {
  if (url.empty()) return;
  LastEdit() = editIntent;
  if (Engine::Android::Bridge().IsAndroid()) {
    if (editIntent) {
      Plugins::AndroidUtil::OpenAndroidRatePageEdit(url);
    } else {
      Plugins::AndroidUtil::OpenAndroidRatePage(url);
    }
    return;
  }
  Engine::UrlOpener::Open(url);
}

}  // namespace

std::string MarketName(MarketType market) {
  static const char* const names[] = {"Global", "Bazaar", "Myket", "IranApps", "Cando", "Jhoobin", "GooglePlay", "Amazon"};
  const int i = static_cast<int>(market);
  return names[i >= 1 && i <= 7 ? i : 0];
}

const MarketUtility::MarketInfo& MarketUtility::GetMarketInfo(MarketType market) {
  const int i = static_cast<int>(market);
  return Table().rows[static_cast<std::size_t>(i >= 1 && i <= 7 ? i : 0)];
}

std::string MarketUtility::GetURL(const std::string& packageName, MarketType marketType) {
  return FormatWith(GetMarketInfo(marketType).UrlFormat, packageName);
}
std::string MarketUtility::GetAndroidURL(const std::string& packageName, MarketType marketType) {
  return FormatWith(GetMarketInfo(marketType).AndroidMarketUrlFormat, packageName);
}
std::string MarketUtility::GetRatingAndroidURL(const std::string& packageName, MarketType marketType) {
  return FormatWith(GetMarketInfo(marketType).AndroidMarketRateUrlFormat, packageName);
}
std::string MarketUtility::GetAndroidDeveloperURL(const std::string& developerId, MarketType marketType) {
  return FormatWith(GetMarketInfo(marketType).AndroidMarketDeveloperUrlFormat, developerId);
}

void MarketUtility::OpenPage(const std::string& packageName, MarketType marketType) {
  OpenLink(GetAndroidURL(packageName, marketType), false);
}
void MarketUtility::OpenPageGlobal(const std::string& packageName) { OpenPage(packageName, MarketType::Global); }

void MarketUtility::OpenRatePage(const std::string& packageName, MarketType marketType) {
  OpenLink(GetRatingAndroidURL(packageName, marketType), GetMarketInfo(marketType).EditRateIntent);
}

void MarketUtility::OpenRatePage(MarketType marketType) {
  // The running app's own package: a scene's AppSetting may name another build's.
  const std::string& identifier = Engine::Application::identifier();
  if (identifier.empty()) return;
  OpenRatePage(identifier, marketType);
}

void MarketUtility::OpenDeveloperPage(const std::string& developerId, MarketType marketType) {
  OpenLink(GetAndroidDeveloperURL(developerId, marketType), false);
}

bool MarketUtility::LastOpenUsedEditIntent() { return LastEdit(); }

}  // namespace Tarvo::Advertisement
