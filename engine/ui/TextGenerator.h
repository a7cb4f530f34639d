// TextGenerator: lays out a (rich) text inside a rectangle: parses the <color=#RRGGBB>
// and <b> tags, breaks lines at "\n" and, with wrapping on, at spaces, picks the best-fit
// size, aligns lines by the text anchor, and rasterises the result into pixels.
// Pure functions over a Font; no state. A missing font gives an empty layout.
// Units are layout (canvas) units; y grows downwards from the rectangle's top edge
// inside a layout, as rows of pixels do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextSettings {
  std::shared_ptr<Font> font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  std::uint32_t rgba = 0xFFFFFFFFu;  // colour of text outside <color> tags
  float width = 0.0f;                // the rectangle
  float height = 0.0f;
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0.0f;
  float x = 0.0f;  // left edge, from the rectangle's left edge
  float y = 0.0f;  // top edge, from the rectangle's top edge (downwards)
};

struct TextLayout {
  int fontSize = 0;  // the size used (best fit may change it)
  float lineHeight = 0.0f;
  std::vector<TextLine> lines;
  // Box around all lines, from the rectangle's top-left corner (y downwards).
  float boxX = 0.0f, boxY = 0.0f, boxWidth = 0.0f, boxHeight = 0.0f;
};

class TextGenerator {
 public:
  // Runs of the text: tags parsed when `richText`, else the text as one run.
  // Unknown or malformed tags stay in the text as written.
  static std::vector<TextRun> ParseRuns(std::string_view text, bool richText, std::uint32_t rgba, FontStyle style);
  // Text without the markup tags that ParseRuns understands.
  static std::string StripTags(std::string_view text);

  static TextLayout Layout(std::string_view text, const TextSettings& settings);
  // The text broken into lines at settings.fontSize, not yet placed: at "\n" only
  // without `wrap`, also at spaces to fit settings.width with it.
  static std::vector<TextLine> Lines(std::string_view text, const TextSettings& settings, bool wrap);
  // The same into `lines`, reusing the room its lines and runs had (a text laid out
  // again and again allocates nothing once its buffers are grown).
  static void Lines(std::string_view text, const TextSettings& settings, bool wrap, std::vector<TextLine>& lines);
  // Places layout.lines, broken at layout.fontSize, in the rectangle of `settings` as
  // the last steps of Layout do: lines below the height cut when truncating, each line
  // aligned, the box around them found. (Layout = Lines, then Place.)
  static void Place(TextLayout& layout, const TextSettings& settings);
  // Width of the widest line without wrapping, at settings.fontSize.
  static float PreferredWidth(std::string_view text, const TextSettings& settings);
  // Height of the lines when wrapped to settings.width, at settings.fontSize.
  static float PreferredHeight(std::string_view text, const TextSettings& settings);
  // Line height at `size` with the given spacing.
  static float LineHeight(int size, float lineSpacing);

  // Draws a layout at `scale` pixels per unit into a canvas that covers its box.
  static PixelCanvas Rasterize(const TextLayout& layout, const Font& font, float scale);
  // The same into `canvas`, reusing its buffer.
  static void Rasterize(const TextLayout& layout, const Font& font, float scale, PixelCanvas& canvas);
};

}  // namespace Engine::UI
