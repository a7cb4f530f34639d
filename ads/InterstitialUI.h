// InterstitialUI: the game's mediation (global namespace). Its services, in
// order: the TapsellPlus adapter (priority 3, caching) and, when one is
// registered, the own video service (priority 1, caching), which is chosen only
// after the adapter failed to load. Its zones are the scene's first five, by
// position (fewer is a configuration error: logged, and the missing names read
// empty). While a request is in progress the standard banner is hidden, and
// brought back afterwards only when it was showing before. The manager's own
// per-frame work (load time-out, network test, configuration download,
// periodic preload) does not run here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/InterstitialManager.h"

class InterstitialUI : public Tarvo::Advertisement::InterstitialManager {
 public:
  using ServiceFactory = std::function<std::unique_ptr<Tarvo::Advertisement::InterstitialService>()>;

  // The manager as an InterstitialUI; nullptr without a manager. A manager of
  // another class throws std::bad_cast.
  static InterstitialUI* MyInstance();
  // The own video service joins the list through this factory (nullptr: none).
  static void SetOwnVideoServiceFactory(ServiceFactory factory);
  static void ResetForTests();

  std::string NewHeartZone() const { return ZoneName(0); }
  std::string BannerZone() const { return ZoneName(1); }
  std::string ShowWordZone() const { return ZoneName(2); }
  std::string IntervalZone() const { return ZoneName(3); }
  std::string DoubleGemZone() const { return ZoneName(4); }

 protected:
  Services CreateServices() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Update() override;
  std::string ZoneName(std::size_t position) const;

  static inline Engine::Ref<InterstitialUI> _MyInstance;
  bool _ShowState = false;
  bool _IsBannerShowing = false;
};
