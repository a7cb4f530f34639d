#include "ads/TestAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvo::Advertisement {

namespace {

using Engine::UI::RectTransform;

RectTransform& Child(Engine::SceneObject& parent, const char* name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                     Engine::Vector2 size = {0, 0}, Engine::Vector2 position = {0, 0}) {
  auto object = Engine::SceneObject::Create(name, &parent);
  RectTransform& rt = object->AddComponent<RectTransform>();
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

Engine::UI::Text& Label(Engine::SceneObject& parent, const char* name, const std::string& text, int size,
                        Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Vector2 sizeDelta = {0, 0}) {
  RectTransform& rt = Child(parent, name, anchorMin, anchorMax, sizeDelta);
  auto& label = rt.gameObject().AddComponent<Engine::UI::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

TestAdPresenter& TestAdPresenter::Install() {
  auto root = Engine::SceneObject::Create("TestAds");
  root->AddComponent<RectTransform>();
  root->DontDestroyOnLoad();
  return root->AddComponent<TestAdPresenter>();
}

void TestAdPresenter::Awake() {
  Build();
  Engine::TapsellPlus::SetPresenter(this);
}

void TestAdPresenter::OnDestroy() {
  if (Engine::UI::Button* button = _Close.Get()) button->onClick().Remove(this, &TestAdPresenter::PressClose);
  Engine::TapsellPlus::SetPresenter(nullptr);
}

void TestAdPresenter::Build() {
  auto& canvas = gameObject().AddComponent<Engine::UI::Canvas>();
  canvas.SetSortingOrder(32000);  // above the game's own screens

  // The video placeholder: a dark full-screen panel that also swallows clicks.
  RectTransform& video = Child(gameObject(), "TestVideo", {0, 0}, {1, 1});
  auto& back = video.gameObject().AddComponent<Engine::UI::Image>();
  back.SetColor(Engine::Color(0.08f, 0.08f, 0.1f, 0.96f));
  _Title = Label(video.gameObject(), "Title", "TEST AD - video", 56, {0, 0.6f}, {1, 0.75f});
  Label(video.gameObject(), "Note", "No real ad is shown", 32, {0, 0.52f}, {1, 0.6f});
  _Countdown = Label(video.gameObject(), "Countdown", "", 120, {0, 0.35f}, {1, 0.5f});
  RectTransform& close = Child(video.gameObject(), "Close", {1, 1}, {1, 1}, {160, 90}, {-100, -70});
  auto& closeImage = close.gameObject().AddComponent<Engine::UI::Image>();
  closeImage.SetColor(Engine::Color(0.8f, 0.2f, 0.2f, 1));
  auto& button = close.gameObject().AddComponent<Engine::UI::Button>();
  button.onClick().Add(this, &TestAdPresenter::PressClose);
  _Close = &button;
  Label(close.gameObject(), "Label", "Close", 36, {0, 0}, {1, 1});
  _Video = video.gameObject();
  _Video->SetActive(false);

  // The banner strip: sized and placed by PlaceBanner.
  RectTransform& banner = Child(gameObject(), "TestBanner", {0.5f, 0}, {0.5f, 0});
  auto& strip = banner.gameObject().AddComponent<Engine::UI::Image>();
  strip.SetColor(Engine::Color(0.95f, 0.85f, 0.3f, 1));
  strip.SetRaycastTarget(false);
  _BannerLabel = Label(banner.gameObject(), "Label", "TEST AD - banner", 40, {0, 0}, {1, 1});
  _BannerLabel->SetColor(Engine::Color(0.1f, 0.1f, 0.1f, 1));
  _Banner = banner.gameObject();
  _Banner->SetActive(false);
}

void TestAdPresenter::OpenVideo(bool rewarded) {
  if (!_Video) return;
  if (_Title) _Title->SetText(rewarded ? "TEST AD - rewarded video" : "TEST AD - interstitial");
  _Video->SetActive(true);
  Update();
}

void TestAdPresenter::CloseVideo() {
  if (_Video) _Video->SetActive(false);
}

void TestAdPresenter::ShowBanner(int, int verticalGravity) {
  if (!_Banner) return;
  // Gravity 1 is the top (48 in the SDK's own codes); the rest keep the bottom.
  _BannerTop = verticalGravity == 1 || verticalGravity == 48;
  _BannerPlaced = {};
  _Banner->SetActive(true);
  PlaceBanner();
}

// A 320 x 50 banner as a portrait phone of 360 x 640 points, fitted to the
// window, would show it: centred at its edge, at most the window's width.
void TestAdPresenter::PlaceBanner() {
  auto* rt = _Banner ? _Banner->GetComponent<RectTransform>() : nullptr;
  if (rt == nullptr) return;
  const Engine::Vector2 screen(static_cast<float>(Engine::UI::Screen::width()),
                               static_cast<float>(Engine::UI::Screen::height()));
  if (screen == _BannerPlaced) return;
  _BannerPlaced = screen;
  const float scale = std::min(screen.x / 360.0f, screen.y / 640.0f);
  const Engine::Vector2 size(std::min(320.0f * scale, screen.x), 50.0f * scale);
  const float edge = _BannerTop ? 1.0f : 0.0f;
  rt->SetAnchorMin({0.5f, edge});
  rt->SetAnchorMax({0.5f, edge});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({0, _BannerTop ? -size.y / 2 : size.y / 2});
  if (_BannerLabel) _BannerLabel->SetFontSize(std::max(Engine::Mathf::SaturatingToInt(std::trunc(size.y * 0.5f)), 8));
}

float TestAdPresenter::BannerHeight() const {
  if (!BannerVisible()) return 0;
  const auto* rt = _Banner->GetComponent<RectTransform>();
  return rt != nullptr ? rt->sizeDelta().y : 0;
}

void TestAdPresenter::HideBanner() {
  if (_Banner) _Banner->SetActive(false);
}

bool TestAdPresenter::VideoVisible() const { return _Video && _Video->ActiveSelf(); }
bool TestAdPresenter::BannerVisible() const { return _Banner && _Banner->ActiveSelf(); }
std::string TestAdPresenter::CountdownText() const { return _Countdown ? _Countdown->text() : std::string(); }

void TestAdPresenter::PressClose() { Engine::TapsellPlus::CloseVideo(); }

void TestAdPresenter::Update() {
  if (BannerVisible()) PlaceBanner();
  if (!VideoVisible() || !_Countdown) return;
  const double left = Engine::TapsellPlus::VideoTimeLeft();
  const std::string text = left > 0 ? std::to_string(Engine::Mathf::CeilToInt(left)) : "0";
  if (_Countdown->text() != text) _Countdown->SetText(text);
}

}  // namespace Tarvo::Advertisement
