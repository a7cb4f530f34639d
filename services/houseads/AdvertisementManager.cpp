/*
 * Runs the house ads: keeps a local catalogue, picks the app to show, opens its links and reports
 * views. Start loads the stored catalogue and view counts; Update then drives two timers, one for
 * the download and one for the report. A download goes from DownloadCatalogue through
 * LoadResources, which validates, sorts and saves, to DownloadMedia, which fetches files and
 * reloads the catalogue when nothing is being shown. _Media and _ShowingApp are found from
 * _LocalAdData, so a replaced catalogue calls for finding them again.
 */
#include "services/houseads/AdvertisementManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>
#include <vector>

#include "ads/AppSetting.h"
#include "ads/MarketUtility.h"
#include "ads/Utility.h"
#include "base/helpers/ArrayUtil.h"
#include "base/helpers/GameScreen.h"
#include "base/helpers/Utility.h"
#include "core/plugins/AndroidUtil.h"
#include "core/localization/Localization.h"
#include "core/plugins/PluginSettings.h"
#include "core/web/UniversalTime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/video/MoviePlayer.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Storage.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Texture.h"
#include "io/SaveUtil.h"
#include "services/servercontrol/CatalogueDate.h"
#include "services/servercontrol/GameDataServer.h"
#include "text/Persian.h"

namespace Tarvo::Advertisement {

namespace {

using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;
using ServerControl::Ticks;

// Empty slots are never records: they are dropped (marking the owner dirty).
template <class T, class Owner, class Setter>
void DropEmptySlots(Owner& owner, const std::vector<std::shared_ptr<T>>& list, Setter set) {
  // The list is the owner's own member, so the records to keep are collected in a new vector
  // before the setter replaces it. Order is preserved. With nothing to drop the setter is not
  // called, and the owner stays clean.
  std::vector<std::shared_ptr<T>> kept;
  for (const auto& item : list) {
    if (item) kept.push_back(item);
  }
  if (kept.size() != list.size()) (owner.*set)(std::move(kept));
}

// The same moment n years later; 29 February becomes 28 February off leap years.
DateTime YearsLater(const DateTime& date, int years) {
  // The year is changed first, because the day is checked against the new year: 29 February 2024
  // plus 3 gives 2027, whose February has 28 days, so the day becomes 28. Plus 4 gives 2028 and
  // the 29th stays.
  DateTime later = date;
  later.SetYear(date.Year() + years);
  if (later.Month() == 2 && later.Day() == 29 && SystemDateTime::DaysInMonth(later.Year(), 2) == 28) later.SetDay(28);
  return later;
}

// Prefers the UniversalTime clock and falls back to the system's UTC clock when there is no
// instance. Both give ticks, so the result compares directly with the Ticks of a catalogue date.
std::int64_t Now() {
  if (const Framework::UniversalTime* clock = Framework::UniversalTime::Instance()) return clock->Now().Ticks;
  return SystemDateTime::UtcNow().Ticks;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A downloaded address opens only as a web page.
void OpenWebAddress(const std::string& url, const char* what) {
  if (!Utility::IsWebAddress(url)) {
    Engine::Log::Warning(std::string("The house ad's ") + what + " is not a web address and is not opened: " + url);
    return;
  }
  Engine::UrlOpener::Open(url);
}

}  // namespace

void AdvertisementManager::Validate(AdvertisementData& data) {
  // Empty slots go first: the loops below, like Next and DownloadMedia later, dereference list
  // elements without a null check.
  DropEmptySlots(data, data.Apps(), &AdvertisementData::SetApps);
  DropEmptySlots(data, data.Medias(), &AdvertisementData::SetMedias);
  DropEmptySlots(data, data.Pages(), &AdvertisementData::SetPages);
  // An app's name with a folder part is kept: its media files take only the name's stem,
  // which always lies inside the ad folder.
  for (const auto& app : data.Apps()) Validate(*app);
  for (const auto& media : data.Medias()) Validate(*media);
  for (const auto& page : data.Pages()) Validate(*page);
}

void AdvertisementManager::Validate(AdvertisementData::App& app) {
  DropEmptySlots(app, app.Descriptions(), &AdvertisementData::App::SetDescriptions);
  DropEmptySlots(app, app.Identifiers(), &AdvertisementData::App::SetIdentifiers);
  for (const auto& description : app.Descriptions()) Validate(*description);
  // Year 0 means the file gave no start. The window then runs from now for three years, and an end
  // the file did give is overwritten with it. With a start present the end is left alone, even
  // when it is missing.
  if (app.StartDate().Year() < 1) {
    const DateTime now(SystemDateTime::UtcNow());
    app.SetStartDate(now);
    app.SetEndDate(YearsLater(now, 3));
  }
}

// Texts are never null here: a missing one already reads as empty.
void AdvertisementManager::Validate(AdvertisementData::AppDescription&) {}
void AdvertisementManager::Validate(AdvertisementData::Media&) {}
void AdvertisementManager::Validate(AdvertisementData::PageUrl&) {}

std::shared_ptr<AdvertisementData::AppDescription> AdvertisementManager::GetDescription(
    const AdvertisementData::App& app) {
  // Two passes over the list, so a description in the selected language wins even when a Persian
  // one stands earlier. Null means the app has neither.
  const Language selected = Framework::Localization::SelectedLanguage();
  for (const Language wanted : {selected, Language::Persian}) {
    for (const auto& description : app.Descriptions()) {
      if (description && description->GetLanguage() == wanted) return description;
    }
  }
  return nullptr;
}

namespace {
std::string Marked(std::string_view marker, AdvertisementManager::Language language) {
  return std::string(marker) + Framework::ToString(language);
}
}  // namespace

// "Kalameh.v2" in Persian becomes "Kalameh_P_Persian.jpg" in the ad folder. The marker letter
// keeps the portrait, landscape, small banner and movie files of one app apart.
std::string AdvertisementManager::GetPortraitImageFile(std::string_view fileName, Language language) {
  return Utility::GetImageFile(fileName, Marked("_P_", language));
}
std::string AdvertisementManager::GetLandscapeImageFile(std::string_view fileName, Language language) {
  return Utility::GetImageFile(fileName, Marked("_L_", language));
}
std::string AdvertisementManager::GetSmallBannerImageFile(std::string_view fileName, Language language) {
  return Utility::GetImageFile(fileName, Marked("_S_", language));
}
std::string AdvertisementManager::GetMovieFile(std::string_view fileName, Language language) {
  return Utility::GetMovieFile(fileName, Marked("_V_", language));
}

int AdvertisementManager::AppComparer::Compare(const std::shared_ptr<App>& x, const std::shared_ptr<App>& y) {
  // The operands are swapped, which gives a descending order: for x at 5 and y at 1, a is 1 and b
  // is 5, the result is -1 and x comes first. Comparing instead of subtracting avoids overflow
  // with extreme priorities.
  const int a = y->Priority(), b = x->Priority();
  return a < b ? -1 : (a > b ? 1 : 0);
}

// ---- life cycle ---------------------------------------------------------------------------------

void AdvertisementManager::Awake() {
  _LocalAdData = nullptr;
  _IsServerLoading = false;
  _ShowedApps.clear();
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void AdvertisementManager::Start() {
  // The order counts: MediaId may come from the settings, _MarketMediaId is built from it, and
  // LoadAppData needs both to find the Media entry. An id already set on the object wins over the
  // settings.
  if (MediaId.empty()) {
    if (const AppSetting* setting = AppSetting::Instance()) MediaId = setting->AppId;
  }
  if (MediaId.empty()) {
    Engine::Log::Error("MediaId is invalid");
  } else {
    _MarketMediaId = AppSetting::CreateMarketId(MediaId);
  }
  if (HashSecurity.empty()) HashSecurity = Plugins::GameSecrets::Instance().GetString(HashSecurityKey);
  LoadAppData();
  LoadViewedApps();
  // The download timer is armed here for the main instance; another one waits for StartDownload.
  // The report timer is armed regardless.
  if (IsMain) _RetryTW.Begin(1.0f);
  _RetryPostViewTW.Begin(FirstReportDelay);
}

void AdvertisementManager::Update() {
  // A routine ends with its object: switched off half-way, it never cleared its flag, which
  // would block every later download or report for the rest of the run.
  if (_IsServerLoading && _Loading.IsDone()) {
    EndLoadServerData();
    _IsDownloadCompleted = false;
    _RetryTW.Begin(RetryDelay, true);
  }
  if (_IsPostingViewedApps && _Posting.IsDone()) EndPostViewed();
  if (_RetryTW.IsEnabledAndOver() && !_StopDownload && !_IsServerLoading && !_NewAdData) {
    // Ended before the load starts, so a load that stops at once, such as one with an empty Url,
    // is not tried again each frame.
    _RetryTW.End();
    LoadServerData();
    return;
  }
  // Without a Media entry the function leaves before the timer is restarted, so the report stays
  // due until an entry is found.
  if (!_RetryPostViewTW.IsEnabledAndOver() || !_Media) return;
  // Restarted before the checks below: when a download or a post is running, or there is nothing
  // new to report, the next look is a full ReportInterval away.
  _RetryPostViewTW.Begin(ReportInterval);
  if (!_IsServerLoading && !_IsPostingViewedApps && _Media->PostViewReport() && IsViewModified()) {
    PostViewed(_ViewedApps);
  }
}

// Lifts a stop and arms the timer for one second from now; the download itself starts in Update.
// While one is running the timer is left as it is.
void AdvertisementManager::StartDownload() {
  _StopDownload = false;
  if (!_IsServerLoading) _RetryTW.Begin(1.0f);
}

// ---- the catalogue ------------------------------------------------------------------------------

std::string AdvertisementManager::AppListSaveFilePath() { return Utility::GetFilePath(FileName); }

// Null stands for text that does not load; LoadResources then arms the retry timer as it does for
// a failed download.
std::shared_ptr<AdvertisementData> AdvertisementManager::Load(std::string_view content) {
  auto data = AdvertisementData::CreateAdvertisementData();
  return Framework::IO::SaveUtil::TryLoadFromXmlContent(*data, content) ? data : nullptr;
}

void AdvertisementManager::LoadServerData() {
  if (Url.empty()) {
    Engine::Log::Warning("Invalid advertisment address");
    return;
  }
  // The handle is kept so Update can tell a routine that ended early from one still at work.
  _Loading = StartRoutine(DownloadCatalogue());
}

// Fetches the catalogue text and passes the result on. A failed reply and an unreadable catalogue
// both leave data null, so the two are handled alike.
Engine::Routine AdvertisementManager::DownloadCatalogue() {
  BeginLoadServerData();
  std::shared_ptr<AdvertisementData> data;
  if (!_NewAdData) {
    std::shared_ptr<Engine::WebRequest> request = ServerControl::GameDataServer::Get(Url);
    co_await request;
    const ServerControl::GameDataReply reply = ServerControl::GameDataServer::Read(*request);
    if (!reply.Ok) {
      Engine::Log::Info(reply.Error);
    } else {
      data = Load(reply.Text);
    }
  }
  // Must come before LoadResources, which turns back while _IsServerLoading is set. DownloadMedia
  // calls BeginLoadServerData again for its own part.
  EndLoadServerData();
  LoadResources(data);
}

void AdvertisementManager::LoadResources(std::shared_ptr<AdvertisementData> newData) {
  if (!newData || _IsServerLoading) {
    _RetryTW.Begin(RetryDelay, true);
    return;
  }
  // Validation comes before sorting, because the comparer reads priorities through the pointers
  // and an empty slot would break it.
  Validate(*newData);
  std::vector<std::shared_ptr<App>> apps = newData->Apps();
  if (apps.size() > 1) {
    // The getter gives a const list, so a copy is sorted and set back. The saved file thus has the
    // highest priority first, and LoadAppData reads it in that order.
    Framework::ArrayUtil::QuickSort<std::shared_ptr<App>>(apps, &AppComparer::Compare);
    newData->SetApps(std::move(apps));
  }
  // Replaced atomically, not deleted first: a crash leaves the old catalogue.
  Framework::IO::SaveUtil::TrySaveToXmlFile(*newData, AppListSaveFilePath(), "The house-ad catalogue");
  // Set before the routine starts, because DownloadMedia reads the new catalogue from this member.
  _NewAdData = std::move(newData);
  _Loading = StartRoutine(DownloadMedia());
}

// Removes the four files of one app in one language. The paths come from the name's stem, so apps
// such as "Kalameh.v2" and "Kalameh.v3" lose them together.
void AdvertisementManager::DeleteMedia(const std::string& name, Language language) const {
  for (const std::string& path : {GetSmallBannerImageFile(name, language), GetLandscapeImageFile(name, language),
                                  GetPortraitImageFile(name, language), GetMovieFile(name, language)}) {
    Engine::Files::Delete(path);
  }
}

namespace {
// A picture to fetch: where from, and the JPG file it becomes.
struct PictureJob {
  std::string url, path;
};
}  // namespace

Engine::Routine AdvertisementManager::DownloadMedia() {
  // Assumed complete until a step fails; a failed file clears it while the loop goes on with the
  // rest.
  _IsDownloadCompleted = true;
  BeginLoadServerData();
  if (!_NewAdData->Apps().empty()) {
    // FindDescription searches _LocalAdData, so this has to run before the assignment below. Going
    // from version 1 to 2 deletes the old files; otherwise the IsFile checks further down would
    // keep them. An app that the local catalogue does not know is passed over.
    if (_LocalAdData) {
      for (const auto& app : _NewAdData->Apps()) {
        if (!FindApp(*_LocalAdData, app->Name())) continue;
        for (const auto& description : app->Descriptions()) {
          const auto old = FindDescription(app->Name(), description->GetLanguage());
          if (old && old->Version() < description->Version()) DeleteMedia(app->Name(), description->GetLanguage());
        }
      }
    }
    // A new catalogue with no apps does not get here, so the old one stays in use for the media
    // search below.
    _LocalAdData = _NewAdData;
  }
  FindMedia(_LocalAdData ? _LocalAdData->Medias() : std::vector<std::shared_ptr<AdvertisementData::Media>>{});
  if (_Media) {
    const Language language = Framework::Localization::SelectedLanguage();
    // A copy, since the routine gives up control at each co_await and _LocalAdData may be replaced
    // meanwhile; the copied pointers keep the apps alive.
    const auto apps = _LocalAdData->Apps();
    for (const auto& app : apps) {
      const std::string& name = app->Name();
      if (name.empty() || !Contains(_Media->AppNames(), name)) continue;
      for (const auto& d : app->Descriptions()) {
        if (d->GetLanguage() != language) continue;
        // The small banner is fetched whatever the orientation, being the last fallback of
        // GetAppImage; the large pictures follow the Landscape and Portrait switches.
        std::vector<PictureJob> pictures{{d->SmallBannerImageUrl(), GetSmallBannerImageFile(name, language)}};
        if (Landscape) pictures.push_back({d->LandscapeImageUrl(), GetLandscapeImageFile(name, language)});
        if (Portrait) pictures.push_back({d->PortraitImageUrl(), GetPortraitImageFile(name, language)});
        for (const PictureJob& job : pictures) {
          // A file already there is taken as current, which is why a newer version had its files
          // deleted above. An empty address is skipped and is no failure.
          if (job.url.empty() || Engine::Files::IsFile(job.path)) continue;
          std::shared_ptr<Engine::WebRequest> request = Engine::Http::Get(job.url);
          co_await request;
          if (!request->Error().empty()) {
            Engine::Log::Info(request->Error());
            _IsDownloadCompleted = false;
            continue;
          }
          Engine::UI::Texture2D texture(2, 2);
          // Decoded first, so a reply that is no picture is not written. A bad file on disk would
          // pass the IsFile test and block later downloads of that picture.
          if (!texture.LoadImage(request->Bytes())) {
            Engine::Log::Info("The house ad's picture does not decode: " + job.url);
            _IsDownloadCompleted = false;
          } else if (!Utility::SaveTextureToFile(texture, job.path)) {
            _IsDownloadCompleted = false;
          }
        }
        const std::string movie = GetMovieFile(name, language);
        if (d->MovieUrl().empty() || Engine::Files::IsFile(movie)) continue;
        std::shared_ptr<Engine::WebRequest> request = Engine::Http::Get(d->MovieUrl(), Engine::Http::kDefaultDownloadTimeout);
        co_await request;
        if (!request->Error().empty()) {
          Engine::Log::Info(request->Error());
          _IsDownloadCompleted = false;
          continue;
        }
        // A shorter body is no movie: dropped, and no failure.
        if (request->Bytes().size() < MinMovieBytes) continue;
        // Replaced in one step, so a half-written movie is not later taken for a finished one by
        // the IsFile test.
        if (!Engine::Files::ReplaceAtomically(movie, request->Bytes())) {
          Engine::Log::Error("The house ad's movie could not be written: " + movie);
          _IsDownloadCompleted = false;
        }
      }
    }
  }
  if (!_IsDownloadCompleted) _RetryTW.Begin(RetryDelay, true);
  EndLoadServerData();
  // Reloads only while nothing is shown, because LoadAppData clears _ShowingApp and would change
  // the ad in front of the user.
  if (_NewAdData && !_ShowingApp) LoadAppData();
  co_await Engine::NextFrame();
}

// Reads the stored catalogue, finds the Media entry and picks an app to show. A missing or
// unreadable file gives an empty catalogue, so _LocalAdData is not null afterwards.
void AdvertisementManager::LoadAppData() {
  auto data = AdvertisementData::CreateAdvertisementData();
  if (!Framework::IO::SaveUtil::TryLoadFromXmlFile(*data, AppListSaveFilePath(), "The house-ad catalogue")) {
    // The failed load may have filled part of the object, so a fresh one is taken.
    data = AdvertisementData::CreateAdvertisementData();
  }
  Validate(*data);
  _LocalAdData = data;
  _ShowingApp = nullptr;  // an app of the catalogue it replaces
  FindMedia(_LocalAdData->Medias());
  const int index = LastViewedIndex();
  const auto& apps = _LocalAdData->Apps();
  // The stored index may come from a different catalogue, so it is checked against the size, and
  // its app against the showing window. When it holds, Next moves on from that app: with 1 stored
  // among three apps it tries 2, then 0, then 1 again.
  if (index >= 0 && static_cast<std::size_t>(index) < apps.size() && !IsAppIgnored(apps[static_cast<std::size_t>(index)]->Name())) {
    _ShowingApp = apps[static_cast<std::size_t>(index)];
    Next();
    return;
  }
  // With no app to go on from, the index is cleared and Next takes the first app that is ready.
  SetLastViewedIndex(-1);
  Next();
}

// An empty list leaves the current entry as it was. Otherwise the market's own id is tried before
// the plain one, and with neither present _Media becomes null.
void AdvertisementManager::FindMedia(const std::vector<std::shared_ptr<AdvertisementData::Media>>& medias) {
  if (medias.empty()) return;
  const auto byId = [](const AdvertisementData::Media& m) { return m.AppId(); };
  _Media = ServerControl::FindFirst(medias, byId, _MarketMediaId);
  if (!_Media) _Media = ServerControl::FindFirst(medias, byId, MediaId);
}

// ---- the current app ----------------------------------------------------------------------------

void AdvertisementManager::Next() {
  if (!_LocalAdData || _LocalAdData->Apps().empty() || !_Media) return;
  const auto& apps = _LocalAdData->Apps();
  const auto at = std::find(apps.begin(), apps.end(), _ShowingApp);
  // The current app is looked up by pointer, so one from a catalogue since replaced is not found
  // and the choice starts from the top.
  if (_ShowingApp && at != apps.end()) {
    const std::size_t start = static_cast<std::size_t>(at - apps.begin());
    std::shared_ptr<App> next;
    // Goes round the ring once, leaving out the current app: from index 1 of 3 the steps give 2
    // and 0. With a single app the loop does not run. The current app is tried last, below, and
    // when it is not ready either, nothing is shown.
    for (std::size_t step = 1; step < apps.size() && !next; ++step) {
      const auto& candidate = apps[(start + step) % apps.size()];
      if (IsAppReadyToShow(*candidate)) next = candidate;
    }
    if (!next && IsAppReadyToShow(*_ShowingApp)) next = _ShowingApp;
    _ShowingApp = next;
  } else {
    _ShowingApp = nullptr;
    for (const auto& app : apps) {
      if (!IsAppReadyToShow(*app)) continue;
      _ShowingApp = app;
      break;
    }
  }
  if (!_ShowingApp) return;
  // Recorded at the moment of choice, not when a link is opened. IsAppReadyToShow then refuses
  // these apps, the current one included, so within one loaded catalogue the ads run out after one
  // round.
  if (_Media->OnePerRun() && std::find(_ShowedApps.begin(), _ShowedApps.end(), _ShowingApp) == _ShowedApps.end()) {
    _ShowedApps.push_back(_ShowingApp);
  }
  // LoadAppData goes on from this position. When nothing was chosen the old value stays.
  SetLastViewedIndex(static_cast<int>(std::find(apps.begin(), apps.end(), _ShowingApp) - apps.begin()));
}

// True outside the showing window; the start and end moments themselves are inside. A name missing
// from the catalogue is not ignored. The dates come from the first app found under the name.
bool AdvertisementManager::IsAppIgnored(const std::string& gameName) const {
  if (!_LocalAdData) return false;
  const auto app = FindApp(*_LocalAdData, gameName);
  if (!app) return false;
  // A missing end (year 0) compares as the earliest date: the window is over.
  const std::int64_t now = Now();
  return now < Ticks(app->StartDate()) || now > Ticks(app->EndDate());
}

// The checks go from memory to package queries to the disk, so an app refused early costs little.
// A Media entry with no names refuses everything.
bool AdvertisementManager::IsAppReadyToShow(const App& app) const {
  if (_Media && (_Media->AppNames().empty() || !Contains(_Media->AppNames(), app.Name()))) return false;
  if (IsAppIgnored(app.Name())) return false;
  if (_Media && _Media->OnePerRun()) {
    for (const auto& shown : _ShowedApps) {
      if (shown.get() == &app) return false;
    }
  }
  if (app.CheckInstall()) {
    // One installed package is enough to refuse the app, whichever market its identifier belongs
    // to.
    for (const std::string& id : GetIdentifiers(app.Identifiers())) {
      if (Plugins::AndroidUtil::PackageExists(id)) return false;
    }
  }
  const auto description = GetDescription(app);
  if (!description) return false;
  // The picture for the current orientation must be on disk, so a newly listed app waits until its
  // download is done. A screen as wide as it is high is neither portrait nor landscape, and the
  // app passes without this test.
  if (IsPortrait()) return Engine::Files::IsFile(GetPortraitImageFile(app.Name(), description->GetLanguage()));
  if (IsLandscape()) return Engine::Files::IsFile(GetLandscapeImageFile(app.Name(), description->GetLanguage()));
  return true;
}

std::string AdvertisementManager::GetAppName() const { return _ShowingApp ? _ShowingApp->Name() : std::string(); }

namespace {
// Conversion happens when the text is shown and needs both the Persian language and the Pinglish
// mark; empty text returns early and does not reach Convert.
std::string Shown(const AdvertisementData::AppDescription& d, const std::string& text) {
  if (text.empty()) return text;
  if (d.GetLanguage() == Framework::LocalizationLanguage::Persian && d.Pinglish()) return Framework::Text::Persian::Convert(text, -1);
  return text;
}
}  // namespace

std::string AdvertisementManager::AppTitle() const {
  const auto d = _ShowingApp ? GetDescription(*_ShowingApp) : nullptr;
  return d ? Shown(*d, d->Title()) : std::string();
}

std::string AdvertisementManager::AppDescription() const {
  const auto d = _ShowingApp ? GetDescription(*_ShowingApp) : nullptr;
  return d ? Shown(*d, d->Description()) : std::string();
}

std::shared_ptr<AdvertisementManager::Description> AdvertisementManager::GetDescription(const std::string& gameName) const {
  const auto app = _LocalAdData ? FindApp(*_LocalAdData, gameName) : nullptr;
  return app ? GetDescription(*app) : nullptr;
}

// Exact language, no fallback: DownloadMedia compares versions with it, and a Persian entry
// standing in for another language would give the wrong version. The search goes on through later
// apps of the same name, unlike FindApp.
std::shared_ptr<AdvertisementManager::Description> AdvertisementManager::FindDescription(const std::string& gameName,
                                                                                         Language language) const {
  if (!_LocalAdData) return nullptr;
  for (const auto& app : _LocalAdData->Apps()) {
    if (app->Name() != gameName) continue;
    for (const auto& d : app->Descriptions()) {
      if (d->GetLanguage() == language) return d;
    }
  }
  return nullptr;
}

std::shared_ptr<Engine::UI::Texture2D> AdvertisementManager::GetAppImage() const {
  const auto d = _ShowingApp ? GetDescription(*_ShowingApp) : nullptr;
  if (!d) return nullptr;
  const std::string& name = _ShowingApp->Name();
  const Language language = d->GetLanguage();
  const bool landscape = IsLandscape();
  auto texture = Utility::LoadTexture(landscape ? GetLandscapeImageFile(name, language)
                                                : GetPortraitImageFile(name, language));
  // The other orientation is tried when its switch is on, as that switch also decides whether
  // DownloadMedia fetches it. The small banner comes last and may itself be null.
  if (!texture && (landscape ? Portrait : Landscape)) {
    texture = Utility::LoadTexture(landscape ? GetPortraitImageFile(name, language)
                                             : GetLandscapeImageFile(name, language));
  }
  return texture ? texture : GetSmallBannerImage();
}

std::shared_ptr<Engine::UI::Texture2D> AdvertisementManager::GetSmallBannerImage() const {
  const auto d = _ShowingApp ? GetDescription(*_ShowingApp) : nullptr;
  return d ? Utility::LoadTexture(GetSmallBannerImageFile(_ShowingApp->Name(), d->GetLanguage())) : nullptr;
}

// Needs both the address in the catalogue and the file on disk, so a movie whose address was
// withdrawn is not played from an old file.
bool AdvertisementManager::HasMovie() const {
  const auto d = _ShowingApp ? GetDescription(*_ShowingApp) : nullptr;
  return d && !d->MovieUrl().empty() && Engine::Files::IsFile(GetMovieFile(_ShowingApp->Name(), d->GetLanguage()));
}

void AdvertisementManager::PlayMovie() const {
  if (!HasMovie()) return;
  const auto d = GetDescription(*_ShowingApp);
  const auto controls = IsAppViewed(_ShowingApp->Name()) ? Engine::FullScreenMovieControlMode::Minimal
                                                         : Engine::FullScreenMovieControlMode::Hidden;
  Engine::Handheld::PlayFullScreenMovie(GetMovieFile(_ShowingApp->Name(), d->GetLanguage()), Engine::Color(0, 0, 0, 1),
                                        controls, Engine::FullScreenMovieScalingMode::AspectFit);
}

// ---- links --------------------------------------------------------------------------------------

void AdvertisementManager::OpenPage() {
  if (!_ShowingApp) {
    ShowProductsPage();
    return;
  }
  auto identifier = FindIdentifier(Market());
  // With no identifier for this market the first listed one stands in, and its own market goes
  // along with it, so id and store still match. An app without identifiers opens nothing and is
  // not counted as viewed.
  if (!identifier && !_ShowingApp->Identifiers().empty()) identifier = _ShowingApp->Identifiers().front();
  if (!identifier) return;
  if (const auto d = GetDescription(*_ShowingApp)) {
    switch (d->GetLinkType()) {
      case LinkType::Developer:
        MarketUtility::OpenDeveloperPage(_Media ? _Media->DeveloperName() : "", identifier->Market());
        break;
      case LinkType::App:
        MarketUtility::OpenPage(identifier->Id(), identifier->Market());
        break;
      case LinkType::GlobalApp:
        MarketUtility::OpenPageGlobal(identifier->Id());
        break;
      case LinkType::Default:
        if (d->Webpage().empty()) {
          MarketUtility::OpenPageGlobal(identifier->Id());
        } else {
          OpenWebAddress(d->Webpage(), "web page");
        }
        break;
    }
  }
  SetAsViewed();
}

void AdvertisementManager::ShowProductsPage() const {
  // The selected language comes first, then Persian; with neither, nothing opens.
  std::string url = FindUrl(Framework::Localization::SelectedLanguage());
  if (url.empty()) url = FindUrl(Language::Persian);
  if (!url.empty()) OpenWebAddress(url, "products page");
}

bool AdvertisementManager::OpenDeveloperPage() const {
  if (!_Media || _Media->DeveloperName().empty()) return false;
  MarketUtility::OpenDeveloperPage(_Media->DeveloperName(), _Media->Market());
  return true;
}

MarketType AdvertisementManager::Market() const { return _Media ? _Media->Market() : MarketType::Global; }

std::shared_ptr<AdvertisementData::Identifier> AdvertisementManager::FindIdentifier(MarketType market) const {
  if (!_ShowingApp) return nullptr;
  return ServerControl::FindFirst(_ShowingApp->Identifiers(), [](const AdvertisementData::Identifier& i) { return i.Market(); },
                                  market);
}

std::string AdvertisementManager::FindUrl(Language language) const {
  if (!_LocalAdData) return {};
  const auto page = ServerControl::FindFirst(_LocalAdData->Pages(), [](const AdvertisementData::PageUrl& p) {
    return p.GetLanguage();
  }, language);
  return page ? page->Adress() : std::string();
}

std::shared_ptr<AdvertisementManager::App> AdvertisementManager::FindApp(const AdvertisementData& gl,
                                                                         const std::string& name) {
  return ServerControl::FindFirst(gl.Apps(), [](const App& a) { return a.Name(); }, name);
}

bool AdvertisementManager::IdentifierExist(const std::vector<std::shared_ptr<AdvertisementData::Identifier>>& identifiers,
                                           const std::string& identifier) {
  return ServerControl::FindFirst(identifiers, [](const AdvertisementData::Identifier& i) { return i.Id(); }, identifier) !=
         nullptr;
}

std::vector<std::string> AdvertisementManager::GetIdentifiers(
    const std::vector<std::shared_ptr<AdvertisementData::Identifier>>& identifiers) {
  std::vector<std::string> ids;
  for (const auto& i : identifiers) {
    if (i) ids.push_back(i->Id());
  }
  return ids;
}

// With no Media entry a name counts as present; with an entry whose list is empty, none does.
bool AdvertisementManager::IsAppExistInMedia(const std::string& gameName) const {
  return !_Media || (!_Media->AppNames().empty() && Contains(_Media->AppNames(), gameName));
}

// Strict comparisons: on a square screen this and IsLandscape are both false.
bool AdvertisementManager::IsPortrait() { return Framework::GameScreen::Width() < Framework::GameScreen::Height(); }
bool AdvertisementManager::IsLandscape() { return Framework::GameScreen::Height() < Framework::GameScreen::Width(); }

// ---- the viewed-apps list -----------------------------------------------------------------------

std::shared_ptr<ViewedApps::App> AdvertisementManager::FindViewedApp(const std::string& name) const {
  return _ViewedApps ? _ViewedApps->FindApp(name) : nullptr;
}

int AdvertisementManager::GetAppViewCount(const std::string& gameName) const {
  const auto entry = FindViewedApp(gameName);
  return entry ? entry->Count() : 0;
}

void AdvertisementManager::SetAsViewed() {
  if (!_ShowingApp || !_ViewedApps) return;
  // The first opening of an app adds an entry with count 1, a later one adds 1 to it. The save
  // below also raises the flag that lets Update send a report.
  if (const auto entry = FindViewedApp(_ShowingApp->Name())) {
    entry->SetCount(entry->Count() + 1);
  } else {
    auto added = ViewedApps::App::CreateApp();
    added->SetName(_ShowingApp->Name());
    added->SetCount(1);
    auto apps = _ViewedApps->Apps();
    apps.push_back(std::move(added));
    _ViewedApps->SetApps(std::move(apps));
  }
  SaveViewedApps(true);
}

void AdvertisementManager::LoadViewedApps() {
  if (!Engine::Prefs::HasKey(ViewedAppsID)) {
    ResetViewedApps();
    return;
  }
  try {
    // Read into a separate list that takes the member's place once loading has succeeded. Stored
    // text that throws is replaced by an empty list, so the counts it held are given up.
    auto list = ViewedApps::CreateViewedApps();
    Framework::IO::SaveUtil::LoadFromXmlContent(*list, Engine::Prefs::GetString(ViewedAppsID));
    _ViewedApps = std::move(list);
  } catch (const std::exception& e) {
    ResetViewedApps();
    Engine::Log::Info(e.what());
  }
}

void AdvertisementManager::ResetViewedApps() {
  _ViewedApps = ViewedApps::CreateViewedApps();
  StoreViewedApps();
}

void AdvertisementManager::SaveViewedApps(bool modified) {
  // The flag is set before the store, whose Prefs::Save call then comes after both changes.
  if (modified) SetIsViewModified(true);
  StoreViewedApps();
}

void AdvertisementManager::StoreViewedApps() {
  if (!_ViewedApps) return;
  Engine::Prefs::SetString(ViewedAppsID, Framework::IO::SaveUtil::SaveToXmlContent(*_ViewedApps));
  Engine::Prefs::Save();
}

// -1 means there is no app to go on from; LoadAppData tests for it before using the index.
int AdvertisementManager::LastViewedIndex() { return Engine::Prefs::GetInt(LASTVIEWEDKEY, -1); }
void AdvertisementManager::SetLastViewedIndex(int index) { Engine::Prefs::SetInt(LASTVIEWEDKEY, index); }
bool AdvertisementManager::IsViewModified() {
  return Engine::Prefs::HasKey(VIEWMODIFIED) && Engine::Prefs::GetInt(VIEWMODIFIED) > 0;
}
void AdvertisementManager::SetIsViewModified(bool modified) { Engine::Prefs::SetInt(VIEWMODIFIED, modified ? 1 : 0); }

// ---- the view report ----------------------------------------------------------------------------

std::string AdvertisementManager::GetViewedAppString() const {
  if (!_ViewedApps) return {};
  // Name and count alternate: two views of Jadval and one of Kalameh.v2 give "Jadval", "2",
  // "Kalameh.v2", "1" before Serialize joins them. Entries with count 0 are included.
  std::vector<std::string> pairs;
  for (const auto& entry : _ViewedApps->Apps()) {
    if (!entry) continue;
    // Names are not escaped: a '|' would shift every pair after it.
    if (entry->Name().find('|') != std::string::npos) {
      Engine::Log::Warning("A viewed house ad whose name holds '|' is left out of the report: " + entry->Name());
      continue;
    }
    pairs.push_back(entry->Name());
    pairs.push_back(std::to_string(entry->Count()));
  }
  return Framework::ArrayUtil::Serialize(pairs);
}

// Sends without waiting for the timer or asking whether the views changed; while a post is under
// way no second one starts.
void AdvertisementManager::PostViewedApps() {
  if (MediaId.empty()) Engine::Log::Error("MediaId is invalid");
  if (!_IsPostingViewedApps) PostViewed(_ViewedApps);
}

void AdvertisementManager::PostViewed(const std::shared_ptr<ViewedApps>&) {
  if (PostViewUrl.empty()) Engine::Log::Error("PostViewUrl is invalid");
  if (HashSecurity.empty()) Engine::Log::Error("HashSecurity is invalid");
  _Posting = StartRoutine(PostReport());
}

Engine::Routine AdvertisementManager::PostReport() {
  BeginPostViewed();
  const std::string result = GetViewedAppString();
  // The hash covers the report text, the market id and HashSecurity, joined in that order, and is
  // sent in lower case. The form carries the first two beside it, so the same result string has to
  // be used in both places.
  std::string hash = Framework::Utility::GenerateMD5(result + _MarketMediaId + HashSecurity);
  std::transform(hash.begin(), hash.end(), hash.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  Engine::WebForm form;
  form.AddField("id", Engine::Device::UniqueIdentifier());
  form.AddField("media", _MarketMediaId);
  form.AddField("result", result);
  form.AddField("hash", hash);
  std::shared_ptr<Engine::WebRequest> request = Engine::Http::PostForm(PostViewUrl, std::move(form));
  co_await request;
  bool accepted = false;
  if (!request->Error().empty()) {
    Engine::Log::Info("post view error: " + request->Error());
  } else {
    const std::string text = request->Bytes().empty() ? std::string() : Framework::Utility::GetText(*request);
    // An empty reply counts as accepted, just as "success" does; other text is logged and the
    // counts stay.
    accepted = text.empty() || text == "success";
    if (!accepted) Engine::Log::Info("post view result: " + text);
  }
  // Counts go to zero only after acceptance. On a failure the counts and the modified flag stay,
  // so a later report from Update carries the same views together with those added since.
  if (accepted && _ViewedApps) {
    SetIsViewModified(false);
    for (const auto& entry : _ViewedApps->Apps()) {
      if (entry) entry->SetCount(0);
    }
    StoreViewedApps();
  }
  EndPostViewed();
}

}  // namespace Tarvo::Advertisement
