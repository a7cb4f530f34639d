#include "ads/AdsReset.h"

#include "ads/AdClock.h"
#include "ads/AdSettings.h"
#include "ads/BannerAdManager.h"
#include "ads/CustomInterstitialManager.h"
#include "ads/FileDownloader.h"
#include "ads/InterstitialUI.h"

namespace Tarvo::Advertisement {

void ResetAdsForTests() {
  ResetAdSettingsForTests();
  BannerAdManager::ResetForTests();
  FileDownloader::ResetForTests();
  CustomInterstitialManager::ResetForTests();
  InterstitialUI::ResetForTests();
  AdClock::SetTodayForTests(nullptr);
}

}  // namespace Tarvo::Advertisement
