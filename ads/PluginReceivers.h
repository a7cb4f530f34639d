// Components that receive the messages of ad-network plug-ins (named messages
// with a text argument, on the main thread; engine/platform's AdPlugins stands
// in for the plug-ins). Their ad operations do nothing and show nothing; only
// the notification plumbing works. Each is a singleton: the first becomes
// Instance (surviving scene loads at the scene root); a later one at the root
// destroys its object, one under a parent stays inert.
//
// AdPlay reads "true" / "false" (any case, blanks around); any other text is
// logged and raises nothing. MagnetPlugin raises an event for every event name
// its message contains, in the fixed order; VerifyLastAd posts the last
// reward's tracking id and token to MagnetSettings' VerifyUrl (a setting, no
// built-in host) and reports exactly one of AdVerified, AdNotVerified or
// AdVerifyError. ParsHubAdsPlugin only tracks the banner position settings.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class WebRequest;
}

namespace Tarvo::Advertisement {

class AdPlay : public Engine::Component {
 public:
  AdPlay();
  static AdPlay* Instance() { return _Instance.Get(); }

  Engine::Event<bool> AdComplete;
  Engine::Event<> InstallationComplete;
  Engine::Event<bool> AdAvailable;
  std::function<void()> AdFail;

  // The plug-in's messages.
  void onAdComplete(std::string s);
  void onAdAvailable(std::string s);
  void onInstallationComplete(std::string);
  void onAdFail(std::string);

  void ShowAd(bool rewardBase) {}
  void ShowFullscreenBannerAd() {}
  void SetTestMode(bool enable) {}
  void Dispose() {}
  bool CheckAdAvailability(bool rewardBase) const { return false; }
  bool CheckFullscreenBannerAvailability() const { return false; }

  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void OnAdComplete(bool rewardBase) { AdComplete.Raise(rewardBase); }
  virtual void OnInstallationComplete() { InstallationComplete.Raise(); }
  virtual void OnAdAvailable(bool rewardBase) { AdAvailable.Raise(rewardBase); }
  virtual void OnAdFail() {
    if (AdFail) AdFail();
  }

 private:
  static Engine::Ref<AdPlay> _Instance;
};

class MagnetPlugin : public Engine::Component {
 public:
  static constexpr const char* ReceivedEvent = "RECEIVED";
  static constexpr const char* RewardSuccessfulEvent = "REWARDSUCCESSFUL";
  static constexpr const char* RewardUnsuccessfulEvent = "REWARDFAILED";
  static constexpr const char* PreloadedEvent = "PRELOADED";
  static constexpr const char* LoadFailedEvent = "FAILED";
  static constexpr double DefaultRequestTimeout = 30.0;

  MagnetPlugin();
  static MagnetPlugin* Instance() { return _Instance.Get(); }

  Engine::Event<> Received;
  Engine::Event<> RewardSuccessful;
  Engine::Event<> RewardUnsuccessful;
  Engine::Event<> Preloaded;
  Engine::Event<> LoadFailed;
  Engine::Event<> AdVerified;
  Engine::Event<> AdNotVerified;
  Engine::Event<const std::string&> AdVerifyError;

  // The plug-in's message.
  void onMagnetEventReceived(std::string strEvent);
  void VerifyLastAd();

  const std::string& TrackingId() const { return _TrackingId; }
  const std::string& VerificationToken() const { return _VerificationToken; }
  bool IsBusy() const { return _IsBusy; }

  void SetAdListener(const std::string&) {}
  void Initialize() {}
  void ShowInterstitial() {}
  void LoadInterstitial() {}
  void SetTestMode(bool) {}
  void SetSound(bool) {}
  void EnableManualLoading() {}
  void RetrieveData() {}
  bool IsAdReady() const { return false; }

  static void ResetForTests();

 protected:
  void Awake() override;
  void Start() override {}
  void OnDestroy() override;
  void OnDisable() override;

 private:
  Engine::Routine Verify();

  static Engine::Ref<MagnetPlugin> _Instance;
  std::string _TrackingId;
  std::string _VerificationToken;
  bool _IsBusy = false;
  std::shared_ptr<Engine::WebRequest> _Request;
};

class ParsHubAdsPlugin : public Engine::Component {
 public:
  static ParsHubAdsPlugin* Instance() { return _Instance.Get(); }

  void CreateBannerAds();
  void ChangePosition();
  void EnableBannerAds() {}
  void DisableBannerAds() {}

  BannerHorizontalPosition HorizontalPosition() const { return _HorizontalPosition; }
  BannerVerticalPosition VerticalPosition() const { return _VerticalPosition; }
  // How often the positions were taken from the settings.
  int PositionTakes() const { return _PositionTakes; }

  static void ResetForTests();

 protected:
  void Awake() override;
  void Start() override {}
  void OnDestroy() override;

 private:
  void TakePositions();

  static Engine::Ref<ParsHubAdsPlugin> _Instance;
  BannerHorizontalPosition _HorizontalPosition = BannerHorizontalPosition::Center;
  BannerVerticalPosition _VerticalPosition = BannerVerticalPosition::Bottom;
  int _PositionTakes = 0;
};

}  // namespace Tarvo::Advertisement
