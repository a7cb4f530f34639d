// CustomInterstitialBannerView: the end banner after a watched own video. Show
// stops the game's time and sound, opens the view with the video's picture (a
// missing or broken picture leaves it open without one); Click opens the
// video's link (store pages through MarketUtility, web addresses only as http or
// https: anything else is refused and logged); Close, or the back or menu key,
// restores time scale and volume, reports the result (true) and brings the
// banner flag back when it was set before the video. Every caller of Show is
// answered exactly once: a Show while the view is open answers the caller before it
// (true) and keeps the time scale and volume saved by the first; a view destroyed
// while open answers and restores as Close does. Banner is set in the scene; the
// view owns the picture it loaded.
#pragma once

#include <functional>
#include <memory>

#include "ads/CustomInterstitialData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Image;
class Sprite;
class Texture2D;
}  // namespace Engine::UI

namespace Tarvo::Advertisement {

class CustomInterstitialBannerView : public Engine::Component {
 public:
  using Video = CustomInterstitialData::InterstitialVideo;

  Engine::Ref<Engine::UI::Image> Banner;

  void Show(std::shared_ptr<Video> interstitial, bool bannerEnable, std::function<void(bool)> result);
  void Click();
  void Close();
  bool HasPicture() const { return _Sprite != nullptr; }
  bool IsOpen() const { return _Open; }

 protected:
  virtual bool UserPressedMenuButton();
  void OnDestroy() override;

 private:
  void Update() override;
  // Time scale and volume back, the caller answered, the banner flag restored.
  void Finish();

  std::shared_ptr<Video> _Interstitial;
  float _SavedTimeScale = 1;
  float _SavedAudioVolume = 1;
  std::shared_ptr<Engine::UI::Texture2D> _Texture;
  std::shared_ptr<Engine::UI::Sprite> _Sprite;
  std::function<void(bool)> _Result;
  bool _BannerEnable = false;
  bool _Open = false;
};

}  // namespace Tarvo::Advertisement
