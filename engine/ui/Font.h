// Font: a typeface found by family name through fontconfig, measured and
// rasterised with SDL_ttf (which needs no display). Glyphs the face lacks are
// taken from the fallback faces (DejaVu Sans), so Latin digits inside Persian
// text still show. Text is laid out left to right exactly as given: callers
// pass already shaped strings (presentation forms in visual order).
// Persian shapes: the texts write the digits four to six as U+0664-U+0666 and
// kaf in the Arabic kaf's forms U+FED9-U+FEDC, which every face draws in their
// Arabic shapes. Measuring and drawing take those code points' glyphs from
// U+06F4-U+06F6 and keheh's forms U+FB8E-U+FB91 instead (when a face has them),
// so a Persian reader sees "۴" and "یک"; the strings themselves stay untouched.
// Fonts are shared (std::shared_ptr) and live in a process-wide cache;
// Find() answers nullptr only when fontconfig knows no font file at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One run of text in one colour and style, measured or drawn as a unit.
struct TextRun {
  std::string text;
  std::uint32_t rgba = 0xFFFFFFFFu;  // 0xRRGGBBAA
  FontStyle style = FontStyle::Normal;
  bool colorFromTag = false;          // colour set by a <color> tag, not by the component
};

// Premultiplied-free 8-bit RGBA canvas that runs are rasterised into.
struct PixelCanvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows from the top
};

class Font {
 public:
  // The face fontconfig picks for the family (its own substitute when the family is
  // not installed); nullptr when no font file can be found at all.
  static std::shared_ptr<Font> Find(std::string_view family);
  // "Noto Sans Arabic", else "DejaVu Sans", else whatever fontconfig offers.
  static std::shared_ptr<Font> Default();
  // Drops the cache and closes every SDL_ttf face (tests).
  static void ResetCache();

  // The code point whose glyph draws `cp` (itself unless it has a Persian shape).
  static std::uint32_t PersianShape(std::uint32_t cp);

  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }

  // Width of one line in layout units at `size` (pixels per em), kerning applied.
  float MeasureWidth(std::string_view utf8, int size, FontStyle style = FontStyle::Normal) const;
  // Line metrics at `size`: ascent above the baseline, descent below (positive), line skip.
  int Ascent(int size) const;
  int Descent(int size) const;
  int LineHeight(int size) const;

  // Draws `run` with its left edge at x and its baseline at `baseline` (pixels from the
  // canvas top), alpha-blended over what the canvas holds; answers its width, as
  // MeasureWidth() would.
  int DrawRun(PixelCanvas& canvas, const TextRun& run, int size, int x, int baseline) const;

  struct Impl;
  Font(std::string name, std::string path, std::vector<std::string> fallbacks);

 private:
  std::string _name;
  std::string _path;
  std::vector<std::string> _fallbacks;  // font files tried for glyphs the main face lacks
};

}  // namespace Engine::UI
