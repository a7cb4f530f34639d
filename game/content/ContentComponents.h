// Small components the game's templates carry for their looks:
//   PopIn        scales Target (its own transform when unset) from From to 1 over
//                Duration real seconds each time it is enabled (a tile filling, a letter turning, a dialog
//                arriving), then rests; an idle one does nothing.
//   SquareTile   keeps Tile a centred square of the element's smaller side minus
//                Gap (a fraction), whenever the element's rectangle changes size.
//   SquareCells  pads its one-row grid (GridFitLayoutGroup) at both ends so the cells come out square
//                (the row's height wide), centred: short words make a compact row
//                rather than tiles spread over the board's width.
//   TileInk      writes a dark or a white colour into Label, following the judged
//                state of the block or key on its object: dark on white, white on
//                colours. It compares one value a frame and writes only on a change.
//   GroupFade    fades Group's alpha from From to To over Duration real seconds
//                each time it is enabled: a page's in and out animations.
//   HideAfter    switches its object off Seconds (real time) after each enable:
//                signs that the game only switches on.
//   BannerRoom   keeps the page frame (Frame, reference size Reference, on the
//                canvas that Scaler scales) clear of the ad banner at the screen's
//                bottom: the frame is fitted, letterboxed, into the rest of the
//                screen. The banner's height in screen pixels comes from the one
//                function SetBannerHeight installed (none: no banner). It writes only
//                when the screen or the banner changes.
//   TypedLetters lets the physical keyboard play the game page it sits on, while
//                that page is on top with no dialog over it: letters the
//                desktop's Persian layout delivers fill the row, Backspace erases,
//                Return submits, each going through the on-screen keyboard's
//                and the page's own refusals (no letters during a reveal).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "game/round/KeyState.h"

namespace Engine::UI {
class CanvasGroup;
class CanvasScaler;
class Text;
}  // namespace Engine::UI
class CharBlock;
class GamePage;
class KeyboardKey;

namespace Content {

class PopIn : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> Target;
  Engine::Vector3 From{0.6f, 0.6f, 1.0f};
  float Duration = 0.15f;

 protected:
  void OnEnable() override;
  // Switched off mid-way: the element rests at its full size.
  void OnDisable() override;
  void Update() override;

 private:
  Engine::Transform& Animated();
  float _Elapsed = -1;  // below 0: resting
};

class SquareTile : public Engine::Component, public Engine::UI::IRectDimensionsListener {
 public:
  Engine::Ref<Engine::UI::RectTransform> Tile;
  float Gap = 0.06f;

  void OnRectTransformDimensionsChange() override;

 protected:
  void OnEnable() override { OnRectTransformDimensionsChange(); }
};

class SquareCells : public Engine::Component,
                    public Engine::UI::IRectDimensionsListener,
                    public Engine::UI::IChildrenListener {
 public:
  void OnRectTransformDimensionsChange() override { Fit(); }
  void OnTransformChildrenChanged() override { Fit(); }

 protected:
  void OnEnable() override { Fit(); }

 private:
  void Fit();
};

class TileInk : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> Label;
  Engine::Color Dark = Engine::Color(0.106f, 0.106f, 0.106f, 1);
  Engine::Color Light = Engine::Color(1, 1, 1, 1);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  KeyState Current() const;
  Engine::Ref<CharBlock> _Block;
  Engine::Ref<KeyboardKey> _Key;
  int _Shown = -1;
};

class GroupFade : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::CanvasGroup> Group;
  float From = 0;
  float To = 1;
  float Duration = 0.25f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float _Elapsed = -1;  // below 0: resting
};

class HideAfter : public Engine::Component {
 public:
  float Seconds = 1.0f;

 protected:
  void OnEnable() override { _Elapsed = 0; }
  void Update() override;

 private:
  float _Elapsed = 0;
};

class BannerRoom : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::CanvasScaler> Scaler;
  Engine::Ref<Engine::UI::RectTransform> Frame;
  Engine::Vector2 Reference{540, 960};

  // Process-wide; an empty function (the default) means no banner.
  static void SetBannerHeight(std::function<float()> height);

 protected:
  void OnEnable() override { Update(); }
  void Update() override;

 private:
  Engine::Vector3 _Fitted{-1, -1, -1};  // screen width, height and banner height last fitted
};

class TypedLetters : public Engine::Component {
 public:
  Engine::Ref<GamePage> Page;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Playing() const;
  void OnText(std::string_view utf8);
  std::uint64_t _Token = 0;
};

}  // namespace Content
