#include "ads/StandardBanner.h"

#include "ads/AdSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/TapsellPlus.h"

using Tarvo::Advertisement::TapsellSettings;

bool StandardBanner::IsShowing() {
  const StandardBanner* b = Instance();
  return b != nullptr && !b->_Hided;
}

void StandardBanner::Show() {
  StandardBanner* b = Instance();
  if (b == nullptr) return;
  if (b->_ResponseId.empty()) {
    b->_Hided = false;
    b->Request();
    return;
  }
  if (!b->_Hided) return;
  b->_Hided = false;
  if (!b->_Placed) {
    b->ShowLoaded();
    return;
  }
  Engine::TapsellPlus::DisplayStandardBannerAd();
}

void StandardBanner::Hide() {
  StandardBanner* b = Instance();
  if (b == nullptr) return;
  b->_Hided = true;
  if (!b->_ResponseId.empty()) Engine::TapsellPlus::HideStandardBannerAd();
}

void StandardBanner::Request() {
  // One request at a time: a second Show() while the first is out waits for it.
  if (_Requesting) return;
  const auto& zones = TapsellSettings::Instance().Zones();
  if (zones.size() < 2) {
    Engine::Log::Error("StandardBanner needs a second zone in the TapsellPlus zone list.");
    return;
  }
  _Requesting = true;
  Engine::Ref<StandardBanner> self(this);
  Engine::TapsellPlus::RequestStandardBannerAd(
      zones[1].Id(), BannerSize,
      [self](const Engine::TapsellPlusAdModel& ad) {
        StandardBanner* b = self.Get();
        if (b == nullptr) {
          Engine::TapsellPlus::DestroyStandardBannerAd(ad.responseId);
          return;
        }
        b->_Requesting = false;
        b->_ResponseId = ad.responseId;
        b->_Placed = false;
        if (!b->_Hided) b->ShowLoaded();
      },
      [self](const Engine::TapsellPlusRequestError& error) {
        StandardBanner* b = self.Get();
        if (b == nullptr) return;
        b->_Requesting = false;
        b->_ResponseId.clear();
        Engine::Log::Info("Error " + error.message);
      });
}

void StandardBanner::ShowLoaded() {
  _Placed = true;
  Engine::Ref<StandardBanner> self(this);
  Engine::TapsellPlus::ShowStandardBannerAd(
      _ResponseId, HorizontalGravity, VerticalGravity,
      // The zone's id is an ad setting and stays out of the log.
      [](const Engine::TapsellPlusAdModel&) { Engine::Log::Info("onOpenAd"); },
      [self](const Engine::TapsellPlusErrorModel& error) {
        StandardBanner* b = self.Get();
        if (b == nullptr) return;
        b->_ResponseId.clear();
        b->_Placed = false;
        b->_Hided = false;
        Engine::Log::Info("onError " + error.errorMessage);
      });
}

void StandardBanner::Awake() { _Instance = this; }

void StandardBanner::OnDestroy() {
  if (_Instance.Get() == this) _Instance = nullptr;
  _Hided = false;
  if (!_ResponseId.empty()) {
    Engine::TapsellPlus::DestroyStandardBannerAd(_ResponseId);
    _ResponseId.clear();
  }
}
