// What the immediate-mode GUI draws with: content (text and image, borrowed for
// the one call), per-state looks, styles and skins. A style is a value; a skin
// holds the built-in styles and named custom ones. GetStyle of an unknown name
// warns and answers GUIStyle::none(); FindStyle answers nullptr.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {
class Texture;
}

namespace Engine::GUI {

using UI::FontStyle;
using UI::TextAnchor;

// Text and image of one control. Borrows: valid only during the call it is passed to.
struct GUIContent {
  std::string_view text;
  const UI::Texture* image = nullptr;
  std::string_view tooltip;

  GUIContent() = default;
  GUIContent(const char* t) : text(t != nullptr ? t : "") {}  // NOLINT: implicit, as callers write labels
  GUIContent(std::string_view t) : text(t) {}                 // NOLINT
  GUIContent(const std::string& t) : text(t) {}               // NOLINT
  explicit GUIContent(const UI::Texture* i) : image(i) {}
  GUIContent(std::string_view t, const UI::Texture* i, std::string_view tip = {}) : text(t), image(i), tooltip(tip) {}
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  // Grows (Add) or shrinks (Remove) a rect by the offsets.
  Rect Add(const Rect& r) const;
  Rect Remove(const Rect& r) const;
};

// One state's look: a background (texture, else a flat colour; alpha 0 = none) and the text colour.
struct GUIStyleState {
  std::shared_ptr<UI::Texture> background;
  Color backgroundColor{0, 0, 0, 0};
  Color textColor{0, 0, 0, 1};
};

enum class TextClipping { Overflow, Clip };
enum class ImagePosition { ImageLeft, ImageAbove, ImageOnly, TextOnly };

struct GUIStyle {
  std::string name;
  GUIStyleState normal, hover, active, focused;
  GUIStyleState onNormal, onHover, onActive, onFocused;  // the looks of a control that is on
  RectOffset border, margin, padding, overflow;
  std::shared_ptr<UI::Font> font;  // empty: the skin's font
  int fontSize = 0;                // 0: the backend's default size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool richText = true;
  TextClipping clipping = TextClipping::Clip;
  ImagePosition imagePosition = ImagePosition::ImageLeft;
  Vector2 contentOffset;
  float fixedWidth = 0.0f, fixedHeight = 0.0f;
  bool stretchWidth = true, stretchHeight = false;

  GUIStyle() = default;
  explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

  // The look for a control's flags: on first, then active, focused, hover, normal.
  const GUIStyleState& StateFor(bool on, bool hover, bool active, bool focused) const;
  // An empty style: draws nothing of its own, text in black.
  static const GUIStyle& none();
};

class GUISkin {
 public:
  GUISkin();  // the built-in look: dark boxes and buttons, light text

  std::string name = "default";
  std::shared_ptr<UI::Font> font;
  GUIStyle box, label, textField, textArea, button, toggle, window;
  GUIStyle horizontalSlider, horizontalSliderThumb, verticalSlider, verticalSliderThumb;
  GUIStyle horizontalScrollbar, horizontalScrollbarThumb, verticalScrollbar, verticalScrollbarThumb;
  GUIStyle scrollView;
  std::vector<GUIStyle> customStyles;

  // A built-in or custom style by name (case-insensitive); nullptr when none has it.
  const GUIStyle* FindStyle(std::string_view styleName) const;
  const GUIStyle& GetStyle(std::string_view styleName) const;
};

}  // namespace Engine::GUI
