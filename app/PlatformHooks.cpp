#include "app/PlatformHooks.h"

#include <string>

#include "ads/TestAdPresenter.h"
#include "base/Utility.h"
#include "engine/platform/UrlOpener.h"

void InstallUrlOpener() {
  Tarvo::Framework::Utility::SetUrlOpener([](const std::string& url) { Engine::UrlOpener::Open(url); });
}

void InstallTestAds() { Tarvo::Advertisement::TestAdPresenter::Install(); }
