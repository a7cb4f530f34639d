// TapsellPlusInterstitialService ("tapsell"): the ad network adapter through
// which the game's videos play, over the platform's TapsellPlus SDK. One ad slot
// per zone of TapsellSettings.Zones (built at construction, in that order); the
// adapter always requests a rewarded video and shows the same ad through the
// interstitial call when the mediation asks for an ad that is not rewarded. A
// held ad expires 1800 s of scaled time after it arrived. At most one request is
// in flight. A request error is reported to the mediation as a load failure
// (NoAdAvailable), so that no request waits for ever and the fallback service
// can take over. The SDK is initialised once per process, even after a failure.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/InterstitialService.h"
#include "base/values/TimeWatch.h"
#include "engine/platform/TapsellPlus.h"

namespace Tarvo::Advertisement {

class TapsellPlusInterstitialService final : public InterstitialService {
 public:
  // The device's orientation as this network's SDK names it; accepted and not used.
  enum class DeviceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };
  static constexpr float ExpireSeconds = 1800.0f;
  static constexpr float RewardWindowSeconds = 0.5f;

  class ZoneState {
   public:
    std::string Name;
    std::string Id;
    const std::optional<Engine::TapsellPlusAdModel>& LoadedAd() const { return _LoadedAd; }
    // Storing an ad starts its expiry; dropping it ends the timer.
    void SetLoadedAd(std::optional<Engine::TapsellPlusAdModel> ad);
    // Drops an expired ad first.
    bool IsAvailable();

   private:
    Framework::TimeWatch _ExpireTW;
    std::optional<Engine::TapsellPlusAdModel> _LoadedAd;
  };

  TapsellPlusInterstitialService(int priority, DeviceOrientation orientation);
  ~TapsellPlusInterstitialService() override;
  // The most recently constructed adapter; nullptr once it is gone.
  static TapsellPlusInterstitialService* Instance();

  std::string Name() const override { return "tapsell"; }
  bool IsVideoAvailable() override;
  void SetZone(const std::string& zoneName) override;
  void Load() override;
  void Show(bool rewarded) override;
  void Initialize() override;

  const ZoneState* ActiveZone() const { return _ActiveZone; }
  const std::vector<std::unique_ptr<ZoneState>>& Zones() const { return _Zones; }
  bool IsLoading() const { return _IsLoading; }

 private:
  int IndexOfZone(const std::string& zoneName) const;
  void DropAdsOfNetworkZone(const std::string& zoneId);

  ZoneState* _ActiveZone = nullptr;  // not a Ref: one of _Zones, which only grows and lives as long
  std::vector<std::unique_ptr<ZoneState>> _Zones;
  bool _IsLoading = false;
  Framework::TimeWatch _RewardTW;
  // SDK callbacks hold this; it reads as gone once the adapter is destroyed.
  std::shared_ptr<TapsellPlusInterstitialService*> _Alive;  // not a Ref: this, cleared by the destructor
};

}  // namespace Tarvo::Advertisement
