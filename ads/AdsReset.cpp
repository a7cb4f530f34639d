#include "ads/AdsReset.h"

#include "ads/AdClock.h"
#include "ads/AdSettings.h"
#include "ads/BannerAdManager.h"
#include "ads/CustomInterstitialManager.h"
#include "ads/FileDownloader.h"
#include "ads/InterstitialUI.h"
#include "ads/PluginReceivers.h"
#include "engine/video/MoviePlayer.h"

namespace Tarvo::Advertisement {

void ResetAdsForTests() {
  ResetAdSettingsForTests();
  BannerAdManager::ResetForTests();
  FileDownloader::ResetForTests();
  CustomInterstitialManager::ResetForTests();
  InterstitialUI::ResetForTests();
  AdClock::SetTodayForTests(nullptr);
  AdPlay::ResetForTests();
  MagnetPlugin::ResetForTests();
  ParsHubAdsPlugin::ResetForTests();
  Engine::Handheld::ResetForTests();
}

}  // namespace Tarvo::Advertisement
