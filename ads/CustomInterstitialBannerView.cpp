#include "ads/CustomInterstitialBannerView.h"

#include <utility>

#include "ads/AppSetting.h"
#include "ads/BannerAdManager.h"
#include "ads/CustomInterstitialManager.h"
#include "ads/MarketUtility.h"
#include "ads/Utility.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Advertisement {

void CustomInterstitialBannerView::Show(std::shared_ptr<Video> interstitial, bool bannerEnable,
                                        std::function<void(bool)> result) {
  _Interstitial = std::move(interstitial);
  if (_Open) {
    // Time and sound stand still already: what the first show saved is what Close gives back.
    if (auto previous = std::exchange(_Result, nullptr)) previous(true);
    _BannerEnable = _BannerEnable || bannerEnable;
  } else {
    _BannerEnable = bannerEnable;
    _SavedTimeScale = Engine::Time::timeScale();
    _SavedAudioVolume = Engine::AudioListener::volume();
  }
  _Open = true;
  _Result = std::move(result);
  Engine::Time::SetTimeScale(0);
  gameObject().SetActive(true);
  Engine::AudioListener::SetVolume(0);
  if (Banner) Banner->SetSprite(nullptr);
  _Sprite = nullptr;
  _Texture = nullptr;
  if (!_Interstitial) return;
  const std::string picture = CustomInterstitialManager::PicturePath(*_Interstitial);
  if (!Engine::Files::IsFile(picture)) return;
  _Texture = Utility::LoadTexture(picture);
  if (!_Texture) return;
  _Sprite = Engine::UI::Sprite::Create(_Texture,
                                       Engine::Rect(0, 0, static_cast<float>(_Texture->width()),
                                                    static_cast<float>(_Texture->height())),
                                       Engine::Vector2(0.5f, 0.5f));
  if (Banner) Banner->SetSprite(_Sprite);
}

void CustomInterstitialBannerView::Click() {
  if (!_Interstitial) return;
  const std::string& link = _Interstitial->Link();
  switch (_Interstitial->GetLinkType()) {
    case LinkType::GlobalApp:
      MarketUtility::OpenPageGlobal(link);
      return;
    case LinkType::App:
      MarketUtility::OpenPage(link, MarketType::Myket);
      return;
    case LinkType::Developer: {
      const AppSetting* setting = AppSetting::Instance();
      MarketUtility::OpenDeveloperPage(setting ? setting->DeveloperName : "", MarketType::Myket);
      return;
    }
    case LinkType::Default:
      break;
  }
  // A downloaded link opens only as a web address.
  if (!Utility::IsWebAddress(link)) {
    Engine::Log::Warning("The own video's link is not a web address and is not opened: " + link);
    return;
  }
  Engine::UrlOpener::Open(link);
}

void CustomInterstitialBannerView::Close() {
  if (Banner) Banner->SetSprite(nullptr);
  _Sprite = nullptr;
  _Texture = nullptr;
  gameObject().SetActive(false);
  Finish();
}

void CustomInterstitialBannerView::Finish() {
  if (!_Open) return;
  _Open = false;
  Engine::Time::SetTimeScale(_SavedTimeScale);
  Engine::AudioListener::SetVolume(_SavedAudioVolume);
  if (auto result = std::exchange(_Result, nullptr)) result(true);
  if (_BannerEnable) BannerAdManager::EnableBanner();
  _BannerEnable = false;
}

void CustomInterstitialBannerView::OnDestroy() {
  Component::OnDestroy();
  // Gone while open: the game must not stay frozen and the caller must hear back.
  Finish();
}

bool CustomInterstitialBannerView::UserPressedMenuButton() {
  return Engine::Input::GetKeyDown(Engine::KeyCode::Escape) || Engine::Input::GetKeyDown(Engine::KeyCode::Menu);
}

void CustomInterstitialBannerView::Update() {
  if (UserPressedMenuButton()) Close();
}

}  // namespace Tarvo::Advertisement
