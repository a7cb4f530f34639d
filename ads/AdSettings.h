// The ad networks' settings groups and AdZone, the name/id pair that zone lists
// are stored as. Every value lives in the plug-in settings store (keys, tokens,
// ids and zone lists are per-app data, never written in code or logged); a
// getter reads its key with the placeholder default below when the key is
// absent, a setter writes at once. A stored value that does not read as its type
// gives the default (one warning naming the key, never the value). Zone lists
// are read once and cached; their setter replaces the cache and writes the text.
// Each group's Instance() is made on first use; ResetAdSettingsForTests drops
// them and the networks' initialised flags.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/plugins/PluginSettings.h"

namespace Tarvo::Advertisement {

// A network zone: text form "{Name}_{Id}"; lists are joined with "|". A name
// never holds "_" (the first "_" ends it); an id may.
class AdZone {
 public:
  AdZone() = default;
  AdZone(std::string name, std::string id) : _Name(std::move(name)), _Id(std::move(id)) {}
  // Parses one piece; a piece without a "_" inside it logs "Invalid AdZone format"
  // and gives an empty zone.
  explicit AdZone(const std::string& text);

  const std::string& Name() const { return _Name; }
  void SetName(std::string value) { _Name = std::move(value); }
  const std::string& Id() const { return _Id; }
  void SetId(std::string value) { _Id = std::move(value); }

  std::string ToString() const;
  static std::string Serialize(const std::vector<AdZone>& zones);
  // Empty text: no zones; otherwise one zone per "|"-piece (an empty piece: an empty zone).
  static std::vector<AdZone> Deserialize(const std::string& content);

  bool operator==(const AdZone&) const = default;

 private:
  std::string _Name;
  std::string _Id;
};

enum class BannerHorizontalPosition { Center = 0, Left = 1, Right = 2 };
enum class BannerVerticalPosition { Bottom = 0, Top = 1 };

// Typed reads and writes shared by the groups below.
class AdPluginSettings : public Plugins::PluginSettings {
 protected:
  std::string ReadString(const std::string& key, const char* defaultValue);
  bool ReadBool(const std::string& key, bool defaultValue);
  int ReadInt(const std::string& key, int defaultValue);
  std::vector<AdZone>& ReadZones(const std::string& key, std::vector<AdZone>& cache, bool& cached);
  void WriteZones(const std::string& key, std::vector<AdZone> zones, std::vector<AdZone>& cache, bool& cached);
};

class AdadSettings final : public AdPluginSettings {
 public:
  static AdadSettings& Instance();
  std::string Name() const override { return "Adad"; }
  static bool IsInitialized();
  static void SetIsInitialized(bool value);

  std::string Token() { return ReadString("ADADTOKEN", "YOUR ADAD TOKEN"); }
  void SetToken(const std::string& v) { Stream().Set("ADADTOKEN", v.c_str()); }
  std::string ClosableVideoToken() { return ReadString("CVADADTOKEN", ""); }
  void SetClosableVideoToken(const std::string& v) { Stream().Set("CVADADTOKEN", v.c_str()); }
  std::string GeneralVideoToken() { return ReadString("GVADADTOKEN", ""); }
  void SetGeneralVideoToken(const std::string& v) { Stream().Set("GVADADTOKEN", v.c_str()); }
  std::string RewardVideoToken() { return ReadString("RVADADTOKEN", ""); }
  void SetRewardVideoToken(const std::string& v) { Stream().Set("RVADADTOKEN", v.c_str()); }
  std::string FullscreenToken() { return ReadString("FSADADTOKEN", ""); }
  void SetFullscreenToken(const std::string& v) { Stream().Set("FSADADTOKEN", v.c_str()); }
  const std::vector<std::string>& BannerTokens();
  void SetBannerTokens(std::vector<std::string> tokens);

 private:
  std::vector<std::string> _BannerTokens;
  bool _BannerTokensRead = false;
};

class AdmobSettings final : public AdPluginSettings {
 public:
  static AdmobSettings& Instance();
  std::string Name() const override { return "Admob"; }
  std::string AndroidBannerId() { return ReadString("AdmobAdBanner", "YOUR ADMOB ANDROID ID"); }
  void SetAndroidBannerId(const std::string& v) { Stream().Set("AdmobAdBanner", v.c_str()); }
  std::string AndroidInterstitialId() { return ReadString("AdmobAdInterstitial", "YOUR ADMOB ANDROID ID"); }
  void SetAndroidInterstitialId(const std::string& v) { Stream().Set("AdmobAdInterstitial", v.c_str()); }
  std::string AndroidRewardedId() { return ReadString("AdmobAdRewarded", "YOUR ADMOB ANDROID ID"); }
  void SetAndroidRewardedId(const std::string& v) { Stream().Set("AdmobAdRewarded", v.c_str()); }
  std::string IPhoneBannerId() { return ReadString("AdmobIPBanner", "YOUR ADMOB IPHONE ID"); }
  void SetIPhoneBannerId(const std::string& v) { Stream().Set("AdmobIPBanner", v.c_str()); }
  std::string IPhoneInterstitialId() { return ReadString("AdmobIPInterstitial", "YOUR ADMOB IPHONE ID"); }
  void SetIPhoneInterstitialId(const std::string& v) { Stream().Set("AdmobIPInterstitial", v.c_str()); }
  std::string IPhoneRewardedId() { return ReadString("AdmobIPRewarded", "YOUR ADMOB IPHONE ID"); }
  void SetIPhoneRewardedId(const std::string& v) { Stream().Set("AdmobIPRewarded", v.c_str()); }
  bool BannerTestMode() { return ReadBool("AdmobBannerTest", false); }
  void SetBannerTestMode(bool v) { Stream().Set("AdmobBannerTest", v); }
  bool InterstitialTestMode() { return ReadBool("AdmobInterstitialTest", false); }
  void SetInterstitialTestMode(bool v) { Stream().Set("AdmobInterstitialTest", v); }
};

class AdPlaySettings final : public AdPluginSettings {
 public:
  static AdPlaySettings& Instance();
  std::string Name() const override { return "AdPlay"; }
  std::string ApplicationId() { return ReadString("AdPlayApplicationId", "YOUR ADPLAY APPLICATION ID"); }
  void SetApplicationId(const std::string& v) { Stream().Set("AdPlayApplicationId", v.c_str()); }
  std::string DeveloperId() { return ReadString("AdPlayDeveloperId", "YOUR ADPLAY DEVELOPER ID"); }
  void SetDeveloperId(const std::string& v) { Stream().Set("AdPlayDeveloperId", v.c_str()); }
  bool InterstitialTestMode() { return ReadBool("AdPlayInterstitialTest", false); }
  void SetInterstitialTestMode(bool v) { Stream().Set("AdPlayInterstitialTest", v); }
};

class BannerSettings final : public AdPluginSettings {
 public:
  static BannerSettings& Instance();
  std::string Name() const override { return "Banner Settings"; }
  Advertisement::BannerHorizontalPosition BannerHorizontalPosition() {
    return static_cast<Advertisement::BannerHorizontalPosition>(ReadInt("BHP", 0));
  }
  void SetBannerHorizontalPosition(Advertisement::BannerHorizontalPosition v) {
    Stream().Set("BHP", static_cast<int>(v));
  }
  Advertisement::BannerVerticalPosition BannerVerticalPosition() {
    return static_cast<Advertisement::BannerVerticalPosition>(ReadInt("BVP", 0));
  }
  void SetBannerVerticalPosition(Advertisement::BannerVerticalPosition v) { Stream().Set("BVP", static_cast<int>(v)); }
};

class MagnetSettings final : public AdPluginSettings {
 public:
  static MagnetSettings& Instance();
  std::string Name() const override { return "Magnet"; }
  std::string Token() { return ReadString("MagnetToken", "YOUR MAGNET TOKEN"); }
  void SetToken(const std::string& v) { Stream().Set("MagnetToken", v.c_str()); }
  bool TestMode() { return ReadBool("MagnetTestMode", false); }
  void SetTestMode(bool v) { Stream().Set("MagnetTestMode", v); }
  bool ManualLoading() { return ReadBool("MagnetManualLoading", false); }
  void SetManualLoading(bool v) { Stream().Set("MagnetManualLoading", v); }
  bool Sound() { return ReadBool("MagnetSound", true); }
  void SetSound(bool v) { Stream().Set("MagnetSound", v); }
  bool GooglePlay() { return ReadBool("MagnetGooglePlay", false); }
  void SetGooglePlay(bool v) { Stream().Set("MagnetGooglePlay", v); }
  // The network's conversion check ("http://<host>/api/verify/conversion"); no built-in host.
  std::string VerifyUrl() { return ReadString("MagnetVerifyUrl", ""); }
  void SetVerifyUrl(const std::string& v) { Stream().Set("MagnetVerifyUrl", v.c_str()); }
};

class ParsHubSettings final : public AdPluginSettings {
 public:
  static ParsHubSettings& Instance();
  std::string Name() const override { return "ParsHub"; }
  bool TestMode() { return ReadBool("ParsHubTest", false); }
  void SetTestMode(bool v) { Stream().Set("ParsHubTest", v); }
};

class TaplighSettings final : public AdPluginSettings {
 public:
  static TaplighSettings& Instance();
  std::string Name() const override { return "Tapligh"; }
  std::string AppKey() { return ReadString("TaplighKey", "YOUR Tapligh KEY"); }
  void SetAppKey(const std::string& v) { Stream().Set("TaplighKey", v.c_str()); }
  bool Reciever() { return ReadBool("TaplighReciever", false); }
  void SetReciever(bool v) { Stream().Set("TaplighReciever", v); }
  bool TestMode() { return ReadBool("TaplighTest", false); }
  void SetTestMode(bool v) { Stream().Set("TaplighTest", v); }
  const std::vector<AdZone>& Zones() { return ReadZones("TaplighZones", _Zones, _ZonesRead); }
  void SetZones(std::vector<AdZone> zones) { WriteZones("TaplighZones", std::move(zones), _Zones, _ZonesRead); }

 private:
  std::vector<AdZone> _Zones;
  bool _ZonesRead = false;
};

class TapsellSettings final : public AdPluginSettings {
 public:
  static TapsellSettings& Instance();
  std::string Name() const override { return "Tapsell"; }
  static bool IsInitialized();
  static void SetIsInitialized(bool value);

  std::string AppKey() { return ReadString("TapsellKey", "YOUR TAPSELL KEY"); }
  void SetAppKey(const std::string& v) { Stream().Set("TapsellKey", v.c_str()); }
  std::string AdMobAppID() { return ReadString("AdMobAppID", ""); }
  void SetAdMobAppID(const std::string& v) { Stream().Set("AdMobAppID", v.c_str()); }
  const std::vector<AdZone>& Zones() { return ReadZones("TapsellZones", _Zones, _ZonesRead); }
  void SetZones(std::vector<AdZone> zones) { WriteZones("TapsellZones", std::move(zones), _Zones, _ZonesRead); }
  // The id of the first zone of that name; empty when none has it.
  std::string GetZoneId(const std::string& zoneName);

 private:
  std::vector<AdZone> _Zones;
  bool _ZonesRead = false;
};

class OrvelADsSettings final : public AdPluginSettings {
 public:
  static OrvelADsSettings& Instance();
  std::string Name() const override { return "OrvelAds"; }
  std::string GameId() { return ReadString("ORVELADSGAMEID", "YOUR ORVEL ADS GAMEID"); }
  void SetGameId(const std::string& v) { Stream().Set("ORVELADSGAMEID", v.c_str()); }
  bool TestMode() { return ReadBool("ORVELADSTest", false); }
  void SetTestMode(bool v) { Stream().Set("ORVELADSTest", v); }
  const std::vector<AdZone>& Placements() { return ReadZones("OrvelAdsPMs", _Placements, _PlacementsRead); }
  void SetPlacements(std::vector<AdZone> zones) {
    WriteZones("OrvelAdsPMs", std::move(zones), _Placements, _PlacementsRead);
  }
  std::string GetPlacementId(const std::string& placeName);

 private:
  std::vector<AdZone> _Placements;
  bool _PlacementsRead = false;
};

void ResetAdSettingsForTests();

}  // namespace Tarvo::Advertisement
