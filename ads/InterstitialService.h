// InterstitialService: one ad network as the mediation manager sees it. A plain
// object owned by the manager that created it (through CreateServices). It says
// whether an ad for the current zone is ready, loads and shows one, and reports
// every outcome through its five events, always on the main thread. The five
// On<Event> operations raise their event only when it has a subscriber.
// Names are fixed lower-case identifiers; "custom" takes part in the manager's
// "custom" rule. Nothing here throws; an adapter's Load or Show may, and the
// manager contains it.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Tarvo::Advertisement {

enum class InterstitialError {
  Unkown = 0,
  NoAdAvailable = 1,
  NoNetwork = 2,
  AdExpired = 3,
  NoAdReady = 4,
  InvalidZone = 5,
  DownloadInProgress = 6,
};

class InterstitialService {
 public:
  explicit InterstitialService(int priority) : _Priority(static_cast<float>(priority)) {}
  virtual ~InterstitialService() = default;
  InterstitialService(const InterstitialService&) = delete;
  InterstitialService& operator=(const InterstitialService&) = delete;

  bool CacheEnable() const { return _CacheEnable; }
  void SetCacheEnable(bool value) { _CacheEnable = value; }
  bool Failed() const { return _Failed; }
  // The mediation layer marks and clears failures.
  void SetFailed(bool value) { _Failed = value; }
  bool IsInitialized() const { return _IsInitialized; }
  float Priority() const { return _Priority; }
  void SetPriority(float value) { _Priority = value; }

  Engine::Event<InterstitialService*, InterstitialError, const std::string&> LoadFailed;
  Engine::Event<InterstitialService*> LoadSuccess;
  Engine::Event<InterstitialService*, bool> ShowCompleted;
  Engine::Event<InterstitialService*> ShowUncompleted;
  Engine::Event<InterstitialService*, InterstitialError, const std::string&> ShowFailed;

  // --- virtual operations, in slot order ---
  virtual std::string Name() const = 0;
  virtual bool IsVideoAvailable() = 0;
  virtual void SetZone(const std::string& zoneName) {}
  virtual void Load() = 0;
  virtual void Show(bool rewarded) = 0;
  // Completed views count against the zone's daily cap and "INREVC".
  virtual bool DailyLimited() const { return true; }
  // Called once by the manager before first use; overrides call the base.
  virtual void Initialize() { _IsInitialized = true; }

 protected:
  virtual void OnLoadFailed(InterstitialError error, const std::string& msg);
  virtual void OnLoadSuccess();
  virtual void OnShowCompleted(bool rewarded);
  virtual void OnShowUncompleted();
  virtual void OnShowFailed(InterstitialError error, const std::string& msg);

 private:
  bool _CacheEnable = false;
  bool _Failed = false;
  bool _IsInitialized = false;
  float _Priority;
};

}  // namespace Tarvo::Advertisement
