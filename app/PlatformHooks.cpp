#include "app/PlatformHooks.h"

#include <memory>
#include <string>

#include "ads/CustomInterstitialService.h"
#include "ads/InterstitialUI.h"
#include "ads/TestAdPresenter.h"
#include "base/helpers/Utility.h"
#include "engine/platform/UrlOpener.h"
#include "game/content/ContentComponents.h"

void InstallUrlOpener() {
  Tarvo::Framework::Utility::SetUrlOpener([](const std::string& url) { Engine::UrlOpener::Open(url); });
}

void InstallTestAds() {
  const Engine::Ref<Tarvo::Advertisement::TestAdPresenter> ads(&Tarvo::Advertisement::TestAdPresenter::Install());
  Content::BannerRoom::SetBannerHeight([ads] {
    const auto* presenter = ads.Get();
    return presenter != nullptr ? presenter->BannerHeight() : 0.0f;
  });
}

void InstallOwnVideoAds() {
  InterstitialUI::SetOwnVideoServiceFactory(
      [] { return std::make_unique<Tarvo::Advertisement::CustomInterstitialService>(1); });
}
