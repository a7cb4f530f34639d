#include "ads/InterstitialUI.h"

#include <typeinfo>
#include <utility>

#include "ads/StandardBanner.h"
#include "ads/TapsellPlusInterstitialService.h"
#include "engine/core/Log.h"

using Tarvo::Advertisement::InterstitialManager;
using Tarvo::Advertisement::TapsellPlusInterstitialService;

namespace {
InterstitialUI::ServiceFactory& OwnVideoFactory() {
  static InterstitialUI::ServiceFactory factory;
  return factory;
}
}  // namespace

InterstitialUI* InterstitialUI::MyInstance() {
  InterstitialManager* manager = Instance();
  if (manager == nullptr) {
    _MyInstance = nullptr;
    return nullptr;
  }
  if (_MyInstance == nullptr || _MyInstance.Get() != manager) _MyInstance = &dynamic_cast<InterstitialUI&>(*manager);
  return _MyInstance.Get();
}

void InterstitialUI::SetOwnVideoServiceFactory(ServiceFactory factory) { OwnVideoFactory() = std::move(factory); }

void InterstitialUI::ResetForTests() {
  OwnVideoFactory() = nullptr;
  _MyInstance = nullptr;
}

InterstitialManager::Services InterstitialUI::CreateServices() {
  Services services;
  auto tapsell = std::make_unique<TapsellPlusInterstitialService>(3, TapsellPlusInterstitialService::DeviceOrientation::Portrait);
  tapsell->SetCacheEnable(true);
  services.push_back(std::move(tapsell));
  if (OwnVideoFactory()) {
    if (auto own = OwnVideoFactory()()) {
      own->SetPriority(1.0f);
      own->SetCacheEnable(true);
      services.push_back(std::move(own));
    }
  }
  return services;
}

void InterstitialUI::Awake() {
  InterstitialManager::Awake();
  if (Instance() == this && Zones.size() < 5) {
    Engine::Log::Error("InterstitialUI needs five zones: new heart, banner, show word, interval and double gem.");
  }
}

void InterstitialUI::OnDestroy() {
  if (_MyInstance == this) _MyInstance = nullptr;
  InterstitialManager::OnDestroy();
}

std::string InterstitialUI::ZoneName(std::size_t position) const {
  if (position >= Zones.size() || !Zones[position]) return {};
  return Zones[position]->Name();
}

// The banner hand-off: hidden while a full-screen ad is in progress.
void InterstitialUI::Update() {
  if (IsShowing() == _ShowState) return;
  _ShowState = IsShowing();
  if (_ShowState) {
    _IsBannerShowing = StandardBanner::IsShowing();
    StandardBanner::Hide();
    return;
  }
  if (_IsBannerShowing) StandardBanner::Show();
}
