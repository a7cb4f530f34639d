#include "services/servercontrol/AppVersionManager.h"

#include <algorithm>
#include <exception>

#include "core/AppInfo.h"
#include "core/localization/Localization.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "io/SaveUtil.h"
#include "services/servercontrol/ThisApp.h"

namespace Tarvo::ServerControl {

namespace {
Engine::Ref<AppVersionManager> g_Instance;

using App = AppVersionData::App;
}  // namespace

AppVersionManager* AppVersionManager::Instance() { return g_Instance.Get(); }
void AppVersionManager::ResetForTests() { g_Instance = nullptr; }

void AppVersionManager::Validate(const AppVersionData& data) {
  for (const auto& app : data.Apps()) {
    if (!app) throw Engine::FormatException("The version catalogue has an empty slot in Apps");
  }
}

std::shared_ptr<App> AppVersionManager::FindApp(const AppVersionData& data) { return FindThisApp(data.Apps()); }

int AppVersionManager::LastVersionOf(const AppVersionData& data) const {
  if (Tarvo::Advertisement::AppSetting::Instance() == nullptr) return 1;
  int last = _VersionCode;
  const auto app = FindApp(data);
  if (!app) return last;
  for (const auto& version : app->Versions()) {
    if (version) last = std::max(last, version->VersionCode());
  }
  return last;
}

// ---- class-level queries ------------------------------------------------------------------------

int AppVersionManager::CurrentVersion() {
  const AppVersionManager* self = Instance();
  return self ? self->_VersionCode : 1;
}

int AppVersionManager::LastVersion() {
  const AppVersionManager* self = Instance();
  return self ? self->LastVersionOf(*self->_Data) : 1;
}

int AppVersionManager::MinVersion() {
  const AppVersionManager* self = Instance();
  if (!self) return 0;
  const auto app = FindApp(*self->_Data);
  return app ? app->MinVersion() : 0;
}

AppVersionManager::VersionDescription AppVersionManager::GetDescription() {
  VersionDescription result;
  const AppVersionManager* self = Instance();
  if (!self) return result;
  const auto app = FindApp(*self->_Data);
  if (!app) return result;
  const auto version = FindFirst(app->Versions(), [](const AppVersionData::AppVersion& v) { return v.VersionCode(); },
                                 self->_VersionCode);
  if (!version) return result;
  result.Version = version->Version();
  const auto description =
      FindFirst(version->Descriptions(), [](const AppVersionData::VersionDescription& d) { return d.Language(); },
                Framework::Localization::SelectedLanguage());
  if (description) result.Description = description->Description();
  return result;
}

bool AppVersionManager::IsServerLoading() {
  const AppVersionManager* self = Instance();
  return self && self->IsDownloading();
}

bool AppVersionManager::IsServerLoaded() {
  const AppVersionManager* self = Instance();
  return !self || self->_IsServerLoaded;
}

void AppVersionManager::LoadServer() {
  if (AppVersionManager* self = Instance()) self->RequestLoad();
}

// ---- life cycle -----------------------------------------------------------------------------------

void AppVersionManager::Awake() {
  ServerContentManager::Awake();
  _Data = AppVersionData::CreateAppVersionData();
  if (!ClaimInstance(g_Instance && g_Instance.Get() != this)) return;
  g_Instance = this;
  auto cached = AppVersionData::CreateAppVersionData();
  if (ReadCache(APPVKEY, *cached, [&] { Validate(*cached); })) _Data = cached;
}

void AppVersionManager::Start() {
  ServerContentManager::Start();
  if (const Framework::AppInfo* info = Framework::AppInfo::Instance()) {
    _VersionCode = info->AndroidBundleVersionCode;
  } else {
    Engine::Log::Error(Framework::AppInfo::MissingMessage);
  }
  Retry(StartDelay);
}

// ---- download -------------------------------------------------------------------------------------

bool AppVersionManager::ReadReply(const GameDataReply& reply) {
  if (reply.Text.empty()) {
    Engine::Log::Info("AppVersionManager: the server sent an empty text");
    return false;
  }
  Load(reply.Text);
  return true;
}

void AppVersionManager::AttemptEnded(bool succeeded) {
  if (!succeeded) _RetryTW.Begin(FailedRetryDelay, true);
}

void AppVersionManager::Load(std::string_view content) {
  if (content.empty()) return;
  try {
    auto data = AppVersionData::CreateAppVersionData();
    Framework::IO::SaveUtil::LoadFromXmlContent(*data, content);
    Validate(*data);
    _Data = data;
    if (_VersionCode < LastVersionOf(*data)) Framework::IO::SaveUtil::SaveXmlToPlayerPrefs(*data, APPVKEY);
    _IsServerLoaded = true;
  } catch (const std::exception& e) {
    Engine::Log::Info(e.what());
  }
}

}  // namespace Tarvo::ServerControl
