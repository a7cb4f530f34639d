// AdvertisementManager: the house ads, a component that promotes the maker's
// other apps. A second after start (only when IsMain) it downloads the catalogue
// ("adv.xml" of the game-data server at Url), normalises and sorts it (highest
// Priority first), caches it in the ad folder and fetches the pictures and
// movies of the apps this app may show in the selected language, one request at
// a time. At each launch the current app moves on to the next one that is ready
// to show. Openings are counted in the viewed-apps list (preferences) and posted
// to PostViewUrl every 300 s of game time (first at 65 s) with a salted MD5.
//
//   idle --1 s after start, IsMain--> catalogue download --> media pass --> idle
//   catalogue download failed or unusable --> retry after 200 s of real time
//   once a catalogue came in a run, no further catalogue download in that run
//
// Validate runs on every catalogue read from the cache or the server before any
// other use: missing lists and texts become empty, an app without a start date is
// shown from now (UTC) for 3 years, empty slots are dropped, and an app whose
// name would not be one file name in the ad folder is dropped with a warning.
// Downloaded links open only as http or https addresses or as store links built
// by MarketUtility; anything else is refused and logged. HashSecurity is never
// logged; when the scene leaves it empty it is read from the game secrets
// ("ADV_HASH_SECURITY"). Lookups answer null or empty; the caller owns the
// textures it is handed. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/houseads/AdvertisementData.h"
#include "services/houseads/ViewedApps.h"

namespace Engine::UI {
class Texture2D;
}

namespace Tarvo::Advertisement {

class AdvertisementManager : public Engine::Component {
 public:
  using Language = Framework::LocalizationLanguage;
  using App = AdvertisementData::App;
  using Description = AdvertisementData::AppDescription;

  static constexpr const char* ViewedAppsID = "ZQADVViewedGAMES";
  static constexpr const char* LASTVIEWEDKEY = "ADLASTVIEWEDKEY";
  static constexpr const char* VIEWMODIFIED = "ADVIEWMODIFIED";
  static constexpr const char* HashSecurityKey = "ADV_HASH_SECURITY";
  static constexpr const char* FileName = "adv.xml";
  static constexpr const char* ServerPath = "/gamedata/adv.xml";
  static constexpr float RetryDelay = 200.0f;       // real seconds
  static constexpr float FirstReportDelay = 65.0f;  // game seconds
  static constexpr float ReportInterval = 300.0f;   // game seconds
  static constexpr std::size_t MinMovieBytes = 1024;

  class AppComparer {
   public:
    // Highest Priority first.
    static int Compare(const std::shared_ptr<App>& x, const std::shared_ptr<App>& y);
  };

  // Scene data.
  std::string MediaId;
  std::string Url;
  bool Landscape = true;
  bool Portrait = true;
  bool IsMain = true;
  std::string PostViewUrl;
  std::string HashSecurity;

  void StartDownload();
  void StopDownload() { _StopDownload = true; }
  virtual void LoadServerData();
  // Null for empty text or text that does not read (logged).
  static std::shared_ptr<AdvertisementData> Load(std::string_view content);
  void LoadResources(std::shared_ptr<AdvertisementData> newData);
  void LoadAppData();
  void FindMedia(const std::vector<std::shared_ptr<AdvertisementData::Media>>& medias);
  void Next();
  bool IsAppIgnored(const std::string& gameName) const;
  bool IsAppReadyToShow(const App& app) const;

  bool IsAvailable() const { return _ShowingApp != nullptr; }
  std::string GetAppName() const;
  std::string AppTitle() const;
  std::string AppDescription() const;
  std::shared_ptr<Description> GetDescription(const std::string& gameName) const;
  std::shared_ptr<Description> FindDescription(const std::string& gameName, Language language) const;
  std::shared_ptr<Engine::UI::Texture2D> GetAppImage() const;
  std::shared_ptr<Engine::UI::Texture2D> GetSmallBannerImage() const;
  bool HasMovie() const;
  void PlayMovie() const;
  void OpenPage();
  void ShowProductsPage() const;
  bool OpenDeveloperPage() const;
  MarketType Market() const;
  std::shared_ptr<AdvertisementData::Identifier> FindIdentifier(MarketType market) const;
  std::string FindUrl(Language language) const;  // empty when none
  static std::shared_ptr<App> FindApp(const AdvertisementData& gl, const std::string& name);
  static bool IdentifierExist(const std::vector<std::shared_ptr<AdvertisementData::Identifier>>& identifiers,
                              const std::string& identifier);
  static std::vector<std::string> GetIdentifiers(
      const std::vector<std::shared_ptr<AdvertisementData::Identifier>>& identifiers);
  bool IsAppExistInMedia(const std::string& gameName) const;

  std::shared_ptr<ViewedApps::App> FindViewedApp(const std::string& name) const;
  bool IsAppViewed(const std::string& gameName) const { return FindViewedApp(gameName) != nullptr; }
  int GetAppViewCount(const std::string& gameName) const;
  void SetAsViewed();
  void LoadViewedApps();
  void ResetViewedApps();
  void SaveViewedApps(bool modified);
  static int LastViewedIndex();
  static void SetLastViewedIndex(int index);
  static bool IsViewModified();
  static void SetIsViewModified(bool modified);
  void PostViewedApps();
  virtual void PostViewed(const std::shared_ptr<ViewedApps>& viewedApps);
  // Each entry's name and count joined with "|"; a name holding "|" is left out.
  std::string GetViewedAppString() const;

  static void Validate(AdvertisementData& data);
  static void Validate(App& app);
  static void Validate(Description& description);
  static void Validate(AdvertisementData::Media& media);
  static void Validate(AdvertisementData::PageUrl& page);
  // The first description in the selected language, else the first Persian one; null without either.
  static std::shared_ptr<Description> GetDescription(const App& app);

  static bool IsPortrait();
  static bool IsLandscape();
  static std::string AppListSaveFilePath();
  // Ad-folder paths of an app's media: its name without folder part and
  // extension, the kind marker, the language's name and the file type.
  static std::string GetPortraitImageFile(std::string_view fileName, Language language);
  static std::string GetLandscapeImageFile(std::string_view fileName, Language language);
  static std::string GetSmallBannerImageFile(std::string_view fileName, Language language);
  static std::string GetMovieFile(std::string_view fileName, Language language);

  // State, for scenes and tests.
  const std::shared_ptr<AdvertisementData>& LocalAdData() const { return _LocalAdData; }
  const std::shared_ptr<AdvertisementData>& NewAdData() const { return _NewAdData; }
  const std::shared_ptr<AdvertisementData::Media>& Media() const { return _Media; }
  const std::shared_ptr<App>& ShowingApp() const { return _ShowingApp; }
  const std::shared_ptr<ViewedApps>& Viewed() const { return _ViewedApps; }
  const std::string& MarketMediaId() const { return _MarketMediaId; }
  // False as soon as the routine behind the flag has ended, even with its object switched off half-way.
  bool IsServerLoading() const { return _IsServerLoading && !_Loading.IsDone(); }
  bool IsPostingViewedApps() const { return _IsPostingViewedApps && !_Posting.IsDone(); }
  bool IsDownloadCompleted() const { return _IsDownloadCompleted; }
  const Framework::TimeWatch& RetryTimer() const { return _RetryTW; }
  const Framework::TimeWatch& ReportTimer() const { return _RetryPostViewTW; }

 protected:
  void Awake() override;
  void Start() override;

  void BeginLoadServerData() { _IsServerLoading = true; }
  void EndLoadServerData() { _IsServerLoading = false; }
  void BeginPostViewed() { _IsPostingViewedApps = true; }
  void EndPostViewed() { _IsPostingViewedApps = false; }

 private:
  void Update() override;
  Engine::Routine DownloadCatalogue();
  Engine::Routine DownloadMedia();
  Engine::Routine PostReport();
  void DeleteMedia(const std::string& name, Language language) const;
  void StoreViewedApps();

  bool _IsPostingViewedApps = false;
  bool _IsServerLoading = false;
  Engine::RoutineHandle _Loading;  // the catalogue or media download behind _IsServerLoading
  Engine::RoutineHandle _Posting;  // the view report behind _IsPostingViewedApps
  bool _StopDownload = false;
  bool _IsDownloadCompleted = false;
  Framework::TimeWatch _RetryTW;
  Framework::TimeWatch _RetryPostViewTW;
  std::shared_ptr<AdvertisementData> _NewAdData;
  std::shared_ptr<AdvertisementData> _LocalAdData;
  std::shared_ptr<ViewedApps> _ViewedApps;
  std::vector<std::shared_ptr<App>> _ShowedApps;
  std::shared_ptr<AdvertisementData::Media> _Media;
  std::string _MarketMediaId;
  std::shared_ptr<App> _ShowingApp;
};

}  // namespace Tarvo::Advertisement
