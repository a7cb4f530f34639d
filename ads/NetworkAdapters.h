// The adapters of six further ad networks. None requests or shows an ad: each
// reports no ad, does nothing, or fails with NotImplementedException, exactly
// as the mediation relies on (a non-rewarded Show fails on all six with "not
// rewarded interstitial video not implemented for service: <Name>"). Admob
// answers nothing at all: every query but Show(false) throws without a message,
// and the mediation counts it as failed. The callback operations of Adad and
// Magnet are what a network plug-in would call; nothing here connects them.
#pragma once

#include <string>

#include "ads/InterstitialService.h"
#include "engine/core/Exceptions.h"

namespace Tarvo::Advertisement {

class NotImplementedException : public Engine::Exception {
 public:
  NotImplementedException() : Engine::Exception("The method or operation is not implemented.") {}
  using Engine::Exception::Exception;
};

// Throws the formatted error of a non-rewarded show for the named service.
[[noreturn]] void ThrowNotRewardedNotImplemented(const std::string& serviceName);

class AdadInterstitialService : public InterstitialService {
 public:
  explicit AdadInterstitialService(int priority) : InterstitialService(priority) {}
  std::string Name() const override { return "adad"; }
  bool IsVideoAvailable() override { return _IsVideoAvailable; }
  void SetZone(const std::string&) override {}
  void Load() override { _IsLoading = true; }
  void Show(bool rewarded) override;
  void Initialize() override { InterstitialService::Initialize(); }

  void AdLoaded();
  void AdFailedToLoad(int errorType, const std::string& msg);
  void AdClosed(int errorType, const std::string& msg);
  void AdDisplayed();
  bool IsLoading() const { return _IsLoading; }

 private:
  bool _IsLoading = false;
  bool _IsVideoAvailable = false;
};

class AdmobInterstitialService : public InterstitialService {
 public:
  explicit AdmobInterstitialService(int priority) : InterstitialService(priority) {}
  std::string Name() const override { return "admob"; }
  bool IsVideoAvailable() override { throw NotImplementedException(); }
  void SetZone(const std::string&) override { throw NotImplementedException(); }
  void Load() override { throw NotImplementedException(); }
  void Show(bool rewarded) override;
};

class MagnetInterstitialService : public InterstitialService {
 public:
  explicit MagnetInterstitialService(int priority) : InterstitialService(priority) {}
  std::string Name() const override { return "magnet"; }
  bool IsVideoAvailable() override { return false; }
  void SetZone(const std::string&) override {}
  void Load() override { _IsLoading = true; }
  void Show(bool rewarded) override;
  void Initialize() override { InterstitialService::Initialize(); }

  void Received();
  void Preloaded();
  void Instance_LoadFailed();
  void RewardSuccessful() { OnShowCompleted(true); }
  void RewardUnsuccessful() { OnShowUncompleted(); }
  void Instance_AdVerified() {}
  void Instance_AdNotVerified() {}
  void Instance_AdVerifyError(const std::string&) {}
  bool IsLoading() const { return _IsLoading; }

 private:
  bool _IsLoading = false;
};

class TaplighInterstitialService : public InterstitialService {
 public:
  explicit TaplighInterstitialService(int priority) : InterstitialService(priority) {}
  std::string Name() const override { return "tapligh"; }
  bool IsVideoAvailable() override { return false; }
  void SetZone(const std::string&) override {}
  void Load() override {}
  void Show(bool rewarded) override;
  void Initialize() override { InterstitialService::Initialize(); }
  // 0 for no name, -1 for any other.
  static int IndexOfZone(const std::string& zoneName) { return zoneName.empty() ? 0 : -1; }
};

class TapsellInterstitialService : public InterstitialService {
 public:
  // This adapter's own two orientations; not the other SDK's.
  enum class DeviceOrientation { Portrait = 0, Landscape = 1 };
  // The orientation is ignored.
  TapsellInterstitialService(int priority, DeviceOrientation orientation);
  ~TapsellInterstitialService() override;
  // The most recently constructed; nullptr once it is gone.
  static TapsellInterstitialService* Instance();

  std::string Name() const override { return "tapsell"; }
  bool IsVideoAvailable() override { return false; }
  void SetZone(const std::string&) override {}
  void Load() override {}
  void Show(bool rewarded) override;
  void Initialize() override { InterstitialService::Initialize(); }
  static int IndexOfZone(const std::string& zoneName) { return zoneName.empty() ? 0 : -1; }
};

class OrvelInterstitialService : public InterstitialService {
 public:
  explicit OrvelInterstitialService(int priority) : InterstitialService(priority) {}
  std::string Name() const override { return "orvelad"; }
  bool IsVideoAvailable() override { return false; }
  void SetZone(const std::string& zoneName) override;
  void Load() override { OnLoadFailed(InterstitialError::NoAdAvailable, "No Ad Available"); }
  void Show(bool rewarded) override;
  const std::string& SelectedPlacement() const { return _SelectedPlacement; }

 private:
  std::string _SelectedPlacement;
};

}  // namespace Tarvo::Advertisement
