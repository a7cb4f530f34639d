// StandardBanner: the game's standard banner (320 x 50, bottom centre), served
// by the TapsellPlus SDK from the second zone (position 1) of the TapsellPlus
// zone list. The static operations act on the live banner and do nothing
// without one. States: none (no response id) -> requested -> loaded and shown,
// or loaded and hidden; Show() from none requests, from hidden redisplays, from
// shown does nothing. A banner that loaded while hidden was never put on screen,
// so its first Show() shows it (a redisplay would have nothing to bring back).
// A show error drops the banner, so the next Show() asks
// for a new one. A zone list without a second zone is a configuration error
// (logged; no banner). The last created banner is the live one. Global namespace.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StandardBanner : public Engine::Component {
 public:
  static constexpr int BannerSize = 1;          // 320 x 50
  static constexpr int HorizontalGravity = 2;   // bottom
  static constexpr int VerticalGravity = 5;     // center

  static bool IsShowing();
  static void Show();
  static void Hide();

  // What the live banner holds, for tests.
  static StandardBanner* Instance() { return _Instance.Get(); }
  bool Hided() const { return _Hided; }
  const std::string& ResponseId() const { return _ResponseId; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Request();
  void ShowLoaded();

  static inline Engine::Ref<StandardBanner> _Instance;
  bool _Hided = true;
  bool _Requesting = false;
  bool _Placed = false;  // the loaded banner went through the SDK's show call
  std::string _ResponseId;
};
