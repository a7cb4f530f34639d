// CustomInterstitialBannerView: the end banner after a watched own video. Show
// stops the game's time and sound, opens the view with the video's picture (a
// missing or broken picture leaves it open without one); Click opens the
// video's link (store pages through MarketUtility, web addresses only as http or
// https: anything else is refused and logged); Close, or the back or menu key,
// restores time scale and volume, reports the result (true) and brings the
// banner flag back when it was set before the video. Banner is set in the scene;
// the view owns the picture it loaded.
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

 protected:
  virtual bool UserPressedMenuButton();

 private:
  void Update() override;

  std::shared_ptr<Video> _Interstitial;
  float _SavedTimeScale = 1;
  float _SavedAudioVolume = 1;
  std::shared_ptr<Engine::UI::Texture2D> _Texture;
  std::shared_ptr<Engine::UI::Sprite> _Sprite;
  std::function<void(bool)> _Result;
  bool _BannerEnable = false;
};

}  // namespace Tarvo::Advertisement
