#include "ads/TapsellPlusInterstitialService.h"

#include <utility>

#include "ads/AdSettings.h"
#include "engine/core/Log.h"

namespace Tarvo::Advertisement {

namespace {
TapsellPlusInterstitialService*& Latest() {
  static TapsellPlusInterstitialService* latest = nullptr;
  return latest;
}
}  // namespace

void TapsellPlusInterstitialService::ZoneState::SetLoadedAd(std::optional<Engine::TapsellPlusAdModel> ad) {
  const bool same = ad.has_value() == _LoadedAd.has_value() &&
                    (!ad || (ad->responseId == _LoadedAd->responseId && ad->zoneId == _LoadedAd->zoneId));
  if (same) return;
  _LoadedAd = std::move(ad);
  if (_LoadedAd) {
    _ExpireTW.Begin(ExpireSeconds);
  } else {
    _ExpireTW.End();
  }
}

bool TapsellPlusInterstitialService::ZoneState::IsAvailable() {
  if (_ExpireTW.IsEnabledAndOver() && _LoadedAd) SetLoadedAd(std::nullopt);
  return _LoadedAd.has_value();
}

TapsellPlusInterstitialService::TapsellPlusInterstitialService(int priority, DeviceOrientation)
    : InterstitialService(priority), _Alive(std::make_shared<TapsellPlusInterstitialService*>(this)) {
  Latest() = this;
  for (const AdZone& z : TapsellSettings::Instance().Zones()) {
    auto state = std::make_unique<ZoneState>();
    state->Name = z.Name();
    state->Id = z.Id();
    _Zones.push_back(std::move(state));
  }
  if (!_Zones.empty()) _ActiveZone = _Zones.front().get();
}

TapsellPlusInterstitialService::~TapsellPlusInterstitialService() {
  *_Alive = nullptr;
  if (Latest() == this) Latest() = nullptr;
}

TapsellPlusInterstitialService* TapsellPlusInterstitialService::Instance() { return Latest(); }

int TapsellPlusInterstitialService::IndexOfZone(const std::string& zoneName) const {
  if (zoneName.empty()) return 0;
  for (std::size_t i = 0; i < _Zones.size(); ++i) {
    if (_Zones[i]->Name == zoneName) return static_cast<int>(i);
  }
  return -1;
}

void TapsellPlusInterstitialService::Initialize() {
  InterstitialService::Initialize();
  if (TapsellSettings::IsInitialized()) return;
  Engine::TapsellPlus::Initialize(
      TapsellSettings::Instance().AppKey(),
      [](const std::string& network) { Engine::Log::Info(network + " Initialized Successfully."); },
      [](const Engine::TapsellPlusAdNetworkError& error) { Engine::Log::Info(error.ToString()); });
  Engine::TapsellPlus::SetGdprConsent(true);
  // Set at once: a failed initialisation is not retried in this process.
  TapsellSettings::SetIsInitialized(true);
}

void TapsellPlusInterstitialService::SetZone(const std::string& zoneName) {
  if (_Zones.empty()) return;
  const int index = IndexOfZone(zoneName);
  _ActiveZone = index >= 0 && index < static_cast<int>(_Zones.size()) ? _Zones[static_cast<std::size_t>(index)].get()
                                                                       : _Zones.front().get();
}

bool TapsellPlusInterstitialService::IsVideoAvailable() { return _ActiveZone != nullptr && _ActiveZone->IsAvailable(); }

void TapsellPlusInterstitialService::Load() {
  if (_ActiveZone == nullptr) {
    OnLoadFailed(InterstitialError::InvalidZone, "invalid zone");
    return;
  }
  if (_ActiveZone->IsAvailable()) {
    OnLoadSuccess();
    return;
  }
  if (_IsLoading) return;
  _IsLoading = true;
  std::weak_ptr<TapsellPlusInterstitialService*> alive = _Alive;
  Engine::TapsellPlus::RequestRewardedVideoAd(
      _ActiveZone->Id,
      [alive](const Engine::TapsellPlusAdModel& ad) {
        auto self = alive.lock();
        if (!self || *self == nullptr) return;
        TapsellPlusInterstitialService& s = **self;
        s._IsLoading = false;
        // Kept in the zone active now, which may have changed since the request.
        if (s._ActiveZone != nullptr) s._ActiveZone->SetLoadedAd(ad);
        s.OnLoadSuccess();
      },
      [alive](const Engine::TapsellPlusRequestError& error) {
        auto self = alive.lock();
        if (!self || *self == nullptr) return;
        TapsellPlusInterstitialService& s = **self;
        s._IsLoading = false;
        Engine::Log::Info(error.message);
        if (s._ActiveZone != nullptr) s._ActiveZone->SetLoadedAd(std::nullopt);
        s.OnLoadFailed(InterstitialError::NoAdAvailable, error.message);
      });
}

void TapsellPlusInterstitialService::DropAdsOfNetworkZone(const std::string& zoneId) {
  for (const auto& z : _Zones) {
    if (z->Id == zoneId && z->LoadedAd()) z->SetLoadedAd(std::nullopt);
  }
}

void TapsellPlusInterstitialService::Show(bool rewarded) {
  if (!IsVideoAvailable()) {
    OnShowFailed(InterstitialError::NoAdAvailable, "Ad not available");
    return;
  }
  const std::string responseId = _ActiveZone->LoadedAd()->responseId;
  std::weak_ptr<TapsellPlusInterstitialService*> alive = _Alive;
  auto with = [alive](auto action) {
    return [alive, action](const auto& arg) {
      auto self = alive.lock();
      if (self && *self != nullptr) action(**self, arg);
    };
  };
  auto onOpened = [](const Engine::TapsellPlusAdModel&) {};
  auto onError = with([](TapsellPlusInterstitialService& s, const Engine::TapsellPlusErrorModel& error) {
    s.OnShowFailed(InterstitialError::Unkown, error.errorMessage);  // the ad stays held
  });
  if (rewarded) {
    Engine::TapsellPlus::ShowRewardedVideoAd(
        responseId, onOpened,
        with([](TapsellPlusInterstitialService& s, const Engine::TapsellPlusAdModel& ad) {
          s._RewardTW.Begin(RewardWindowSeconds);
          s.DropAdsOfNetworkZone(ad.zoneId);
          s.OnShowCompleted(true);
        }),
        with([](TapsellPlusInterstitialService& s, const Engine::TapsellPlusAdModel&) {
          if (s._ActiveZone != nullptr) s._ActiveZone->SetLoadedAd(std::nullopt);
          // Never begun counts as over: a close without a reward is uncompleted; a close
          // more than half a second after the reward reports an uncompleted show too.
          if (s._RewardTW.IsOver()) s.OnShowUncompleted();
        }),
        onError);
    return;
  }
  Engine::TapsellPlus::ShowInterstitialAd(
      responseId, onOpened,
      with([](TapsellPlusInterstitialService& s, const Engine::TapsellPlusAdModel& ad) {
        s._RewardTW.Begin(RewardWindowSeconds);
        s.DropAdsOfNetworkZone(ad.zoneId);
        s.OnShowCompleted(false);
      }),
      onError);
}

}  // namespace Tarvo::Advertisement
