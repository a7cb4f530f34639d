#include "game/content/ContentComponents.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/round/CharBlock.h"
#include "game/round/GamePage.h"
#include "game/round/Keyboard.h"
#include "ui/layout/FitLayoutGroups.h"
#include "ui/pages/MenuManager.h"

namespace Content {

Engine::Transform& PopIn::Animated() {
  if (Engine::Transform* target = Target.Get()) return *target;
  return transform();
}

void PopIn::OnEnable() {
  _Elapsed = 0;
  Animated().SetLocalScale(From);
}

void PopIn::OnDisable() {
  if (_Elapsed < 0) return;
  _Elapsed = -1;
  Animated().SetLocalScale(Engine::Vector3::one);
}

void PopIn::Update() {
  if (_Elapsed < 0) return;
  _Elapsed += Engine::Time::unscaledDeltaTime();
  const float t = Duration > 0 ? std::min(_Elapsed / Duration, 1.0f) : 1.0f;
  const float ease = 1 - (1 - t) * (1 - t);  // eases out
  Animated().SetLocalScale(Engine::Vector3(From.x + (1 - From.x) * ease, From.y + (1 - From.y) * ease,
                                            From.z + (1 - From.z) * ease));
  if (t >= 1) _Elapsed = -1;
}

void SquareTile::OnRectTransformDimensionsChange() {
  Engine::UI::RectTransform* tile = Tile.Get();
  auto* own = Engine::UI::RectTransform::Of(gameObject());
  if (tile == nullptr || own == nullptr) return;
  const Engine::Rect r = own->rect();
  const float side = std::max(std::min(r.width, r.height) * (1 - Gap), 0.0f);
  if (tile->sizeDelta() == Engine::Vector2(side, side)) return;
  tile->SetAnchorMin({0.5f, 0.5f});
  tile->SetAnchorMax({0.5f, 0.5f});
  tile->SetSizeDelta({side, side});
  tile->SetAnchoredPosition({0, 0});
}

void SquareCells::Fit() {
  auto* grid = GetComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
  auto* own = Engine::UI::RectTransform::Of(gameObject());
  if (grid == nullptr || own == nullptr) return;
  // Columns, not children: blocks being replaced are still children until the frame ends.
  const int cells = grid->Columns;
  const Engine::Rect r = own->rect();
  const int pad = cells > 0 ? static_cast<int>(std::max((r.width - r.height * static_cast<float>(cells)) / 2, 0.0f)) : 0;
  Engine::UI::RectOffset padding = grid->padding();
  padding.left = pad;
  padding.right = pad;
  grid->SetPadding(padding);
}

void TileInk::Awake() {
  _Block = GetComponent<CharBlock>();
  _Key = GetComponent<KeyboardKey>();
}

KeyState TileInk::Current() const {
  if (const CharBlock* block = _Block.Get()) return block->State();
  if (const KeyboardKey* key = _Key.Get()) return key->State();
  return KeyState::Normal;
}

void TileInk::LateUpdate() {
  const int state = static_cast<int>(Current());
  if (state == _Shown) return;
  _Shown = state;
  if (Engine::UI::Text* label = Label.Get())
    label->SetColor(static_cast<KeyState>(state) == KeyState::Normal ? Dark : Light);
}

void GroupFade::OnEnable() {
  _Elapsed = 0;
  if (Engine::UI::CanvasGroup* group = Group.Get()) group->SetAlpha(From);
}

void GroupFade::Update() {
  if (_Elapsed < 0) return;
  _Elapsed += Engine::Time::unscaledDeltaTime();
  const float t = Duration > 0 ? std::min(_Elapsed / Duration, 1.0f) : 1.0f;
  if (Engine::UI::CanvasGroup* group = Group.Get()) group->SetAlpha(From + (To - From) * t);
  if (t >= 1) _Elapsed = -1;
}

void HideAfter::Update() {
  _Elapsed += Engine::Time::unscaledDeltaTime();
  if (_Elapsed >= Seconds) gameObject().SetActive(false);
}

namespace {
std::function<float()>& BannerHeightSource() {
  static std::function<float()> source;
  return source;
}
}  // namespace

void BannerRoom::SetBannerHeight(std::function<float()> height) { BannerHeightSource() = std::move(height); }

void BannerRoom::Update() {
  Engine::UI::CanvasScaler* scaler = Scaler.Get();
  Engine::UI::RectTransform* frame = Frame.Get();
  if (scaler == nullptr || frame == nullptr || Reference.x <= 0 || Reference.y <= 0) return;
  const float w = static_cast<float>(Engine::UI::Screen::width());
  const float h = static_cast<float>(Engine::UI::Screen::height());
  const auto& source = BannerHeightSource();
  // A banner over half the screen would leave no game: it is drawn over the game instead.
  float banner = source ? std::clamp(source(), 0.0f, h) : 0.0f;
  if (banner > h / 2) banner = 0;
  const Engine::Vector3 now(w, h, banner);
  if (now == _Fitted || w <= 0 || h <= 0) return;
  _Fitted = now;
  // The scaler takes the smaller of width / reference.x and height / reference.y,
  // so a taller reference fits the frame into the height above the banner.
  scaler->referenceResolution = {Reference.x, Reference.y * h / (h - banner)};
  const float scale = std::min(w / Reference.x, (h - banner) / Reference.y);
  frame->SetAnchoredPosition({0, banner / (2 * scale)});
}

void TypedLetters::OnEnable() {
  const Engine::Ref<TypedLetters> self(this);
  _Token = Engine::UI::EventSystem::textTyped().Add([self](std::string_view utf8) {
    if (TypedLetters* typed = self.Get()) typed->OnText(utf8);
  });
}

void TypedLetters::OnDisable() { Engine::UI::EventSystem::textTyped().Remove(_Token); }

bool TypedLetters::Playing() const {
  const GamePage* page = Page.Get();
  // What the round refuses (a locked keyboard, a submit at the wrong time) it
  // refuses here as for the on-screen keys.
  if (page == nullptr || page->Keyboard() == nullptr) return false;
  const Tarvo::Framework::UI::MenuManager* menu = page->Menu();
  return menu != nullptr && !menu->IsBusy() && menu->TopPage() == page && menu->TopDialog() == nullptr;
}

void TypedLetters::OnText(std::string_view utf8) {
  if (!Playing()) return;
  for (PersianChar c : ::Keyboard::ConvertText(utf8)) {
    if (c != PersianChar::None) Page->Keyboard()->Click(c);
  }
}

void TypedLetters::Update() {
  if (!Playing()) return;
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Backspace)) Page->Keyboard()->Click(PersianChar::None);
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Return)) Page->Submit();
}

}  // namespace Content
