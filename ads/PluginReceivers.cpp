#include "ads/PluginReceivers.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Http.h"

namespace Tarvo::Advertisement {
namespace {

// The singleton rule of the receivers; true when the component became the instance.
template <class T>
bool Claim(Engine::Ref<T>& instance, T& component) {
  const bool atRoot = component.gameObject().Parent() == nullptr;
  if (instance) {
    if (atRoot) Engine::Destroy(component.gameObject());
    return false;
  }
  instance = Engine::Ref<T>(&component);
  if (atRoot) component.gameObject().DontDestroyOnLoad();
  return true;
}

// "true" or "false" in any case, blanks around; nullopt otherwise.
std::optional<bool> ParseBool(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  std::string word = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

// --- AdPlay -----------------------------------------------------------------------------

Engine::Ref<AdPlay> AdPlay::_Instance;

AdPlay::AdPlay() {
  static const bool registered = [] {
    Engine::Messages::Register<AdPlay, std::string>("onAdComplete", &AdPlay::onAdComplete);
    Engine::Messages::Register<AdPlay, std::string>("onAdAvailable", &AdPlay::onAdAvailable);
    Engine::Messages::Register<AdPlay, std::string>("onInstallationComplete", &AdPlay::onInstallationComplete);
    Engine::Messages::Register<AdPlay, std::string>("onAdFail", &AdPlay::onAdFail);
    return true;
  }();
  (void)registered;
}

void AdPlay::ResetForTests() { _Instance = {}; }

void AdPlay::Awake() { Claim(_Instance, *this); }

void AdPlay::OnDestroy() {
  if (_Instance.Get() == this) _Instance = {};
}

void AdPlay::onAdComplete(std::string s) {
  const std::optional<bool> value = ParseBool(s);
  if (!value) {
    Engine::Log::Warning("AdPlay: onAdComplete with a text that is neither true nor false: " + s);
    return;
  }
  OnAdComplete(*value);
}

void AdPlay::onAdAvailable(std::string s) {
  const std::optional<bool> value = ParseBool(s);
  if (!value) {
    Engine::Log::Warning("AdPlay: onAdAvailable with a text that is neither true nor false: " + s);
    return;
  }
  OnAdAvailable(*value);
}

void AdPlay::onInstallationComplete(std::string) { OnInstallationComplete(); }

void AdPlay::onAdFail(std::string) { OnAdFail(); }

// --- MagnetPlugin -----------------------------------------------------------------------

Engine::Ref<MagnetPlugin> MagnetPlugin::_Instance;

MagnetPlugin::MagnetPlugin() {
  static const bool registered = [] {
    Engine::Messages::Register<MagnetPlugin, std::string>("onMagnetEventReceived", &MagnetPlugin::onMagnetEventReceived);
    return true;
  }();
  (void)registered;
}

void MagnetPlugin::ResetForTests() { _Instance = {}; }

void MagnetPlugin::Awake() { Claim(_Instance, *this); }

void MagnetPlugin::OnDestroy() {
  if (_Instance.Get() == this) _Instance = {};
}

void MagnetPlugin::OnDisable() {
  // The routine ends with the object; the flag must not block later checks.
  if (_Request) _Request->Abort();
  _Request.reset();
  _IsBusy = false;
}

void MagnetPlugin::onMagnetEventReceived(std::string strEvent) {
  auto has = [&](const char* name) { return strEvent.find(name) != std::string::npos; };
  if (has(ReceivedEvent)) Received.Raise();
  if (has(RewardSuccessfulEvent)) {
    // A message with fewer parts leaves the missing values empty.
    const std::vector<std::string> parts = SplitKeepingEmpty(strEvent, '|');
    _TrackingId = parts.size() > 1 ? parts[1] : std::string();
    _VerificationToken = parts.size() > 2 ? parts[2] : std::string();
    RewardSuccessful.Raise();
  }
  if (has(RewardUnsuccessfulEvent)) RewardUnsuccessful.Raise();
  if (has(PreloadedEvent)) Preloaded.Raise();
  if (has(LoadFailedEvent)) LoadFailed.Raise();
}

void MagnetPlugin::VerifyLastAd() {
  if (_IsBusy) {
    AdVerifyError.Raise("already verifing another ad");
    return;
  }
  if (_TrackingId.empty() || _VerificationToken.empty()) {
    AdVerifyError.Raise("no valid ad found to verify");
    return;
  }
  StartRoutine(Verify());
}

Engine::Routine MagnetPlugin::Verify() {
  _IsBusy = true;
  Engine::WebForm form;
  form.AddField("TrackingId", _TrackingId);
  form.AddField("VerificationToken", _VerificationToken);
  _Request = Engine::Http::PostForm(MagnetSettings::Instance().VerifyUrl(), std::move(form), DefaultRequestTimeout);
  co_await _Request;
  const std::shared_ptr<Engine::WebRequest> request = std::move(_Request);
  _Request.reset();
  _IsBusy = false;
  if (!request) co_return;
  if (!request->Error().empty()) {
    AdVerifyError.Raise(request->Error());
  } else if (request->Text() == "OK") {
    AdVerified.Raise();
  } else {
    AdNotVerified.Raise();
  }
}

// --- ParsHubAdsPlugin -------------------------------------------------------------------

Engine::Ref<ParsHubAdsPlugin> ParsHubAdsPlugin::_Instance;

void ParsHubAdsPlugin::ResetForTests() { _Instance = {}; }

void ParsHubAdsPlugin::Awake() { Claim(_Instance, *this); }

void ParsHubAdsPlugin::OnDestroy() {
  if (_Instance.Get() == this) _Instance = {};
}

void ParsHubAdsPlugin::TakePositions() {
  _HorizontalPosition = BannerSettings::Instance().BannerHorizontalPosition();
  _VerticalPosition = BannerSettings::Instance().BannerVerticalPosition();
  ++_PositionTakes;
}

void ParsHubAdsPlugin::CreateBannerAds() { TakePositions(); }

void ParsHubAdsPlugin::ChangePosition() {
  if (BannerSettings::Instance().BannerHorizontalPosition() != _HorizontalPosition ||
      BannerSettings::Instance().BannerVerticalPosition() != _VerticalPosition) {
    TakePositions();
  }
}

}  // namespace Tarvo::Advertisement
