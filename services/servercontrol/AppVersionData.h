// AppVersionData: the version catalogue of the maker's apps, as the game-data
// server serves it ("appversion.xml") and as the preference entry "APPVSKS"
// caches it. Records and their XML children (each named as its field, in order):
//
//   AppVersionData       Apps (record list)
//   App                  Id, MinVersion, Versions (list), Market, Major, Minor,
//                        MinMajor, MinMinor, Descriptions (list)
//   AppVersion           VersionCode, Version, Descriptions (list)
//   VersionDescription   Language, Description
//
// Numbers and the two enumerations stand in the value attribute, texts as element
// text. Reading matches children by name in any order, ignores unknown names and
// leaves a missing field as it was; an unreadable number reads 0. List slots may
// be empty (nullptr). The binary form writes the same fields in the same order;
// data that ends early ends the record there. Setters mark the record dirty only
// on a change, except SetMarket and SetLanguage (always); IsDirty also asks the
// nested records, ClearDirtyAll clears them; loading clears the own flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/MarketUtility.h"
#include "services/servercontrol/ServerRecord.h"

namespace Tarvo::ServerControl {

class AppVersionData final : public ServerRecord {
 public:
  using Language = Tarvo::Framework::LocalizationLanguage;
  using MarketType = Tarvo::Advertisement::MarketType;

  class VersionDescription final : public LanguageDescription {
   public:
    static std::shared_ptr<VersionDescription> CreateVersionDescription() {
      return std::make_shared<VersionDescription>();
    }
  };
  using Descriptions = std::vector<std::shared_ptr<VersionDescription>>;

  class AppVersion final : public ServerRecord {
   public:
    static std::shared_ptr<AppVersion> CreateAppVersion() { return std::make_shared<AppVersion>(); }
    std::int32_t VersionCode() const { return _VersionCode; }
    void SetVersionCode(std::int32_t value) { SetField(_VersionCode, value); }
    const std::string& Version() const { return _Version; }
    void SetVersion(std::string value) { SetField(_Version, std::move(value)); }
    const AppVersionData::Descriptions& Descriptions() const { return _Descriptions; }
    void SetDescriptions(AppVersionData::Descriptions value) { SetField(_Descriptions, std::move(value)); }

    bool IsDirty() const override { return _IsDirty || AnyDirty(_Descriptions); }
    void ClearDirtyAll() override;
    SERVER_RECORD_STREAMS

   private:
    std::int32_t _VersionCode = 0;
    std::string _Version;
    AppVersionData::Descriptions _Descriptions;
  };

  class App final : public ServerRecord {
   public:
    static std::shared_ptr<App> CreateApp() { return std::make_shared<App>(); }
    const std::string& Id() const { return _Id; }
    void SetId(std::string value) { SetField(_Id, std::move(value)); }
    std::int32_t MinVersion() const { return _MinVersion; }
    void SetMinVersion(std::int32_t value) { SetField(_MinVersion, value); }
    const std::vector<std::shared_ptr<AppVersion>>& Versions() const { return _Versions; }
    void SetVersions(std::vector<std::shared_ptr<AppVersion>> value) { SetField(_Versions, std::move(value)); }
    MarketType Market() const { return _Market; }
    void SetMarket(MarketType value) { SetAlways(_Market, value); }
    std::int32_t Major() const { return _Major; }
    void SetMajor(std::int32_t value) { SetField(_Major, value); }
    std::int32_t Minor() const { return _Minor; }
    void SetMinor(std::int32_t value) { SetField(_Minor, value); }
    std::int32_t MinMajor() const { return _MinMajor; }
    void SetMinMajor(std::int32_t value) { SetField(_MinMajor, value); }
    std::int32_t MinMinor() const { return _MinMinor; }
    void SetMinMinor(std::int32_t value) { SetField(_MinMinor, value); }
    const AppVersionData::Descriptions& Descriptions() const { return _Descriptions; }
    void SetDescriptions(AppVersionData::Descriptions value) { SetField(_Descriptions, std::move(value)); }

    bool IsDirty() const override { return _IsDirty || AnyDirty(_Versions) || AnyDirty(_Descriptions); }
    void ClearDirtyAll() override;
    SERVER_RECORD_STREAMS

   private:
    std::string _Id;
    std::int32_t _MinVersion = 0;
    std::vector<std::shared_ptr<AppVersion>> _Versions;
    MarketType _Market = MarketType::Global;
    std::int32_t _Major = 0;
    std::int32_t _Minor = 0;
    std::int32_t _MinMajor = 0;
    std::int32_t _MinMinor = 0;
    AppVersionData::Descriptions _Descriptions;
  };

  static std::shared_ptr<AppVersionData> CreateAppVersionData() { return std::make_shared<AppVersionData>(); }

  const std::vector<std::shared_ptr<App>>& Apps() const { return _Apps; }
  void SetApps(std::vector<std::shared_ptr<App>> value) { SetField(_Apps, std::move(value)); }

  bool IsDirty() const override { return _IsDirty || AnyDirty(_Apps); }
  void ClearDirtyAll() override;
  SERVER_RECORD_STREAMS

 private:
  std::vector<std::shared_ptr<App>> _Apps;
};

}  // namespace Tarvo::ServerControl
