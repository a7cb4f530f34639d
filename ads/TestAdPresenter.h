// TestAdPresenter: what the simulated ad network shows in the window, drawn with
// the UI toolkit on a canvas of its own above everything else: a plain
// full-screen placeholder for a video (marked as a test ad, with its countdown
// and a close button) and a banner strip (marked as a test ad), 320 x 50 as a
// portrait phone fitted to the window would show it, at the bottom or top.
// Install() makes one on a root object that survives scene loads and hands
// it to the SDK; destroying it takes it back. It owns only its own objects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/platform/TapsellPlus.h"

namespace Engine {
class SceneObject;
namespace UI {
class Button;
class Text;
}
}  // namespace Engine

namespace Tarvo::Advertisement {

class TestAdPresenter : public Engine::Component,
                        public Engine::TapsellPlusPresenter {
 public:
  static TestAdPresenter& Install();

  void OpenVideo(bool rewarded) override;
  void CloseVideo() override;
  void ShowBanner(int horizontalGravity, int verticalGravity) override;
  void HideBanner() override;

  bool VideoVisible() const;
  bool BannerVisible() const;
  // The banner's height in screen pixels; 0 while it is hidden.
  float BannerHeight() const;
  // The countdown as shown ("5" ... "0").
  std::string CountdownText() const;
  // The placeholder's close button, as the player presses it.
  void PressClose();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Update() override;
  void Build();
  void PlaceBanner();

  Engine::Ref<Engine::SceneObject> _Video;
  Engine::Ref<Engine::UI::Button> _Close;  // unhooked when this goes: the button may stay
  Engine::Ref<Engine::SceneObject> _Banner;
  Engine::Ref<Engine::UI::Text> _Title;
  Engine::Ref<Engine::UI::Text> _Countdown;
  Engine::Ref<Engine::UI::Text> _BannerLabel;
  bool _BannerTop = false;
  Engine::Vector2 _BannerPlaced;  // the screen size the banner was last placed for
};

}  // namespace Tarvo::Advertisement
