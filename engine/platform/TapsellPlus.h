// TapsellPlus: a simulated ad network SDK with the calls and callbacks of the
// real one (initialisation, consent, rewarded and interstitial requests and
// shows, the standard banner). Nothing reaches a network: answers are scripted
// or follow the defaults below, and every callback is delivered on the main
// thread by Pump() (once a frame) when its delay of real time has passed.
//
// Defaults: initialisation succeeds; a request is filled; a show opens the
// video and, without a presenter, runs it to its end (rewarded, then closed).
// With a presenter (the window's placeholder) and nothing scripted, the player
// decides: closing after the countdown earns the reward, closing earlier does
// not. A scripted outcome is used once, in the order scripted.
//
// A response id is valid from its response until its show closes or its banner
// is destroyed; showing any other id reports a show error. The call log lists
// every SDK call in order (the application key itself is never written there).
// ResetForTests drops everything pending, the scripts, the log and the presenter.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct TapsellPlusAdModel {
  std::string responseId;
  std::string zoneId;
};

struct TapsellPlusRequestError {
  std::string zoneId;
  std::string message;
};

struct TapsellPlusErrorModel {
  std::string errorMessage;
  std::string responseId;
  std::string zoneId;
};

struct TapsellPlusAdNetworkError {
  std::string adNetwork;
  std::string errorMessage;
  std::string ToString() const { return adNetwork + ": " + errorMessage; }
};

// What the window shows for the SDK; owned by whoever installs it.
class TapsellPlusPresenter {
 public:
  virtual ~TapsellPlusPresenter() = default;
  // A full-screen video opened; the countdown reads TapsellPlus::VideoTimeLeft.
  virtual void OpenVideo(bool rewarded) = 0;
  virtual void CloseVideo() = 0;
  // The banner strip at the gravity codes of the show call (2 bottom, 5 center, ...).
  virtual void ShowBanner(int horizontalGravity, int verticalGravity) = 0;
  virtual void HideBanner() = 0;
};

class TapsellPlus {
 public:
  using InitSuccess = std::function<void(const std::string& adNetwork)>;
  using InitFailure = std::function<void(const TapsellPlusAdNetworkError&)>;
  using AdCallback = std::function<void(const TapsellPlusAdModel&)>;
  using RequestErrorCallback = std::function<void(const TapsellPlusRequestError&)>;
  using ShowErrorCallback = std::function<void(const TapsellPlusErrorModel&)>;

  // ---- the SDK's calls ----
  static void Initialize(const std::string& appKey, InitSuccess onSuccess, InitFailure onFailed);
  static void SetGdprConsent(bool consent);
  static void RequestRewardedVideoAd(const std::string& zoneId, AdCallback onResponse, RequestErrorCallback onError);
  static void ShowRewardedVideoAd(const std::string& responseId, AdCallback onOpened, AdCallback onRewarded,
                                  AdCallback onClosed, ShowErrorCallback onError);
  static void ShowInterstitialAd(const std::string& responseId, AdCallback onOpened, AdCallback onClosed,
                                 ShowErrorCallback onError);
  static void RequestStandardBannerAd(const std::string& zoneId, int bannerType, AdCallback onResponse,
                                      RequestErrorCallback onError);
  static void ShowStandardBannerAd(const std::string& responseId, int horizontalGravity, int verticalGravity,
                                   AdCallback onOpened, ShowErrorCallback onError);
  static void HideStandardBannerAd();
  static void DisplayStandardBannerAd();
  static void DestroyStandardBannerAd(const std::string& responseId);

  // ---- the simulation ----
  enum class Outcome { Filled, NoFill, Error, Completed, Skipped };
  struct Delays {
    double initialize = 0.2;
    double request = 1.0;
    double open = 0.1;
    double video = 5.0;           // the length of a video (and of its countdown)
    double closeAfterReward = 0.2;
    double banner = 0.5;
  };
  static void SetDelays(const Delays& delays);
  static const Delays& GetDelays();
  static void ScriptInitialize(bool success);
  // Filled, NoFill or Error for the next request (rewarded or banner).
  static void ScriptRequest(Outcome outcome);
  // Completed, Skipped or Error for the next show (video or banner);
  // closeAfterReward < 0 keeps the delay set with SetDelays.
  static void ScriptShow(Outcome outcome, double closeAfterReward = -1.0);
  static void SetPresenter(TapsellPlusPresenter* presenter);
  // The placeholder's close button: ends the open video now.
  static void CloseVideo();
  static bool IsVideoOpen();
  // Seconds of the open video still to run; 0 when none is open.
  static double VideoTimeLeft();
  static bool IsBannerVisible();
  static bool IsInitialized();
  static const std::string& LastAppKey();
  static bool GdprConsent();

  // Delivers every callback that is due, in due order.
  static void Pump();
  static std::size_t PendingCount();
  static const std::vector<std::string>& CallLog();
  static void ClearCallLog();
  static void ResetForTests();
};

}  // namespace Engine
