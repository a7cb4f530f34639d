#include "engine/platform/TapsellPlus.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Time.h"

namespace Engine {

namespace {

struct Pending {
  double due;
  std::uint64_t order;
  std::function<void()> deliver;
};

struct ScriptedShow {
  TapsellPlus::Outcome outcome;
  double closeAfterReward;
};

// The open full-screen video and what ends it.
struct OpenVideo {
  std::string responseId;
  std::string zoneId;
  bool rewarded = false;
  bool interactive = false;  // the player closes it through the placeholder
  double endsAt = 0.0;
  TapsellPlus::AdCallback onRewarded;
  TapsellPlus::AdCallback onClosed;
};

struct Sim {
  TapsellPlus::Delays delays;
  std::vector<Pending> pending;
  std::uint64_t nextOrder = 0;
  std::uint64_t nextResponse = 0;
  std::deque<bool> initScript;
  std::deque<TapsellPlus::Outcome> requestScript;
  std::deque<ScriptedShow> showScript;
  std::vector<std::string> log;
  std::set<std::string> validResponses;  // response id -> still usable
  std::vector<std::pair<std::string, std::string>> responseZones;
  std::optional<OpenVideo> video;
  std::string bannerResponse;
  int bannerHorizontal = 0;
  int bannerVertical = 0;
  bool bannerVisible = false;
  bool initialized = false;
  bool consent = false;
  std::string appKey;
  TapsellPlusPresenter* presenter = nullptr;
};

Sim& S() {
  static Sim sim;
  return sim;
}

double Now() { return Time::realtimeSinceStartup(); }

void After(double delay, std::function<void()> deliver) {
  Sim& s = S();
  s.pending.push_back({Now() + std::max(0.0, delay), s.nextOrder++, std::move(deliver)});
}

std::string ZoneOf(const std::string& responseId) {
  for (const auto& [id, zone] : S().responseZones) {
    if (id == responseId) return zone;
  }
  return {};
}

std::string NewResponse(const std::string& zoneId, const char* kind) {
  Sim& s = S();
  std::string id = std::string(kind) + "-" + std::to_string(++s.nextResponse);
  s.validResponses.insert(id);
  s.responseZones.emplace_back(id, zoneId);
  return id;
}

void Forget(const std::string& responseId) { S().validResponses.erase(responseId); }

TapsellPlus::Outcome NextRequestOutcome() {
  Sim& s = S();
  if (s.requestScript.empty()) return TapsellPlus::Outcome::Filled;
  const TapsellPlus::Outcome o = s.requestScript.front();
  s.requestScript.pop_front();
  return o;
}

std::optional<ScriptedShow> NextShowScript() {
  Sim& s = S();
  if (s.showScript.empty()) return std::nullopt;
  ScriptedShow o = s.showScript.front();
  s.showScript.pop_front();
  return o;
}

const char* RequestErrorText(TapsellPlus::Outcome o) {
  return o == TapsellPlus::Outcome::NoFill ? "No ad available (test network)" : "Request failed (test network)";
}

// Ends the open video: the reward first when it was earned, then the close.
void FinishVideo(bool rewardEarned) {
  Sim& s = S();
  if (!s.video) return;
  OpenVideo v = std::move(*s.video);
  s.video.reset();
  Forget(v.responseId);
  if (s.presenter != nullptr) s.presenter->CloseVideo();
  const TapsellPlusAdModel ad{v.responseId, v.zoneId};
  if (rewardEarned && v.rewarded && v.onRewarded) v.onRewarded(ad);
  if (v.onClosed) v.onClosed(ad);
}

void StartShow(const std::string& responseId, bool rewarded, TapsellPlus::AdCallback onOpened,
               TapsellPlus::AdCallback onRewarded, TapsellPlus::AdCallback onClosed,
               TapsellPlus::ShowErrorCallback onError) {
  Sim& s = S();
  const std::string zoneId = ZoneOf(responseId);
  const std::optional<ScriptedShow> script = NextShowScript();
  const bool valid = s.validResponses.count(responseId) != 0 && !s.video;
  if (!valid || (script && script->outcome == TapsellPlus::Outcome::Error)) {
    const char* text = valid ? "Show failed (test network)" : "Invalid response id (test network)";
    After(s.delays.open, [onError, e = TapsellPlusErrorModel{text, responseId, zoneId}] {
      if (onError) onError(e);
    });
    return;
  }
  OpenVideo v;
  v.responseId = responseId;
  v.zoneId = zoneId;
  v.rewarded = rewarded;
  v.onRewarded = std::move(onRewarded);
  v.onClosed = std::move(onClosed);
  v.interactive = !script && s.presenter != nullptr;
  v.endsAt = Now() + s.delays.open + s.delays.video;
  s.video = std::move(v);
  const TapsellPlusAdModel ad{responseId, zoneId};
  After(s.delays.open, [onOpened, ad, rewarded] {
    if (S().presenter != nullptr && S().video) S().presenter->OpenVideo(rewarded);
    if (onOpened) onOpened(ad);
  });
  if (S().video->interactive) return;
  const bool completed = !script || script->outcome == TapsellPlus::Outcome::Completed;
  const double watched = completed ? s.delays.video : s.delays.video / 2.0;
  if (completed && rewarded) {
    const double afterReward = script && script->closeAfterReward >= 0.0 ? script->closeAfterReward
                                                                          : s.delays.closeAfterReward;
    // The reward and the close are two deliveries, so a test can see the gap between them.
    After(s.delays.open + watched, [] {
      Sim& sim = S();
      if (!sim.video) return;
      if (sim.video->onRewarded) sim.video->onRewarded({sim.video->responseId, sim.video->zoneId});
      sim.video->onRewarded = nullptr;
    });
    After(s.delays.open + watched + afterReward, [] { FinishVideo(false); });
    return;
  }
  After(s.delays.open + watched, [] { FinishVideo(false); });
}

}  // namespace

void TapsellPlus::Initialize(const std::string& appKey, InitSuccess onSuccess, InitFailure onFailed) {
  Sim& s = S();
  s.log.push_back("Initialize");
  s.appKey = appKey;
  bool success = true;
  if (!s.initScript.empty()) {
    success = s.initScript.front();
    s.initScript.pop_front();
  }
  s.initialized = success;
  After(s.delays.initialize, [success, onSuccess, onFailed] {
    if (success) {
      if (onSuccess) onSuccess("TapsellPlus (test network)");
    } else if (onFailed) {
      onFailed({"TapsellPlus", "initialisation failed (test network)"});
    }
  });
}

void TapsellPlus::SetGdprConsent(bool consent) {
  S().log.push_back(consent ? "SetGdprConsent(true)" : "SetGdprConsent(false)");
  S().consent = consent;
}

void TapsellPlus::RequestRewardedVideoAd(const std::string& zoneId, AdCallback onResponse,
                                         RequestErrorCallback onError) {
  Sim& s = S();
  s.log.push_back("RequestRewardedVideoAd(" + zoneId + ")");
  const Outcome o = NextRequestOutcome();
  if (o != Outcome::Filled) {
    After(s.delays.request, [onError, e = TapsellPlusRequestError{zoneId, RequestErrorText(o)}] {
      if (onError) onError(e);
    });
    return;
  }
  const TapsellPlusAdModel ad{NewResponse(zoneId, "video"), zoneId};
  After(s.delays.request, [onResponse, ad] {
    if (onResponse) onResponse(ad);
  });
}

void TapsellPlus::ShowRewardedVideoAd(const std::string& responseId, AdCallback onOpened, AdCallback onRewarded,
                                      AdCallback onClosed, ShowErrorCallback onError) {
  S().log.push_back("ShowRewardedVideoAd(" + responseId + ")");
  StartShow(responseId, true, std::move(onOpened), std::move(onRewarded), std::move(onClosed), std::move(onError));
}

void TapsellPlus::ShowInterstitialAd(const std::string& responseId, AdCallback onOpened, AdCallback onClosed,
                                     ShowErrorCallback onError) {
  S().log.push_back("ShowInterstitialAd(" + responseId + ")");
  StartShow(responseId, false, std::move(onOpened), nullptr, std::move(onClosed), std::move(onError));
}

void TapsellPlus::RequestStandardBannerAd(const std::string& zoneId, int bannerType, AdCallback onResponse,
                                          RequestErrorCallback onError) {
  Sim& s = S();
  s.log.push_back("RequestStandardBannerAd(" + zoneId + "," + std::to_string(bannerType) + ")");
  const Outcome o = NextRequestOutcome();
  if (o != Outcome::Filled) {
    After(s.delays.banner, [onError, e = TapsellPlusRequestError{zoneId, RequestErrorText(o)}] {
      if (onError) onError(e);
    });
    return;
  }
  const TapsellPlusAdModel ad{NewResponse(zoneId, "banner"), zoneId};
  After(s.delays.banner, [onResponse, ad] {
    if (onResponse) onResponse(ad);
  });
}

void TapsellPlus::ShowStandardBannerAd(const std::string& responseId, int horizontalGravity, int verticalGravity,
                                       AdCallback onOpened, ShowErrorCallback onError) {
  Sim& s = S();
  s.log.push_back("ShowStandardBannerAd(" + responseId + "," + std::to_string(horizontalGravity) + "," +
                  std::to_string(verticalGravity) + ")");
  const std::string zoneId = ZoneOf(responseId);
  const std::optional<ScriptedShow> script = NextShowScript();
  if (s.validResponses.count(responseId) == 0 || (script && script->outcome == Outcome::Error)) {
    After(s.delays.open, [onError, e = TapsellPlusErrorModel{"Banner show failed (test network)", responseId, zoneId}] {
      if (onError) onError(e);
    });
    return;
  }
  s.bannerResponse = responseId;
  s.bannerHorizontal = horizontalGravity;
  s.bannerVertical = verticalGravity;
  s.bannerVisible = true;
  if (s.presenter != nullptr) s.presenter->ShowBanner(horizontalGravity, verticalGravity);
  After(s.delays.open, [onOpened, ad = TapsellPlusAdModel{responseId, zoneId}] {
    if (onOpened) onOpened(ad);
  });
}

void TapsellPlus::HideStandardBannerAd() {
  Sim& s = S();
  s.log.push_back("HideStandardBannerAd");
  if (!s.bannerVisible) return;
  s.bannerVisible = false;
  if (s.presenter != nullptr) s.presenter->HideBanner();
}

void TapsellPlus::DisplayStandardBannerAd() {
  Sim& s = S();
  s.log.push_back("DisplayStandardBannerAd");
  if (s.bannerResponse.empty() || s.bannerVisible) return;
  s.bannerVisible = true;
  if (s.presenter != nullptr) s.presenter->ShowBanner(s.bannerHorizontal, s.bannerVertical);
}

void TapsellPlus::DestroyStandardBannerAd(const std::string& responseId) {
  Sim& s = S();
  s.log.push_back("DestroyStandardBannerAd(" + responseId + ")");
  Forget(responseId);
  if (responseId != s.bannerResponse) return;
  s.bannerResponse.clear();
  if (s.bannerVisible && s.presenter != nullptr) s.presenter->HideBanner();
  s.bannerVisible = false;
}

void TapsellPlus::SetDelays(const Delays& delays) { S().delays = delays; }
const TapsellPlus::Delays& TapsellPlus::GetDelays() { return S().delays; }
void TapsellPlus::ScriptInitialize(bool success) { S().initScript.push_back(success); }
void TapsellPlus::ScriptRequest(Outcome outcome) { S().requestScript.push_back(outcome); }
void TapsellPlus::ScriptShow(Outcome outcome, double closeAfterReward) {
  S().showScript.push_back({outcome, closeAfterReward});
}
void TapsellPlus::SetPresenter(TapsellPlusPresenter* presenter) { S().presenter = presenter; }

void TapsellPlus::CloseVideo() {
  Sim& s = S();
  if (!s.video) return;
  if (!s.video->interactive) return;  // a scripted video ends as scripted
  FinishVideo(Now() >= s.video->endsAt);
}

bool TapsellPlus::IsVideoOpen() { return S().video.has_value(); }

double TapsellPlus::VideoTimeLeft() {
  const Sim& s = S();
  if (!s.video) return 0.0;
  return std::max(0.0, s.video->endsAt - Now());
}

bool TapsellPlus::IsBannerVisible() { return S().bannerVisible; }
bool TapsellPlus::IsInitialized() { return S().initialized; }
const std::string& TapsellPlus::LastAppKey() { return S().appKey; }
bool TapsellPlus::GdprConsent() { return S().consent; }

void TapsellPlus::Pump() {
  Sim& s = S();
  const double now = Now();
  const std::uint64_t before = s.nextOrder;  // what a callback schedules waits for the next pump
  for (;;) {
    auto next = s.pending.end();
    for (auto it = s.pending.begin(); it != s.pending.end(); ++it) {
      if (it->due > now || it->order >= before) continue;
      if (next == s.pending.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) {
        next = it;
      }
    }
    if (next == s.pending.end()) return;
    std::function<void()> deliver = std::move(next->deliver);
    s.pending.erase(next);
    deliver();
  }
}

std::size_t TapsellPlus::PendingCount() { return S().pending.size(); }
const std::vector<std::string>& TapsellPlus::CallLog() { return S().log; }
void TapsellPlus::ClearCallLog() { S().log.clear(); }

void TapsellPlus::ResetForTests() { S() = Sim{}; }

}  // namespace Engine
