/*
 * Holds what a backend gets without overriding anything: a text size estimate, a caret position
 * derived from it, and the process clipboard. It also keeps the one current backend that controls
 * draw to. CaretX calls the virtual MeasureText, so a backend that overrides only the measure gets
 * matching carets.
 */
#include "engine/gui/GuiBackend.h"

#include <algorithm>

#include "engine/ui/Clipboard.h"

namespace Engine::GUI {

float GuiBackend::CaretX(std::string_view line, std::size_t offset, const GUIStyle& style) const {
  const std::string_view prefix = line.substr(0, std::min(offset, line.size()));
  if (prefix.empty()) return 0;
  // MeasureText includes the style's padding, which is taken off again to count from the line's
  // edge. At size 16, three letters give 24.
  return std::max(0.0f, MeasureText(prefix, style, 0).x - static_cast<float>(style.padding.horizontal()));
}

std::string GuiBackend::ClipboardText() const { return UI::Clipboard::Text(); }
void GuiBackend::SetClipboardText(std::string_view text) { UI::Clipboard::SetText(text); }

namespace {
GuiBackend*& CurrentBackend() {
  static GuiBackend* backend = nullptr;
  return backend;
}
}  // namespace

void GuiBackend::SetCurrent(GuiBackend* backend) { CurrentBackend() = backend; }
GuiBackend* GuiBackend::Current() { return CurrentBackend(); }

Vector2 GuiBackend::MeasureText(std::string_view text, const GUIStyle& style, float wrapWidth) const {
  const float size = static_cast<float>(style.fontSize > 0 ? style.fontSize : 16);
  float widest = 0, line = 0;
  int lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) == 0x80) continue;  // continuation bytes belong to the code point before
    // Breaks before the character that would pass the width: at size 16 and width 20, the third
    // character (24) starts a new line.
    if (b == '\n' || (wrapWidth > 0 && line + size * 0.5f > wrapWidth)) {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      if (b == '\n') continue;
    }
    line += size * 0.5f;
  }
  widest = std::max(widest, line);
  return {widest + static_cast<float>(style.padding.horizontal()),
          static_cast<float>(lines) * size * 1.2f + static_cast<float>(style.padding.vertical())};
}

const char* ToString(ControlKind kind) {
  // Indexed by the enum's value, so the order must match ControlKind.
  static constexpr const char* kNames[] = {
      "Box", "Label", "Button", "RepeatButton", "Toggle", "TextField", "TextArea", "PasswordField",
      "HorizontalSlider", "HorizontalSliderThumb", "VerticalSlider", "VerticalSliderThumb",
      "SelectionGrid", "Toolbar", "Texture", "ScrollView", "HorizontalScrollbar", "VerticalScrollbar",
      "ScrollbarThumb", "Group", "Window",
  };
  const auto i = static_cast<size_t>(kind);
  return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace Engine::GUI
