// SdlGuiBackend: the immediate-mode GUI in the SDL window. While it lives it is the
// current GUI backend (the one before it comes back when it dies). The repaint's
// calls become quads - a flat or textured background per state, the text laid out
// with the screen UI's fonts, images with their texture coordinates - through the
// GUI matrix (so rotated and scaled controls stay exact), clipped to their group,
// lower depth on top. The window appends them after the UI tree (AppendTo). Text
// goes through the text shaper first when one is set (the game sets the Persian
// shaping, which turns right-to-left text into presentation forms in visual order;
// left-to-right text comes back as it was). SDL events become GUI events (HandleSdl),
// one frame's worth at a time. Rasterised texts are kept while they are drawn:
// an idle repaint allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gui/GuiBackend.h"
#include "engine/ui/DrawList.h"

union SDL_Event;

namespace Engine {

namespace UI {
class Texture2D;
}

class SdlGuiBackend final : public GUI::GuiBackend {
 public:
  using TextShaper = std::function<std::string(std::string_view)>;

  SdlGuiBackend();
  ~SdlGuiBackend() override;
  SdlGuiBackend(const SdlGuiBackend&) = delete;
  SdlGuiBackend& operator=(const SdlGuiBackend&) = delete;

  void SetTextShaper(TextShaper shaper) { _shaper = std::move(shaper); }
  // Which texts read right to left: their caret is placed in the shaped text from
  // its right edge (the shaper puts the text's end at the left).
  void SetRightToLeft(std::function<bool(std::string_view)> test) { _rightToLeft = std::move(test); }
  float CaretX(std::string_view line, std::size_t offset, const GUI::GUIStyle& style) const override;
  bool RightToLeft(std::string_view line) const override { return _rightToLeft && _rightToLeft(line); }
  // Window points to GUI pixels, per axis (a high-density display has more pixels than points).
  void SetPointScale(Vector2 scale) { _pointScale = scale; }

  void BeginRepaint() override;
  void Draw(const GUI::DrawCall& call) override;
  void EndRepaint() override;
  Vector2 MeasureText(std::string_view text, const GUI::GUIStyle& style, float wrapWidth) const override;
  std::span<const GUI::Event> Events() override;
  Vector2 ScreenSize() const override;

  // The start of a frame's input: the last frame's events are dropped.
  void BeginEvents();
  void HandleSdl(const SDL_Event& e);
  // Appends the last repaint's quads to the window's list (screen pixels, y up).
  void AppendTo(UI::DrawList& list) const;
  std::size_t quadCount() const { return _quads.size(); }
  std::size_t cachedTexts() const { return _texts.size(); }

 private:
  struct Quad {
    const UI::Texture* texture = nullptr;
    bool clipped = false;
    Rect clip;  // screen pixels, y up
    UI::UIVertex v[4];
    int depth = 0;
    std::uint32_t order = 0;
  };
  struct CachedText {
    std::shared_ptr<UI::Texture2D> texture;
    float left = 0, top = 0;  // from the content rect's top-left corner, GUI units
    std::uint64_t lastRepaint = 0;
  };
  void AddQuad(const GUI::DrawCall& call, const Rect& r, const UI::Texture* texture, Rect uv, Color color);
  void AddText(const GUI::DrawCall& call, const GUI::GUIStyle& style, const Rect& content, std::string_view text,
               Color color);

  std::vector<Quad> _quads;
  mutable std::vector<std::uint32_t> _sorted;  // scratch of AppendTo, kept
  std::vector<GUI::Event> _events;
  std::unordered_map<std::uint64_t, CachedText> _texts;
  std::string _shaped;
  TextShaper _shaper;
  std::function<bool(std::string_view)> _rightToLeft;
  Vector2 _pointScale{1, 1};
  Vector2 _pointer;
  bool _held = false;
  std::uint64_t _repaint = 0;
  GuiBackend* _previous;
};

}  // namespace Engine
