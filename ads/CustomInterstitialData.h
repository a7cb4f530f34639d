// CustomInterstitialData: the catalogue of own video ads as the game-data server
// publishes it and as "custominterstitial.xml" keeps it, merged with this
// device's viewing history, plus the ids of completed views not yet reported.
// Setters mark a record dirty only on a change, except those of Language,
// LinkType and LastViewTime, which always mark it; IsDirty also asks the videos
// (and a video its LastViewTime); loading clears the flags. Empty slots of the
// video list exist only until Validate, which fills them. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/LinkType.h"
#include "ads/MarketUtility.h"
#include "core/localization/Language.h"
#include "io/DateTime.h"
#include "io/IStreamable.h"

namespace Tarvo::Advertisement {

// Videos are held by shared pointer: the list, the manager's path cache and a running show can
// refer to the same record, so an edit made through one of them is seen by the others.
class CustomInterstitialData final : public Framework::IO::ISavable {
 public:
  // One ad: the server's settings together with this device's SuccessCount and LastViewTime. A
  // blank record has Enable false and ShowCount 0, so SelectVideoToShow passes over it.
  class InterstitialVideo final : public Framework::IO::ISavable {
   public:
    using Language = Framework::LocalizationLanguage;
    // Handed to the field list as the maker of list entries on load; Validate also uses it to fill
    // empty slots.
    static std::shared_ptr<InterstitialVideo> CreateInterstitialVideo() { return std::make_shared<InterstitialVideo>(); }

    const std::string& Name() const { return _Name; }
    void SetName(std::string v) { Set(_Name, std::move(v)); }
    int Id() const { return _Id; }
    void SetId(int v) { Set(_Id, v); }
    // Id of another video this one depends on. Zero or less means no relation; a positive id that
    // is not in the catalogue keeps this video from being selected.
    int RelateTo() const { return _RelateTo; }
    void SetRelateTo(int v) { Set(_RelateTo, v); }
    bool Enable() const { return _Enable; }
    void SetEnable(bool v) { Set(_Enable, v); }
    // Must equal the game's selected language exactly; selection has no fallback to another one.
    Language GetLanguage() const { return _Language; }
    void SetLanguage(Language v) { _Language = v, _IsDirty = true; }
    const std::string& AppId() const { return _AppId; }
    void SetAppId(std::string v) { Set(_AppId, std::move(v)); }
    // MergeInterstitials keeps a video when this list holds the game's media id or its market
    // media id, so an empty list drops the video.
    const std::vector<std::string>& AppIds() const { return _AppIds; }
    void SetAppIds(std::vector<std::string> v) { Set(_AppIds, std::move(v)); }
    // Upper limit for SuccessCount: with 3, the video can still be selected after two watched
    // shows and no longer after the third.
    int ShowCount() const { return _ShowCount; }
    void SetShowCount(int v) { Set(_ShowCount, v); }
    const std::string& VideoFileName() const { return _VideoFileName; }
    void SetVideoFileName(std::string v) { Set(_VideoFileName, std::move(v)); }
    const std::string& VideoUrl() const { return _VideoUrl; }
    void SetVideoUrl(std::string v) { Set(_VideoUrl, std::move(v)); }
    // Length in seconds, against which the manager measures whether the movie was watched.
    float Duration() const { return _Duration; }
    void SetDuration(float v) { Set(_Duration, v); }
    // Counted on this device; a merge carries the local value over the one in the server's list.
    int SuccessCount() const { return _SuccessCount; }
    void SetSuccessCount(int v) { Set(_SuccessCount, v); }
    const std::string& Link() const { return _Link; }
    void SetLink(std::string v) { Set(_Link, std::move(v)); }
    Advertisement::LinkType GetLinkType() const { return _LinkType; }
    void SetLinkType(Advertisement::LinkType v) { _LinkType = v, _IsDirty = true; }
    const std::string& ImageFileName() const { return _ImageFileName; }
    void SetImageFileName(std::string v) { Set(_ImageFileName, std::move(v)); }
    const std::string& ImageUrl() const { return _ImageUrl; }
    void SetImageUrl(std::string v) { Set(_ImageUrl, std::move(v)); }
    const Framework::IO::DateTime& LastViewTime() const { return _LastViewTime; }
    void SetLastViewTime(const Framework::IO::DateTime& v) { _LastViewTime = v, _IsDirty = true; }
    // Days that must pass after LastViewTime, compared with fractions: with 2, a view 36 hours ago
    // (1.5 days) still blocks the video.
    int DayInterval() const { return _DayInterval; }
    void SetDayInterval(int v) { Set(_DayInterval, v); }
    // Package names given to AndroidUtil::PackageExists; when it answers true the video is
    // skipped. An empty list skips the check.
    const std::vector<std::string>& Identifiers() const { return _Identifiers; }
    void SetIdentifiers(std::vector<std::string> v) { Set(_Identifiers, std::move(v)); }
    // Applies to the movie's path and not to the picture's. When it is not empty, a played movie
    // is also added to the device's gallery.
    const std::string& Directory() const { return _Directory; }
    void SetDirectory(std::string v) { Set(_Directory, std::move(v)); }
    const std::vector<MarketType>& Markets() const { return _Markets; }
    void SetMarkets(std::vector<MarketType> v) { Set(_Markets, std::move(v)); }

    bool IsDirty() const override { return _IsDirty || _LastViewTime.IsDirty(); }
    void SetDirty() override { _IsDirty = true; }
    // Leaves the flag inside LastViewTime alone, so IsDirty can still be true afterwards;
    // ClearDirtyAll clears both.
    void ClearDirty() override { _IsDirty = false; }
    void ClearDirtyAll() override {
      _IsDirty = false;
      _LastViewTime.ClearDirty();
    }
    void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& stream) const override;
    void Save(Framework::IO::BinarySaveStream& stream) const override;
    void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& stream) override;
    void Load(Framework::IO::BinaryLoadStream& stream) override;

   private:
    // The field list that Save and Load walk.
    static const auto& Fields();
    // Leaves the flag untouched when the value is equal, so setting the same value again does not
    // cause the file to be rewritten.
    template <class F, class V>
    void Set(F& field, V&& value) {
      if (field == value) return;
      field = std::forward<V>(value);
      _IsDirty = true;
    }

    bool _IsDirty = false;
    std::string _Name;
    int _Id = 0;
    int _RelateTo = 0;
    bool _Enable = false;
    Language _Language = Language::English;
    std::string _AppId;
    std::vector<std::string> _AppIds;
    int _ShowCount = 0;
    std::string _VideoFileName;
    std::string _VideoUrl;
    float _Duration = 0;
    int _SuccessCount = 0;
    std::string _Link;
    Advertisement::LinkType _LinkType = Advertisement::LinkType::Default;
    std::string _ImageFileName;
    std::string _ImageUrl;
    Framework::IO::DateTime _LastViewTime{Framework::IO::SystemDateTime::MinValue()};  // never viewed
    int _DayInterval = 0;
    std::vector<std::string> _Identifiers;
    std::string _Directory;
    std::vector<MarketType> _Markets;
  };

  using Videos = std::vector<std::shared_ptr<InterstitialVideo>>;

  static std::shared_ptr<CustomInterstitialData> CreateCustomInterstitialData() {
    return std::make_shared<CustomInterstitialData>();
  }

  const Videos& GetVideos() const { return _Videos; }
  void SetVideos(Videos v);
  // Ids of watched shows still to be posted, oldest first. The same id appears once per view, so
  // two unreported views of video 7 give 7, 7.
  const std::vector<int>& SuccessVidoeIds() const { return _SuccessVidoeIds; }
  void SetSuccessVidoeIds(std::vector<int> v);

  bool IsDirty() const override;
  void SetDirty() override { _IsDirty = true; }
  // Clears the list's own flag and not those of the videos.
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override;
  void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& stream) const override;
  void Save(Framework::IO::BinarySaveStream& stream) const override;
  void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& stream) override;
  void Load(Framework::IO::BinaryLoadStream& stream) override;

 private:
  // The return type is deduced, so this can be called only below its definition in the .cpp file.
  static const auto& Fields();

  bool _IsDirty = false;
  Videos _Videos;
  std::vector<int> _SuccessVidoeIds;
};

}  // namespace Tarvo::Advertisement
