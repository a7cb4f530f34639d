#include "app/PlatformHooks.h"

#include <memory>
#include <string>

#include "ads/CustomInterstitialService.h"
#include "ads/InterstitialUI.h"
#include "ads/TestAdPresenter.h"
#include "base/Utility.h"
#include "engine/platform/UrlOpener.h"

void InstallUrlOpener() {
  Tarvo::Framework::Utility::SetUrlOpener([](const std::string& url) { Engine::UrlOpener::Open(url); });
}

Tarvo::Advertisement::TestAdPresenter& InstallTestAds() { return Tarvo::Advertisement::TestAdPresenter::Install(); }

void InstallOwnVideoAds() {
  InterstitialUI::SetOwnVideoServiceFactory(
      [] { return std::make_unique<Tarvo::Advertisement::CustomInterstitialService>(1); });
}
