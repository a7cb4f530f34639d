#include "game/content/ContentKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/localization/Localization.h"
#include "engine/math/Color32.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "ui/localization/LocalizedComponents.h"
#include "ui/localization/PersianText.h"

namespace Content {

using Engine::Vector2;
using Engine::UI::RectTransform;

Engine::Color Hex(unsigned rgb, float alpha) {
  return Engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}

const Engine::Color kPageColor = Hex(0x1F2A44);
const Engine::Color kCardColor = Hex(0x2C3A5A);
const Engine::Color kInkColor = Hex(0x1B1B1B);
const Engine::Color kAccentColor = Hex(0x05A85A);
const Engine::Color kMutedColor = Hex(0x4A5A7E);

RectTransform& Element(const std::string& name, Engine::SceneObject& parent) {
  auto object = Engine::SceneObject::Create(name, &parent);
  RectTransform& rt = object->AddComponent<RectTransform>();
  Place(rt, {0, 0}, {1, 1});
  return rt;
}

RectTransform& Element(const std::string& name, RectTransform& parent) { return Element(name, parent.gameObject()); }

void Place(RectTransform& rt, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  rt.SetPivot({0.5f, 0.5f});
  rt.SetOffsetMin(offsetMin);
  rt.SetOffsetMax(offsetMax);
}

void Box(RectTransform& rt, Vector2 anchor, Vector2 size, Vector2 offset) {
  rt.SetAnchorMin(anchor);
  rt.SetAnchorMax(anchor);
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(offset);
}

namespace {

// A white shape from a coverage function over [0,1]^2 (y up), 4x supersampled.
template <class Inside>
std::shared_ptr<Engine::UI::Sprite> Shape(const char* name, int size, Inside inside, float border = 0) {
  auto texture = std::make_shared<Engine::UI::Texture2D>(size, size);
  std::vector<Engine::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / static_cast<float>(size);
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / static_cast<float>(size);
          if (inside(u, v)) ++hits;
        }
      }
      pixels[static_cast<std::size_t>(y * size + x)] = Engine::Color32(255, 255, 255, static_cast<std::uint8_t>(hits * 255 / 16));
    }
  }
  texture->SetPixels32(std::move(pixels));
  texture->name = name;
  texture->Apply();
  auto sprite = Engine::UI::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                           {0.5f, 0.5f}, 100.0f, Engine::Vector4(border, border, border, border));
  sprite->name = name;
  return sprite;
}

}  // namespace

std::shared_ptr<Engine::UI::Sprite> WhiteSprite() {
  static const auto sprite = Shape("White", 4, [](float, float) { return true; });
  return sprite;
}

std::shared_ptr<Engine::UI::Sprite> RoundedSprite() {
  static const auto sprite = Shape("Rounded", 64, [](float u, float v) {
    constexpr float r = 24.0f / 64.0f;
    const float dx = std::max({r - u, u - (1 - r), 0.0f});
    const float dy = std::max({r - v, v - (1 - r), 0.0f});
    return dx * dx + dy * dy <= r * r;
  }, 24.0f);
  return sprite;
}

std::shared_ptr<Engine::UI::Sprite> SmallRoundedSprite() {
  static const auto sprite = Shape("SmallRounded", 32, [](float u, float v) {
    constexpr float r = 8.0f / 32.0f;
    const float dx = std::max({r - u, u - (1 - r), 0.0f});
    const float dy = std::max({r - v, v - (1 - r), 0.0f});
    return dx * dx + dy * dy <= r * r;
  }, 8.0f);
  return sprite;
}

std::shared_ptr<Engine::UI::Sprite> CircleSprite() {
  static const auto sprite = Shape("Circle", 64, [](float u, float v) {
    return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.25f;
  });
  return sprite;
}

std::shared_ptr<Engine::UI::Sprite> HeartSprite() {
  static const auto sprite = Shape("Heart", 64, [](float u, float v) {
    // (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, scaled into the square.
    const float x = (u - 0.5f) * 2.6f;
    const float y = (v - 0.45f) * 2.6f;
    const float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
  });
  return sprite;
}

std::shared_ptr<Engine::UI::Sprite> GemSprite() {
  static const auto sprite = Shape("Gem", 64, [](float u, float v) {
    // A cut gem: a flat top band over a pointed bottom.
    const float x = std::fabs(u - 0.5f);
    if (v > 0.62f) return v < 0.88f && x < 0.5f - (v - 0.62f) * 0.8f;
    return x < (v - 0.08f) * 0.5f / 0.54f;
  });
  return sprite;
}

std::shared_ptr<Engine::UI::Sprite> StarSprite() {
  static const auto sprite = Shape("Star", 64, [](float u, float v) {
    const float x = u - 0.5f, y = v - 0.47f;
    const float r = std::sqrt(x * x + y * y);
    const float a = std::atan2(y, x) - 1.5707963f;
    const float k = std::cos(2.5f * a);  // five points
    return r < 0.2f + 0.28f * std::pow(std::fabs(k), 3.0f);
  });
  return sprite;
}

std::shared_ptr<Engine::UI::Sprite> SpeakerSprite() {
  static const auto sprite = Shape("Speaker", 64, [](float u, float v) {
    const float y = std::fabs(v - 0.5f);
    if (u > 0.15f && u < 0.35f) return y < 0.14f;
    if (u >= 0.35f && u < 0.6f) return y < 0.14f + (u - 0.35f) * 1.2f;
    const float d = std::sqrt((u - 0.45f) * (u - 0.45f) + (v - 0.5f) * (v - 0.5f));
    return u >= 0.66f && std::fabs(d - 0.32f) < 0.04f && y < 0.25f;
  });
  return sprite;
}

std::shared_ptr<Engine::UI::Sprite> BackSprite() {
  static const auto sprite = Shape("Back", 64, [](float u, float v) {
    // A chevron pointing right: "back" in a right-to-left screen.
    const float y = std::fabs(v - 0.5f);
    const float d = u - (0.7f - y);
    return d > -0.12f && d < 0.02f && y < 0.32f;
  });
  return sprite;
}

Engine::UI::Image& Panel(RectTransform& rt, const Engine::Color& color) {
  auto& image = rt.gameObject().AddComponent<Engine::UI::Image>();
  image.SetSprite(RoundedSprite());
  image.SetType(Engine::UI::Image::Type::Sliced);
  image.SetColor(color);
  return image;
}

Engine::UI::Image& Icon(RectTransform& rt, std::shared_ptr<Engine::UI::Sprite> sprite, const Engine::Color& color) {
  auto& image = rt.gameObject().AddComponent<Engine::UI::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

Engine::UI::Text& Label(RectTransform& rt, int size, const Engine::Color& color, Engine::UI::TextAnchor anchor, bool bold) {
  auto& text = rt.gameObject().AddComponent<Engine::UI::Text>();
  text.SetFontName(kFont);
  text.SetFontSize(size);
  text.SetColor(color);
  text.SetAlignment(anchor);
  text.SetFontStyle(bold ? Engine::UI::FontStyle::Bold : Engine::UI::FontStyle::Normal);
  text.SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Overflow);
  text.SetRaycastTarget(false);
  return text;
}

Engine::UI::Text& PersianLabel(RectTransform& rt, int size, const Engine::Color& color, const std::string& key,
                               Engine::UI::TextAnchor anchor, bool bold) {
  Engine::UI::Text& source = Label(rt, size, color, anchor, bold);
  if (!key.empty()) {
    auto& localized = rt.gameObject().AddComponent<Tarvo::Framework::UI::LocalizedText>();
    localized.Key = key;
    localized.FontId = -1;
  }
  RectTransform& shown = Element("Shown", rt);
  Engine::UI::Text& converted = Label(shown, size, color, anchor, bold);
  auto& persian = rt.gameObject().AddComponent<Tarvo::Framework::UI::PersianText>();
  persian.Source = &source;
  persian.Converted = &converted;
  persian.WordWrap = &converted;
  return source;
}

Engine::UI::Button& MakeButton(RectTransform& rt, const Engine::Color& color, std::function<void()> click) {
  Engine::UI::Image& image = Panel(rt, color);
  auto& button = rt.gameObject().AddComponent<Engine::UI::Button>();
  button.SetTargetGraphic(&image);
  if (click) button.onClick().Add(std::move(click));
  return button;
}

Engine::UI::Text& CaptionButton(RectTransform& rt, const Engine::Color& color, const std::string& key, int size,
                                std::function<void()> click, Engine::UI::Button** button) {
  Engine::UI::Button& b = MakeButton(rt, color, std::move(click));
  if (button != nullptr) *button = &b;
  RectTransform& caption = Element("Caption", rt);
  return PersianLabel(caption, size, Engine::Color(1, 1, 1, 1), key, Engine::UI::TextAnchor::MiddleCenter, true);
}

}  // namespace Content
