// InterstitialManager: the one place the game asks for a full-screen ad (an
// interstitial, or a rewarded video). It owns the ad services that the subclass
// builds (CreateServices), picks the current one by priority or weighted chance,
// keeps named zones with daily caps, drives one request at a time through load
// and show, and reports each request once through the caller's callback
// (completed, rewarded). A small modal panel shows a localized message and one
// button while it loads or when something went wrong.
//
// Stored state (preference entries): "INREVC" completed views of daily-limited
// services, "INMAZONES" the working zones with their counters (XML),
// "INMALASTDAY" the day of the last daily reset (ISO date "yyyy-mm-dd"), and
// "INMASERVICE" the services' priorities, cache flags and the chance flag (XML).
// An unreadable entry is logged (never its text) and the defaults are used.
//
// Singleton: the first manager is Instance(); a later one at the scene root
// destroys its object. The panel objects are optional (a missing one is simply
// not driven); no zones, no languages or no services are configuration errors
// that are logged and leave every request ending through the panel's button.
// Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/InterstitialService.h"
#include "base/values/TimeWatch.h"
#include "core/localization/Language.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "io/IStreamable.h"

namespace Engine {
class SceneObject;
namespace UI {
class Text;
class Button;
}  // namespace UI
}  // namespace Engine

namespace Tarvo::Advertisement {

class InterstitialManager : public Engine::Component {
 public:
  enum class State { None = 0, Loading = 1, Showing = 2, NotAvailable = 3, NotComplete = 4, ZoneNotAvailable = 5, NoNetwork = 6 };

  struct LanguageInfo {
    Framework::LocalizationLanguage Language = Framework::LocalizationLanguage::English;
    std::string Ok, Cancel, Loading, Showing, NotAvailable, NotComplete, ZoneNotAvailable, NoNetwork;
  };

  // A mediation zone with its daily cap (not the network zone of AdSettings.h).
  // XML: "Name", "MaxDaily", "DailyUseCount"; binary: string, int32, int32.
  class AdZone final : public Framework::IO::IStreamable {
   public:
    AdZone() = default;
    AdZone(std::string name, int maxDaily) : _Name(std::move(name)), _MaxDaily(maxDaily) {}
    static std::shared_ptr<AdZone> CreateAdZone() { return std::make_shared<AdZone>(); }
    const std::string& Name() const { return _Name; }
    int MaxDaily() const { return _MaxDaily; }
    void SetMaxDaily(int value) { _MaxDaily = value; }
    int DailyUseCount = 0;
    bool IsAvailable() const { return DailyUseCount < _MaxDaily; }
    void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& s) const override;
    void Save(Framework::IO::BinarySaveStream& s) const override;
    void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& s) override;
    void Load(Framework::IO::BinaryLoadStream& s) override;

   private:
    // The field list that Save and Load walk.
    static const auto& Fields();
    std::string _Name;
    int _MaxDaily = 0;
  };

  class AdZoneCollection final : public Framework::IO::IStreamable {
   public:
    std::vector<std::shared_ptr<AdZone>> Zones;
    static std::shared_ptr<AdZoneCollection> CreateAdZoneCollection() { return std::make_shared<AdZoneCollection>(); }
    void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& s) const override;
    void Save(Framework::IO::BinarySaveStream& s) const override;
    void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& s) override;
    void Load(Framework::IO::BinaryLoadStream& s) override;
  };

  class ServiceCollection final : public Framework::IO::ISavable {
   public:
    class ServiceInfo final : public Framework::IO::ISavable {
     public:
      static std::shared_ptr<ServiceInfo> CreateServiceInfo() { return std::make_shared<ServiceInfo>(); }
      const std::string& Name() const { return _Name; }
      void SetName(std::string value);
      float Priority() const { return _Priority; }
      void SetPriority(float value);
      bool CacheEnable() const { return _CacheEnable; }
      void SetCacheEnable(bool value);
      bool IsDirty() const override { return _IsDirty; }
      void SetDirty() override { _IsDirty = true; }
      void ClearDirty() override { _IsDirty = false; }
      void ClearDirtyAll() override { _IsDirty = false; }
      void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& s) const override;
      void Save(Framework::IO::BinarySaveStream& s) const override;
      void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& s) override;
      void Load(Framework::IO::BinaryLoadStream& s) override;

     private:
      // The field list that Save and Load walk.
      static const auto& Fields();
      bool _IsDirty = false;
      std::string _Name;
      float _Priority = 0.0f;
      bool _CacheEnable = true;
    };

    static std::shared_ptr<ServiceCollection> CreateServiceCollection() { return std::make_shared<ServiceCollection>(); }
    const std::vector<std::shared_ptr<ServiceInfo>>& Services() const { return _Services; }
    void SetServices(std::vector<std::shared_ptr<ServiceInfo>> value);
    bool UsePriorityAsChance() const { return _UsePriorityAsChance; }
    void SetUsePriorityAsChance(bool value);
    bool IsDirty() const override;
    void SetDirty() override { _IsDirty = true; }
    void ClearDirty() override { _IsDirty = false; }
    void ClearDirtyAll() override;
    void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& s) const override;
    void Save(Framework::IO::BinarySaveStream& s) const override;
    void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& s) override;
    void Load(Framework::IO::BinaryLoadStream& s) override;

   private:
    bool _IsDirty = false;
    std::vector<std::shared_ptr<ServiceInfo>> _Services;
    bool _UsePriorityAsChance = false;
  };

  struct ServiceData {
    int Index = 0;
    float Priority = 0.0f;
  };

  using ResultCallback = std::function<void(bool completed, bool rewarded)>;
  using Services = std::vector<std::unique_ptr<InterstitialService>>;

  static constexpr float MAXLOADTIME = 5.0f;
  static constexpr const char* REWARDCOUNTKEY = "INREVC";
  static constexpr const char* ZONESKEY = "INMAZONES";
  static constexpr const char* LASTDAYKEY = "INMALASTDAY";
  static constexpr const char* SERVICEKEY = "INMASERVICE";

  // ---- scene data ----
  std::string Url = "http://gamedata.invalid/gamedata/interstitial.xml";
  Engine::Ref<Engine::SceneObject> Panel;
  Engine::Ref<Engine::SceneObject> Loading;
  Engine::Ref<Engine::UI::Text> Message;
  Engine::Ref<Engine::UI::Text> ButtonText;
  Engine::Ref<Engine::UI::Button> Button;
  std::vector<std::shared_ptr<AdZone>> Zones;
  std::vector<LanguageInfo> Languages;

  static InterstitialManager* Instance() { return _Instance.Get(); }
  static bool IsOnTop();

  bool IsVideoAvailable();
  bool IsShowing() const { return _IsShowing; }
  int RewardCount() const;
  void SetRewardCount(int value);

  void Show(ResultCallback result, bool rewarded);
  void SetActiveZone(const std::string& zoneName);
  bool IsZoneAvailable(const std::string& zoneName) const;
  void SetActiveService(const std::string& serviceName);
  void SetServicePriority(const std::string& serviceName, float priority, bool cacheEnable);
  // Applies a mediation configuration (the text of "interstitial.xml"); errors are logged.
  void Load(const std::string& content);

  // ---- what the manager holds, for its users and tests ----
  State GetState() const { return _State; }
  const std::vector<std::shared_ptr<AdZone>>& WorkingZones() const { return _Zones; }
  const AdZone* ActiveZone() const { return _ActiveZone.get(); }
  const Services& AllServices() const { return _Services; }
  InterstitialService* CurrentService() const;
  int ServiceIndex() const { return _ServiceIndex; }
  bool UsePriorityAsChance() const { return _UsePriorityAsChance; }

 protected:
  // --- virtual operations, in slot order ---
  virtual Services CreateServices() = 0;
  void Start() override;

  void SaveZones();
  void SaveServices();
  void Awake() override;
  void OnDestroy() override;

 private:
  void Update() override;

  void SetState(State state);
  void SelectNextFreeService();
  void InitializeCurrent();
  std::optional<bool> QueryAvailable(InterstitialService& service);
  void Preload(InterstitialService& service);
  void LoadZones();
  void LoadServices();
  std::chrono::year_month_day LastDay();
  void SetLastDay(const std::chrono::year_month_day& day);
  AdZone* FindZone(const std::string& name) const;
  int IndexOf(const InterstitialService* service) const;
  InterstitialService* FirstNamed(const std::string& name) const;
  void Deliver(bool completed, bool rewarded);
  void Cancel();

  void Service_LoadFailed(InterstitialService* service, InterstitialError error, const std::string& msg);
  void Service_LoadSuccess(InterstitialService* service);
  void Service_ShowSuccess(InterstitialService* service, bool rewarded);
  void Service_ShowUncompleted(InterstitialService* service);
  void Service_ShowFailed(InterstitialService* service, InterstitialError error, const std::string& msg);

  Engine::Routine DisableDelay();
  Engine::Routine TryAgain();

  static inline Engine::Ref<InterstitialManager> _Instance;

  State _State = State::None;
  ResultCallback _Result;
  int _ServiceIndex = 0;
  std::shared_ptr<AdZone> _ActiveZone;
  std::vector<std::shared_ptr<AdZone>> _Zones;
  Framework::TimeWatch _LoadTimeTW;
  Framework::TimeWatch _CacheIntervalTW;
  bool _UsePriorityAsChance = false;
  Services _Services;
  bool _IsDownloading = false;
  Framework::TimeWatch _RetryTW;
  bool _IsShowing = false;
  bool _Rewarded = false;
  bool _IsPrimary = false;  // this is the instance (a duplicate stays inert)
  bool _WarnedNoLanguage = false;
  bool _WarnedNoUrl = false;
};

}  // namespace Tarvo::Advertisement
