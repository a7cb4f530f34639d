#include "ads/AdsReset.h"

#include "ads/AdClock.h"
#include "ads/AdSettings.h"
#include "ads/BannerAdManager.h"
#include "ads/InterstitialUI.h"

namespace Tarvo::Advertisement {

void ResetAdsForTests() {
  ResetAdSettingsForTests();
  BannerAdManager::ResetForTests();
  InterstitialUI::ResetForTests();
  AdClock::SetTodayForTests(nullptr);
}

}  // namespace Tarvo::Advertisement
