// BannerAdManager: whether banner ads are wanted at the moment (static state,
// false at start), and where a banner is asked to go (written to the banner
// settings). It shows no banner itself; the own video ads clear the flag while
// their video plays. ResetForTests clears both flags.
#pragma once

#include "ads/AdSettings.h"
#include "engine/core/Component.h"

namespace Tarvo::Advertisement {

class BannerAdManager : public Engine::Component {
 public:
  enum class BannerType { None = 0, Adad = 1, Admob = 2, Parshub = 3, Tapsell = 4 };

  BannerType Banner = BannerType::None;  // scene data; read by nothing

  static bool IsBannerEnable() { return _IsBannerEnable; }
  static void EnableBanner() { _IsBannerEnable = true; }
  static void DisableBanner() { _IsBannerEnable = false; }
  static void ChangePosition(BannerHorizontalPosition hp, BannerVerticalPosition vp);
  static void InitializeAdad() {}
  static void InitializeAdmob() {}
  static void InitializeParshub() {}
  static void InitializeTapsell() {}
  static bool IsInitialized() { return _Initialized; }
  static void ResetForTests();

 protected:
  void Awake() override { Initialize(); }

 private:
  void Initialize() {
    if (!_Initialized) _Initialized = true;
  }
  static inline bool _IsBannerEnable = false;
  static inline bool _Initialized = false;
};

}  // namespace Tarvo::Advertisement
