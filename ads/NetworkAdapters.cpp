#include "ads/NetworkAdapters.h"

#include "ads/AdSettings.h"

namespace Tarvo::Advertisement {
namespace {

TapsellInterstitialService*& TapsellInstance() {
  static TapsellInterstitialService* instance = nullptr;
  return instance;
}

}  // namespace

void ThrowNotRewardedNotImplemented(const std::string& serviceName) {
  throw NotImplementedException("not rewarded interstitial video not implemented for service: " + serviceName);
}

void AdadInterstitialService::Show(bool rewarded) {
  if (!rewarded) ThrowNotRewardedNotImplemented(Name());
}

void AdadInterstitialService::AdLoaded() {
  _IsLoading = false;
  _IsVideoAvailable = true;
  OnLoadSuccess();
}

void AdadInterstitialService::AdFailedToLoad(int, const std::string& msg) {
  _IsLoading = false;
  _IsVideoAvailable = false;
  OnLoadFailed(InterstitialError::Unkown, msg);
}

void AdadInterstitialService::AdClosed(int, const std::string&) { OnShowUncompleted(); }

void AdadInterstitialService::AdDisplayed() {
  _IsVideoAvailable = false;
  OnShowCompleted(true);
}

void AdmobInterstitialService::Show(bool rewarded) {
  if (!rewarded) ThrowNotRewardedNotImplemented(Name());
  throw NotImplementedException();
}

void MagnetInterstitialService::Show(bool rewarded) {
  if (!rewarded) ThrowNotRewardedNotImplemented(Name());
}

void MagnetInterstitialService::Received() {
  _IsLoading = false;
  OnLoadSuccess();
}

void MagnetInterstitialService::Preloaded() {
  _IsLoading = false;
  OnLoadSuccess();
}

void MagnetInterstitialService::Instance_LoadFailed() {
  _IsLoading = false;
  OnLoadFailed(InterstitialError::Unkown, "");
}

void TaplighInterstitialService::Show(bool rewarded) {
  if (!rewarded) ThrowNotRewardedNotImplemented(Name());
}

TapsellInterstitialService::TapsellInterstitialService(int priority, DeviceOrientation)
    : InterstitialService(priority) {
  TapsellInstance() = this;
}

TapsellInterstitialService::~TapsellInterstitialService() {
  if (TapsellInstance() == this) TapsellInstance() = nullptr;
}

TapsellInterstitialService* TapsellInterstitialService::Instance() { return TapsellInstance(); }

void TapsellInterstitialService::Show(bool rewarded) {
  if (!rewarded) ThrowNotRewardedNotImplemented(Name());
}

void OrvelInterstitialService::SetZone(const std::string& zoneName) {
  _SelectedPlacement = OrvelADsSettings::Instance().GetPlacementId(zoneName);
}

void OrvelInterstitialService::Show(bool rewarded) {
  if (!rewarded) ThrowNotRewardedNotImplemented(Name());
  OnShowFailed(InterstitialError::Unkown, "failed show video");
}

}  // namespace Tarvo::Advertisement
