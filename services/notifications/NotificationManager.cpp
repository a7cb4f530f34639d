#include "services/notifications/NotificationManager.h"

#include <exception>
#include <utility>

#include "ads/AppSetting.h"
#include "ads/MarketUtility.h"
#include "ads/Utility.h"
#include "base/helpers/Utility.h"
#include "core/localization/Localization.h"
#include "core/plugins/AndroidUtil.h"
#include "core/web/UniversalTime.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Texture.h"
#include "io/SaveUtil.h"
#include "services/servercontrol/CatalogueDate.h"

namespace Tarvo::Advertisement {

namespace {
Engine::Ref<NotificationManager> g_Instance;
using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;
using ServerControl::Ticks;

std::int64_t Now() {
  if (const Framework::UniversalTime* clock = Framework::UniversalTime::Instance()) return clock->Now().Ticks;
  return SystemDateTime::UtcNow().Ticks;
}
}  // namespace

NotificationManager* NotificationManager::Instance() { return g_Instance.Get(); }
void NotificationManager::ResetForTests() { g_Instance = nullptr; }
std::string NotificationManager::NotificationListFilePath() { return Utility::GetFilePath(ListFileName); }

// ---- normalisation ------------------------------------------------------------------------------

void NotificationManager::Validate(NotificationData& data) {
  std::vector<std::shared_ptr<Note>> kept;
  for (const auto& note : data.Notifications()) {
    if (!note) continue;  // an empty slot is no note
    // A picture name with a folder part is kept: the picture's path takes only its stem.
    Validate(*note);
    kept.push_back(note);
  }
  if (kept.size() != data.Notifications().size()) data.SetNotifications(std::move(kept));
}

void NotificationManager::Validate(Note& note) {
  if (note.StartDate().Year() >= 1) return;
  const SystemDateTime now = SystemDateTime::UtcNow();
  note.SetStartDate(DateTime(now));
  note.SetEndDate(DateTime(SystemDateTime::FromTicks(now.Ticks + NoteDays * SystemDateTime::TicksPerDay)));
}

// ---- life cycle ---------------------------------------------------------------------------------

void NotificationManager::Awake() {
  if (Instance() != nullptr && Instance() != this) {
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  g_Instance = this;
  _IsServerLoading = false;
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
  LoadNotificationList();
}

void NotificationManager::OnDestroy() {
  if (g_Instance.Get() == this) g_Instance = nullptr;
}

void NotificationManager::Start() {
  if (Instance() != this) return;
  if (MediaId.empty()) {
    if (const AppSetting* setting = AppSetting::Instance()) MediaId = setting->AppId;
  }
  if (MediaId.empty()) {
    Engine::Log::Error("MediaId is invalid");
  } else {
    _MarketMediaId = AppSetting::CreateMarketId(MediaId);
  }
  _IsServerLoading = false;
  _StopDownload = false;
  _RetryTW.Begin(1.0f);
}

void NotificationManager::Update() {
  // A routine ends with its object: switched off half-way, it never cleared the flag, which
  // would block every later download for the rest of the run.
  if (_IsServerLoading && _Loading.IsDone()) {
    EndLoadServerData();
    _IsDownloadCompleted = false;
    _RetryTW.Begin(RetryDelay, true);
  }
  if (!_RetryTW.IsEnabledAndOver() || _StopDownload || _IsServerLoading) return;
  _RetryTW.End();
  LoadServerData();
}

void NotificationManager::StartDownload() {
  _StopDownload = false;
  if (!_IsServerLoading) _RetryTW.Begin(1.0f);
}

// ---- the list -----------------------------------------------------------------------------------

void NotificationManager::LoadNotificationList() {
  _NotificationList = NotificationData::CreateNotificationData();
  if (!Framework::IO::SaveUtil::TryLoadFromXmlFile(*_NotificationList, NotificationListFilePath(), "The notification list")) {
    _NotificationList = NotificationData::CreateNotificationData();
  }
  Validate(*_NotificationList);
}

// Replaced atomically: a crash leaves the old list.
void NotificationManager::SaveNotificationList() {
  if (!_NotificationList || !_NotificationList->IsDirty()) return;
  if (Framework::IO::SaveUtil::TrySaveToXmlFile(*_NotificationList, NotificationListFilePath(), "The notification list")) {
    _NotificationList->ClearDirtyAll();
  }
}

std::shared_ptr<NotificationData> NotificationManager::Load(std::string_view content) {
  auto data = NotificationData::CreateNotificationData();
  return Framework::IO::SaveUtil::TryLoadFromXmlContent(*data, content) ? data : nullptr;
}

void NotificationManager::LoadServerData() {
  if (Url.empty()) {
    Engine::Log::Warning("Invalid notification address");
    return;
  }
  _Loading = StartRoutine(DownloadList());
}

Engine::Routine NotificationManager::DownloadList() {
  _IsServerLoading = true;
  std::shared_ptr<Engine::WebRequest> request = Engine::Http::Get(Framework::Utility::UntiCacheURL(Url));
  co_await request;
  std::shared_ptr<NotificationData> list;
  if (!request->Error().empty()) {
    Engine::Log::Info(request->Error());
  } else if (!request->Bytes().empty()) {
    try {
      list = Load(Framework::Utility::GetText(*request));
    } catch (const std::exception& e) {
      Engine::Log::Info(e.what());
    }
  }
  request.reset();
  _IsServerLoading = false;
  LoadResources(list);
}

void NotificationManager::LoadResources(std::shared_ptr<NotificationData> newData) {
  if (!newData || _IsServerLoading) {
    _RetryTW.Begin(RetryDelay, true);
    return;
  }
  Validate(*newData);
  MergeNotifications(newData);
  SaveNotificationList();
  _Loading = StartRoutine(DownloadPictures());
}

bool NotificationManager::ForThisApp(const Note& note) const {
  return note.AppId() == MediaId || (!_MarketMediaId.empty() && note.AppId() == _MarketMediaId);
}

void NotificationManager::MergeNotifications(std::shared_ptr<NotificationData> newList) {
  if (!newList) return;
  Validate(*newList);
  if (!_NotificationList) _NotificationList = NotificationData::CreateNotificationData();
  const std::int64_t now = Now();
  std::vector<std::shared_ptr<Note>> kept;
  for (const auto& note : newList->Notifications()) {
    if (Ticks(note->EndDate()) <= now || !ForThisApp(*note)) continue;
    if (const auto cached = GetNotById(note->Id())) note->SetRead(cached->Read());
    kept.push_back(note);
  }
  _NotificationList->SetNotifications(std::move(kept));
}

std::shared_ptr<NotificationManager::Note> NotificationManager::GetNotById(int id) const {
  if (!_NotificationList) return nullptr;
  for (const auto& note : _NotificationList->Notifications()) {
    if (note && note->Id() == id) return note;
  }
  return nullptr;
}

std::vector<std::shared_ptr<NotificationManager::Note>> NotificationManager::GetNotifications() const {
  std::vector<std::shared_ptr<Note>> notes;
  if (!_NotificationList) return notes;
  const std::int64_t now = Now();
  const auto language = Framework::Localization::SelectedLanguage();
  for (const auto& note : _NotificationList->Notifications()) {
    if (!note || !ForThisApp(*note) || note->GetLanguage() != language) continue;
    if (Ticks(note->StartDate()) <= now && now <= Ticks(note->EndDate())) notes.push_back(note);
  }
  return notes;
}

// ---- pictures -----------------------------------------------------------------------------------

Engine::Routine NotificationManager::DownloadPictures() {
  _IsServerLoading = true;
  _IsDownloadCompleted = true;
  const auto notes = _NotificationList->Notifications();
  for (const auto& note : notes) {
    if (note->ImageName().empty() || note->ImageUrl().empty()) continue;
    const std::string path = Utility::GetNoteImageFile(note->ImageName());
    if (Engine::Files::IsFile(path)) continue;
    std::shared_ptr<Engine::WebRequest> request = Engine::Http::Get(note->ImageUrl());
    co_await request;
    if (!request->Error().empty()) {
      Engine::Log::Info(request->Error());
      _IsDownloadCompleted = false;
      continue;
    }
    Engine::UI::Texture2D texture(2, 2);
    if (!texture.LoadImage(request->Bytes()) || !Utility::SaveTextureToFile(texture, path)) {
      _IsDownloadCompleted = false;
    }
  }
  if (!_IsDownloadCompleted) _RetryTW.Begin(RetryDelay, true);
  _IsServerLoading = false;
  co_await Engine::NextFrame();
}

// ---- links --------------------------------------------------------------------------------------

void NotificationManager::OpenLink(const std::shared_ptr<Note>& notification) {
  if (!notification || notification->Link().empty()) return;
  const std::string& link = notification->Link();
  const AppSetting* setting = AppSetting::Instance();
  switch (notification->GetLinkType()) {
    case LinkType::Developer: {
      const std::string url =
          MarketUtility::GetAndroidDeveloperURL(setting ? setting->DeveloperName : "", AppSetting::Market());
      if (!url.empty()) Plugins::AndroidUtil::OpenAndroidRatePage(url);
      return;
    }
    case LinkType::App: {
      const std::string url = MarketUtility::GetAndroidURL(link, AppSetting::Market());
      if (!url.empty()) Plugins::AndroidUtil::OpenAndroidRatePage(url);
      return;
    }
    case LinkType::GlobalApp:
      MarketUtility::OpenPageGlobal(link);
      return;
    case LinkType::Default:
      break;
  }
  // A downloaded link opens only as a web address.
  if (!Utility::IsWebAddress(link)) {
    Engine::Log::Warning("The notification's link is not a web address and is not opened: " + link);
    return;
  }
  Engine::UrlOpener::Open(link);
}

}  // namespace Tarvo::Advertisement
