// The building blocks of the game's scenes and templates: UI elements placed by
// anchors, rounded panels and drawn icons (textures made in code, shared for the
// run), texts in the game's one Persian font family, Persian labels (a source
// text in logical order shown shaped through PersianText) and buttons bound to a
// callable. Every helper makes its object under the given parent and returns the
// component it added; nothing here owns anything beyond the scene objects it makes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace Engine::UI

namespace Content {

// The game's palette (the judged colours are game/round/Colors.h).
Engine::Color Hex(unsigned rgb, float alpha = 1.0f);
inline const char* const kFont = "Noto Sans Arabic";
extern const Engine::Color kPageColor;     // page background
extern const Engine::Color kCardColor;     // panels on a page
extern const Engine::Color kInkColor;      // dark text on light tiles
extern const Engine::Color kAccentColor;   // main buttons
extern const Engine::Color kMutedColor;    // secondary buttons

// A child with a RectTransform that fills its parent.
Engine::UI::RectTransform& Element(const std::string& name, Engine::SceneObject& parent);
Engine::UI::RectTransform& Element(const std::string& name, Engine::UI::RectTransform& parent);
// Anchors and edge offsets in one call.
void Place(Engine::UI::RectTransform& rt, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
           Engine::Vector2 offsetMin = {0, 0}, Engine::Vector2 offsetMax = {0, 0});
// A fixed-size box whose centre sits at `anchor` (fractions of the parent) plus `offset`.
void Box(Engine::UI::RectTransform& rt, Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 offset = {0, 0});

// White shapes, tinted by the image's colour. An image with a colour that is not
// opaque needs a sprite: the window draws plain shapes opaque.
std::shared_ptr<Engine::UI::Sprite> WhiteSprite();
std::shared_ptr<Engine::UI::Sprite> RoundedSprite();  // sliced: corners of 24 px
std::shared_ptr<Engine::UI::Sprite> SmallRoundedSprite();  // sliced: corners of 8 px (narrow bars)
std::shared_ptr<Engine::UI::Sprite> CircleSprite();
std::shared_ptr<Engine::UI::Sprite> HeartSprite();
std::shared_ptr<Engine::UI::Sprite> GemSprite();
std::shared_ptr<Engine::UI::Sprite> StarSprite();
std::shared_ptr<Engine::UI::Sprite> SpeakerSprite();
std::shared_ptr<Engine::UI::Sprite> BackSprite();

// A rounded (sliced) panel of that colour on the element's object.
Engine::UI::Image& Panel(Engine::UI::RectTransform& rt, const Engine::Color& color);
Engine::UI::Image& Icon(Engine::UI::RectTransform& rt, std::shared_ptr<Engine::UI::Sprite> sprite,
                        const Engine::Color& color);

// A text in the game's font; not a raycast target.
Engine::UI::Text& Label(Engine::UI::RectTransform& rt, int size, const Engine::Color& color,
                        Engine::UI::TextAnchor anchor = Engine::UI::TextAnchor::MiddleCenter, bool bold = false);
// A Persian text: the returned source holds the logical text (code writes it, or the
// localized text of `key` when given); a child shows it shaped.
Engine::UI::Text& PersianLabel(Engine::UI::RectTransform& rt, int size, const Engine::Color& color,
                               const std::string& key = {},
                               Engine::UI::TextAnchor anchor = Engine::UI::TextAnchor::MiddleCenter, bool bold = false);

// A rounded button of that colour; `click` runs on every click (may be empty).
Engine::UI::Button& MakeButton(Engine::UI::RectTransform& rt, const Engine::Color& color,
                               std::function<void()> click = {});
// A button with a Persian caption of `key`; answers the caption's source text.
Engine::UI::Text& CaptionButton(Engine::UI::RectTransform& rt, const Engine::Color& color, const std::string& key,
                                int size, std::function<void()> click = {}, Engine::UI::Button** button = nullptr);

}  // namespace Content
