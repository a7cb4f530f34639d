// AdvertisementData: the house-ad catalogue ("adv.xml" on the game-data server
// and in the ad folder): the maker's apps that this app promotes, with their
// priority, showing window, store identifiers and per-language texts and media;
// the publishing apps and which apps each may show; the products page per
// language. Records follow the saved-record pattern: setters mark dirty on a
// change (enumerations and dates on every assignment), IsDirty asks nested
// records, loading leaves everything clean. A date that was absent has year 0;
// a "StartDate" without its "LG" reads as year 1. Empty slots of a list stay
// empty until AdvertisementManager::Validate drops them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/LinkType.h"
#include "ads/MarketUtility.h"
#include "io/DateTime.h"
#include "services/servercontrol/ServerRecord.h"

namespace Tarvo::Advertisement {

// Root of the catalogue tree. Records are held by shared pointer and the getters hand out the live
// lists, so a caller can edit a nested record without the root being told; IsDirty finds such
// edits by asking down the tree. A list getter returns a reference to the member itself, so copy
// the list before changing it and passing it to the setter, as LoadResources does with the apps.
class AdvertisementData final : public ServerControl::ServerRecord {
 public:
  using Language = Framework::LocalizationLanguage;
  using DateTime = Framework::IO::DateTime;

  // Texts and media addresses of one app in one language. A list may hold two with the same
  // language; GetDescription then takes the first.
  class AppDescription final : public ServerControl::ServerRecord {
   public:
    static std::shared_ptr<AppDescription> CreateAppDescription() { return std::make_shared<AppDescription>(); }
    // A version higher than the one in the local catalogue makes DownloadMedia delete this app's
    // stored files for the language. Going from 1 to 2 forces a fresh download; an equal or lower
    // number leaves the files in place, even when an address has changed.
    int Version() const { return _Version; }
    void SetVersion(int v) { SetField(_Version, v); }
    Language GetLanguage() const { return _Language; }
    void SetLanguage(Language v) { SetAlways(_Language, v); }
    const std::string& Title() const { return _Title; }
    void SetTitle(std::string v) { SetField(_Title, std::move(v)); }
    const std::string& Description() const { return _Description; }
    void SetDescription(std::string v) { SetField(_Description, std::move(v)); }
    // Decides what OpenPage does. Default opens Webpage when it is set, else the app's global
    // page; the other values ignore Webpage.
    Advertisement::LinkType GetLinkType() const { return _LinkType; }
    void SetLinkType(Advertisement::LinkType v) { SetAlways(_LinkType, v); }
    const std::string& Webpage() const { return _Webpage; }
    void SetWebpage(std::string v) { SetField(_Webpage, std::move(v)); }
    // Acts on Persian descriptions alone: title and text then pass through Persian::Convert when
    // shown, while the stored strings stay as loaded.
    bool Pinglish() const { return _Pinglish; }
    void SetPinglish(bool v) { SetField(_Pinglish, v); }
    const std::string& LandscapeImageUrl() const { return _LandscapeImageUrl; }
    void SetLandscapeImageUrl(std::string v) { SetField(_LandscapeImageUrl, std::move(v)); }
    const std::string& PortraitImageUrl() const { return _PortraitImageUrl; }
    void SetPortraitImageUrl(std::string v) { SetField(_PortraitImageUrl, std::move(v)); }
    const std::string& SmallBannerImageUrl() const { return _SmallBannerImageUrl; }
    void SetSmallBannerImageUrl(std::string v) { SetField(_SmallBannerImageUrl, std::move(v)); }
    const std::string& MovieUrl() const { return _MovieUrl; }
    void SetMovieUrl(std::string v) { SetField(_MovieUrl, std::move(v)); }
    // Stands for the declarations of Fields, Save and Load, whose bodies are in
    // AdvertisementData.cpp.
    SERVER_RECORD_STREAMS

   private:
    int _Version = 0;
    Language _Language = Language::English;
    std::string _Title;
    std::string _Description;
    Advertisement::LinkType _LinkType = Advertisement::LinkType::Default;
    std::string _Webpage;
    bool _Pinglish = false;
    std::string _LandscapeImageUrl;
    std::string _PortraitImageUrl;
    std::string _SmallBannerImageUrl;
    std::string _MovieUrl;
  };

  // One store's id for an app. The ids serve two uses: OpenPage picks the one for the current
  // market, and the install check tries them as package names.
  class Identifier final : public ServerControl::ServerRecord {
   public:
    static std::shared_ptr<Identifier> CreateIdentifier() { return std::make_shared<Identifier>(); }
    const std::string& Id() const { return _Id; }
    void SetId(std::string v) { SetField(_Id, std::move(v)); }
    MarketType Market() const { return _Market; }
    void SetMarket(MarketType v) { SetAlways(_Market, v); }
    SERVER_RECORD_STREAMS

   private:
    std::string _Id;
    MarketType _Market = MarketType::Global;
  };

  class App final : public ServerControl::ServerRecord {
   public:
    static std::shared_ptr<App> CreateApp() { return std::make_shared<App>(); }
    // LoadResources sorts by this, highest first, so 5 comes before 1.
    int Priority() const { return _Priority; }
    void SetPriority(int v) { SetField(_Priority, v); }
    // The key of an app: the names in Media, the viewed-apps list and FindApp go by it. Media file
    // names take just its stem, so "Kalameh.v2" and "Kalameh.v3" are two apps sharing one set of
    // files.
    const std::string& Name() const { return _Name; }
    void SetName(std::string v) { SetField(_Name, std::move(v)); }
    const std::vector<std::shared_ptr<AppDescription>>& Descriptions() const { return _Descriptions; }
    void SetDescriptions(std::vector<std::shared_ptr<AppDescription>> v) { SetField(_Descriptions, std::move(v)); }
    const std::vector<std::shared_ptr<Identifier>>& Identifiers() const { return _Identifiers; }
    void SetIdentifiers(std::vector<std::shared_ptr<Identifier>> v) { SetField(_Identifiers, std::move(v)); }
    // When set, the app is not offered on a device where a package with one of its identifiers
    // exists.
    bool CheckInstall() const { return _CheckInstall; }
    void SetCheckInstall(bool v) { SetField(_CheckInstall, v); }
    int MaxViewCount() const { return _MaxViewCount; }
    void SetMaxViewCount(int v) { SetField(_MaxViewCount, v); }
    const DateTime& StartDate() const { return _StartDate; }
    void SetStartDate(const DateTime& v) { SetAlways(_StartDate, v); }
    const DateTime& EndDate() const { return _EndDate; }
    void SetEndDate(const DateTime& v) { SetAlways(_EndDate, v); }

    // A setter on a nested record marks that record alone, so the answer has to be gathered from
    // both lists and both dates. A new nested member must be added here and in ClearDirtyAll
    // alike, else its edits are missed or it stays dirty after a load.
    bool IsDirty() const override {
      return _IsDirty || AnyDirty(_Descriptions) || AnyDirty(_Identifiers) || _StartDate.IsDirty() || _EndDate.IsDirty();
    }
    void ClearDirtyAll() override {
      _IsDirty = false;
      ClearAll(_Descriptions);
      ClearAll(_Identifiers);
      _StartDate.ClearDirty();
      _EndDate.ClearDirty();
    }
    SERVER_RECORD_STREAMS

   private:
    int _Priority = 0;
    std::string _Name;
    std::vector<std::shared_ptr<AppDescription>> _Descriptions;
    std::vector<std::shared_ptr<Identifier>> _Identifiers;
    bool _CheckInstall = false;
    int _MaxViewCount = 0;
    DateTime _StartDate;  // year 0: absent
    // Year 0 beside a given start means the window is over, since the end then compares as the
    // earliest date. Without a start, Validate overwrites the end as well.
    DateTime _EndDate;
  };

  // One publishing app: which apps it may show and whether it reports views. FindMedia picks the
  // entry by AppId, first with the market's id and then with the plain one.
  class Media final : public ServerControl::ServerRecord {
   public:
    static std::shared_ptr<Media> CreateMedia() { return std::make_shared<Media>(); }
    const std::string& AppId() const { return _AppId; }
    void SetAppId(std::string v) { SetField(_AppId, std::move(v)); }
    MarketType Market() const { return _Market; }
    void SetMarket(MarketType v) { SetAlways(_Market, v); }
    // An empty list permits nothing: IsAppReadyToShow then refuses whatever app it is asked about.
    const std::vector<std::string>& AppNames() const { return _AppNames; }
    void SetAppNames(std::vector<std::string> v) { SetField(_AppNames, std::move(v)); }
    const std::string& DeveloperName() const { return _DeveloperName; }
    void SetDeveloperName(std::string v) { SetField(_DeveloperName, std::move(v)); }
    bool PostViewReport() const { return _PostViewReport; }
    void SetPostViewReport(bool v) { SetField(_PostViewReport, v); }
    // Limits an app to one showing per run. Next keeps the apps already shown in memory, so a
    // restart begins anew.
    bool OnePerRun() const { return _OnePerRun; }
    void SetOnePerRun(bool v) { SetField(_OnePerRun, v); }
    SERVER_RECORD_STREAMS

   private:
    std::string _AppId;
    MarketType _Market = MarketType::Global;
    std::vector<std::string> _AppNames;
    std::string _DeveloperName;
    // True by default, unlike the other flags: a file that does not mention it still gets its
    // views posted.
    bool _PostViewReport = true;
    bool _OnePerRun = false;
  };

  // FindUrl looks a page up by language; Name plays no part in that search.
  class PageUrl final : public ServerControl::ServerRecord {
   public:
    static std::shared_ptr<PageUrl> CreatePageUrl() { return std::make_shared<PageUrl>(); }
    const std::string& Name() const { return _Name; }
    void SetName(std::string v) { SetField(_Name, std::move(v)); }
    Language GetLanguage() const { return _Language; }
    void SetLanguage(Language v) { SetAlways(_Language, v); }
    const std::string& Adress() const { return _Adress; }
    void SetAdress(std::string v) { SetField(_Adress, std::move(v)); }
    SERVER_RECORD_STREAMS

   private:
    std::string _Name;
    Language _Language = Language::English;
    std::string _Adress;
  };

  static std::shared_ptr<AdvertisementData> CreateAdvertisementData() { return std::make_shared<AdvertisementData>(); }

  const std::vector<std::shared_ptr<App>>& Apps() const { return _Apps; }
  void SetApps(std::vector<std::shared_ptr<App>> v) { SetField(_Apps, std::move(v)); }
  const std::vector<std::shared_ptr<Media>>& Medias() const { return _Medias; }
  void SetMedias(std::vector<std::shared_ptr<Media>> v) { SetField(_Medias, std::move(v)); }
  const std::vector<std::shared_ptr<PageUrl>>& Pages() const { return _Pages; }
  void SetPages(std::vector<std::shared_ptr<PageUrl>> v) { SetField(_Pages, std::move(v)); }

  bool IsDirty() const override { return _IsDirty || AnyDirty(_Apps) || AnyDirty(_Medias) || AnyDirty(_Pages); }
  void ClearDirtyAll() override {
    _IsDirty = false;
    ClearAll(_Apps);
    ClearAll(_Medias);
    ClearAll(_Pages);
  }
  SERVER_RECORD_STREAMS

 private:
  // Order matters: the manager stores the last shown app as an index into this list and walks the
  // list as a ring.
  std::vector<std::shared_ptr<App>> _Apps;
  std::vector<std::shared_ptr<Media>> _Medias;
  std::vector<std::shared_ptr<PageUrl>> _Pages;
};

}  // namespace Tarvo::Advertisement
