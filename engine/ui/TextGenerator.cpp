#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::UI {

namespace {

// A line is 1.2 em: the Arabic faces' own line gap (about 2.1 em) would make every
// text box twice as tall as the screens were drawn for.
constexpr float kLineHeightEm = 1.2f;
// Baseline below the line's middle, in em: centres both Persian and Latin glyphs.
constexpr float kBaselineBelowMiddleEm = 0.25f;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA" (quotes allowed) as 0xRRGGBBAA; false when malformed.
bool ParseColor(std::string_view value, std::uint32_t baseRgba, std::uint32_t& out) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (value.empty() || value[0] != '#') return false;
  value.remove_prefix(1);
  if (value.size() != 6 && value.size() != 8) return false;
  std::uint32_t v = 0;
  for (char c : value) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    v = (v << 4) | static_cast<std::uint32_t>(d);
  }
  const std::uint32_t baseAlpha = baseRgba & 0xFF;
  if (value.size() == 6) {
    out = (v << 8) | baseAlpha;
  } else {
    out = (v & 0xFFFFFF00u) | ((v & 0xFF) * baseAlpha / 255);
  }
  return true;
}

enum class TokenKind { Word, Space, Newline };
// A word, a run of spaces or a line break, in the look of its run: views into the
// runs, which outlive the tokens. (The scratch lists of this section are kept between
// calls, so that laying out a text allocates only for the lines it answers.)
struct Token {
  TokenKind kind;
  const TextRun* run;
  std::string_view text;
  float width = 0.0f;
};

void Tokenize(const std::vector<TextRun>& runs, const Font& font, int size, std::vector<Token>& tokens) {
  tokens.clear();
  for (const TextRun& run : runs) {
    size_t i = 0;
    const std::string& s = run.text;
    while (i < s.size()) {
      TokenKind kind = s[i] == '\n' ? TokenKind::Newline : s[i] == ' ' ? TokenKind::Space : TokenKind::Word;
      size_t j = i + 1;
      if (kind == TokenKind::Word) {
        while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
      } else if (kind == TokenKind::Space) {
        while (j < s.size() && s[j] == ' ') ++j;
      }
      Token t{kind, &run, std::string_view(), 0.0f};
      if (kind != TokenKind::Newline) {
        t.text = std::string_view(s).substr(i, j - i);
        t.width = font.MeasureWidth(t.text, size, run.style);
      }
      tokens.push_back(t);
      i = j;
    }
  }
}

// Runs that look alike (colour, its source, style) are one run.
bool SameLook(const TextRun& a, const TextRun& b) {
  return a.rgba == b.rgba && a.style == b.style && a.colorFromTag == b.colorFromTag;
}

// The next of `used` entries of a list kept between calls: an entry it held before is
// reused with the room its strings had.
template <class T>
T& NextEntry(std::vector<T>& list, size_t& used) {
  if (used == list.size()) list.emplace_back();
  return list[used++];
}

// Appends the token to the line's first `runs` runs.
void AppendRun(TextLine& line, size_t& runs, const Token& token) {
  if (runs > 0 && SameLook(line.runs[runs - 1], *token.run)) {
    line.runs[runs - 1].text += token.text;
  } else {
    TextRun& run = NextEntry(line.runs, runs);
    run.text.assign(token.text);
    run.rgba = token.run->rgba;
    run.style = token.run->style;
    run.colorFromTag = token.run->colorFromTag;
  }
  line.width += token.width;
}

// A unit of line breaking: one word (its pieces may span runs) or one run of spaces;
// its tokens are consecutive.
struct Unit {
  bool space = false;
  size_t first = 0, last = 0;  // tokens [first, last)
  float width = 0.0f;
};

// Whether a code unit sequence holds Arabic-script letters (shaped text included).
bool HasRightToLeft(const std::vector<Token>& tokens, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const std::string_view t = tokens[i].text;
    for (size_t k = 0; k + 1 < t.size(); ++k) {
      const auto c = static_cast<unsigned char>(t[k]);
      const auto d = static_cast<unsigned char>(t[k + 1]);
      // U+0600..U+06FF are D8..DB xx; U+FB50..U+FEFF are EF AD..BB xx.
      if (c >= 0xD8 && c <= 0xDB) return true;
      if (c == 0xEF && d >= 0xAD && d <= 0xBB) return true;
    }
  }
  return false;
}

// Greedy line breaking of one paragraph; a word wider than the line stays whole on
// its own line. Shaped right-to-left text arrives in visual order, its reading start
// at the string's end: it is broken from the end, so the first words read stay on
// the first line.
void BreakParagraph(const std::vector<Token>& tokens, size_t from, size_t to, float maxWidth,
                    std::vector<TextLine>& lines, size_t& used) {
  thread_local std::vector<Unit> units;
  thread_local std::vector<const Unit*> broken;  // the units of every line, line after line
  thread_local std::vector<size_t> starts;       // where each line begins in `broken`
  thread_local std::vector<const Unit*> pendingSpaces;
  units.clear();
  for (size_t i = from; i < to; ++i) {
    const Token& t = tokens[i];
    const bool space = t.kind == TokenKind::Space;
    if (units.empty() || units.back().space != space || space) units.push_back({space, i, i, 0.0f});
    units.back().last = i + 1;
    units.back().width += t.width;
  }
  const bool rtl = HasRightToLeft(tokens, from, to);
  if (rtl) std::reverse(units.begin(), units.end());
  broken.clear();
  starts.assign(1, 0);
  pendingSpaces.clear();
  float width = 0.0f;
  for (const Unit& u : units) {
    if (u.space) {
      pendingSpaces.push_back(&u);
      continue;
    }
    float spaceWidth = 0.0f;
    for (const Unit* s : pendingSpaces) spaceWidth += s->width;
    if (broken.size() > starts.back() && width + spaceWidth + u.width > maxWidth + 0.01f) {
      starts.push_back(broken.size());
      width = 0.0f;
    } else {
      for (const Unit* s : pendingSpaces) broken.push_back(s);
      width += spaceWidth;
    }
    pendingSpaces.clear();
    broken.push_back(&u);
    width += u.width;
  }
  // Spaces at the paragraph's end count on its last line (as typed).
  for (const Unit* s : pendingSpaces) broken.push_back(s);
  for (size_t l = 0; l < starts.size(); ++l) {
    const auto begin = broken.begin() + static_cast<std::ptrdiff_t>(starts[l]);
    const auto end = l + 1 < starts.size() ? broken.begin() + static_cast<std::ptrdiff_t>(starts[l + 1]) : broken.end();
    if (rtl) std::reverse(begin, end);
    TextLine& out = NextEntry(lines, used);
    out.width = out.x = out.y = 0.0f;
    size_t runs = 0;
    for (auto u = begin; u != end; ++u)
      for (size_t t = (*u)->first; t < (*u)->last; ++t) AppendRun(out, runs, tokens[t]);
    out.runs.resize(runs);
  }
}

// Into `lines`, whose entries it reuses.
void BreakLines(const std::vector<Token>& tokens, float maxWidth, std::vector<TextLine>& lines) {
  size_t used = 0;
  size_t start = 0;
  for (size_t i = 0; i <= tokens.size(); ++i) {
    if (i < tokens.size() && tokens[i].kind != TokenKind::Newline) continue;
    BreakParagraph(tokens, start, i, maxWidth, lines, used);
    start = i + 1;
  }
  lines.resize(used);
}

void ParseRunsInto(std::string_view text, bool richText, std::uint32_t rgba, FontStyle style,
                   std::vector<TextRun>& runs);

// The runs of the text, in a list kept between calls (valid until the next call).
const std::vector<TextRun>& RunsOf(std::string_view text, const TextSettings& settings) {
  thread_local std::vector<TextRun> runs;
  ParseRunsInto(text, settings.richText, settings.rgba, settings.fontStyle, runs);
  return runs;
}

void LinesAt(const std::vector<TextRun>& runs, const TextSettings& settings, int size, bool wrap,
             std::vector<TextLine>& lines) {
  thread_local std::vector<Token> tokens;
  Tokenize(runs, *settings.font, size, tokens);
  BreakLines(tokens, wrap ? settings.width : std::numeric_limits<float>::infinity(), lines);
}

std::vector<TextLine> LinesAt(const std::vector<TextRun>& runs, const TextSettings& settings, int size, bool wrap) {
  std::vector<TextLine> lines;
  LinesAt(runs, settings, size, wrap, lines);
  return lines;
}

bool Fits(const std::vector<TextLine>& lines, const TextSettings& settings, int size, bool wrap) {
  const float height = static_cast<float>(lines.size()) * TextGenerator::LineHeight(size, settings.lineSpacing);
  if (height > settings.height + 0.01f) return false;
  if (!wrap) return true;
  for (const auto& line : lines)
    if (line.width > settings.width + 0.01f) return false;
  return true;
}

}  // namespace

namespace {

void ParseRunsInto(std::string_view text, bool richText, std::uint32_t rgba, FontStyle style,
                   std::vector<TextRun>& runs) {
  size_t used = 0;
  std::vector<std::uint32_t> colors;
  int boldDepth = 0;
  auto current = [&]() {
    TextRun r;
    r.rgba = colors.empty() ? rgba : colors.back();
    r.colorFromTag = !colors.empty();
    r.style = style;
    if (boldDepth > 0) r.style = style == FontStyle::Italic ? FontStyle::BoldAndItalic : FontStyle::Bold;
    return r;
  };
  auto append = [&](std::string_view piece) {
    TextRun r = current();
    if (used > 0 && SameLook(runs[used - 1], r)) {
      runs[used - 1].text.append(piece);
      return;
    }
    TextRun& slot = NextEntry(runs, used);
    slot.text.assign(piece);
    slot.rgba = r.rgba;
    slot.style = r.style;
    slot.colorFromTag = r.colorFromTag;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        std::uint32_t c = 0;
        if (tag == "b") {
          ++boldDepth;
        } else if (tag == "/b") {
          if (boldDepth > 0) --boldDepth;
        } else if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), rgba, c)) {
          colors.push_back(c);
        } else if (tag == "/color") {
          if (!colors.empty()) colors.pop_back();
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    const size_t next = richText ? text.find('<', i + 1) : std::string_view::npos;
    const size_t end = next == std::string_view::npos ? text.size() : next;
    append(text.substr(i, end - i));
    i = end;
  }
  runs.resize(used);
}

}  // namespace

std::vector<TextRun> TextGenerator::ParseRuns(std::string_view text, bool richText, std::uint32_t rgba,
                                              FontStyle style) {
  std::vector<TextRun> runs;
  ParseRunsInto(text, richText, rgba, style, runs);
  return runs;
}

std::string TextGenerator::StripTags(std::string_view text) {
  std::string out;
  for (const auto& run : ParseRuns(text, true, 0xFFFFFFFFu, FontStyle::Normal)) out += run.text;
  return out;
}

float TextGenerator::LineHeight(int size, float lineSpacing) {
  return static_cast<float>(size) * kLineHeightEm * lineSpacing;
}

TextLayout TextGenerator::Layout(std::string_view text, const TextSettings& settings) {
  TextLayout layout;
  if (!settings.font) return layout;
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  int size = std::max(1, settings.fontSize);
  const std::vector<TextRun>& runs = RunsOf(text, settings);
  std::vector<TextLine> lines;
  if (settings.bestFit) {
    // Largest size in [min, max] whose lines fit the rectangle; the minimum when none does.
    const int minSize = std::max(1, settings.minSize);
    int lo = minSize, hi = std::max(lo, settings.maxSize);
    size = 0;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      auto candidate = LinesAt(runs, settings, mid, wrap);
      if (Fits(candidate, settings, mid, wrap)) {
        size = mid;
        lines = std::move(candidate);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    if (size == 0) {
      size = minSize;
      lines = LinesAt(runs, settings, size, wrap);
    }
  } else {
    lines = LinesAt(runs, settings, size, wrap);
  }
  layout.fontSize = size;
  layout.lines = std::move(lines);
  Place(layout, settings);
  return layout;
}

std::vector<TextLine> TextGenerator::Lines(std::string_view text, const TextSettings& settings, bool wrap) {
  std::vector<TextLine> lines;
  Lines(text, settings, wrap, lines);
  return lines;
}

void TextGenerator::Lines(std::string_view text, const TextSettings& settings, bool wrap,
                          std::vector<TextLine>& lines) {
  if (!settings.font) {
    lines.clear();
    return;
  }
  LinesAt(RunsOf(text, settings), settings, std::max(1, settings.fontSize), wrap, lines);
}

void TextGenerator::Place(TextLayout& layout, const TextSettings& settings) {
  std::vector<TextLine>& lines = layout.lines;
  layout.lineHeight = LineHeight(layout.fontSize, settings.lineSpacing);
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    // The first line always stays, so a box drawn a little too low still shows its text.
    size_t keep = 1;
    while (keep < lines.size() && static_cast<float>(keep + 1) * layout.lineHeight <= settings.height + 0.01f) ++keep;
    if (lines.size() > keep) lines.resize(keep);
  }
  if (lines.size() == 1 && lines[0].runs.empty()) lines.clear();
  const float total = static_cast<float>(lines.size()) * layout.lineHeight;
  const float top = (settings.height - total) * (1.0f - VerticalFractionFromBottom(settings.alignment));
  const float hf = HorizontalFraction(settings.alignment);
  float minX = std::numeric_limits<float>::infinity(), maxX = -minX;
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].x = (settings.width - lines[i].width) * hf;
    lines[i].y = top + static_cast<float>(i) * layout.lineHeight;
    minX = std::min(minX, lines[i].x);
    maxX = std::max(maxX, lines[i].x + lines[i].width);
  }
  layout.boxX = layout.boxY = layout.boxWidth = layout.boxHeight = 0.0f;
  if (!lines.empty()) {
    layout.boxX = minX;
    layout.boxY = top;
    layout.boxWidth = maxX - minX;
    layout.boxHeight = total;
  }
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
  if (!settings.font) return 0.0f;
  float width = 0.0f;
  for (const auto& line : LinesAt(RunsOf(text, settings), settings, std::max(1, settings.fontSize), false))
    width = std::max(width, line.width);
  return width;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings) {
  if (!settings.font) return 0.0f;
  const int size = std::max(1, settings.fontSize);
  auto lines = LinesAt(RunsOf(text, settings), settings, size, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
  if (lines.size() == 1 && lines[0].runs.empty()) return 0.0f;
  return static_cast<float>(lines.size()) * LineHeight(size, settings.lineSpacing);
}

PixelCanvas TextGenerator::Rasterize(const TextLayout& layout, const Font& font, float scale) {
  PixelCanvas canvas;
  Rasterize(layout, font, scale, canvas);
  return canvas;
}

void TextGenerator::Rasterize(const TextLayout& layout, const Font& font, float scale, PixelCanvas& canvas) {
  canvas.width = canvas.height = 0;
  canvas.rgba.clear();
  if (layout.lines.empty() || scale <= 0.0f) return;
  // Glyphs reach above and below their line box (tall letters, marks): pad by half an em.
  const float pad = static_cast<float>(layout.fontSize) * 0.5f;
  // Beyond what any screen shows, glyphs are cut off rather than drawn into a
  // texture no renderer could take.
  constexpr float kMaxPixels = 8192;
  canvas.width = static_cast<int>(std::min(kMaxPixels, std::ceil(layout.boxWidth * scale) + 2));
  canvas.height = static_cast<int>(std::min(kMaxPixels, std::ceil((layout.boxHeight + 2 * pad) * scale)));
  canvas.rgba.assign(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height) * 4, 0);
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale)));
  for (const auto& line : layout.lines) {
    float x = (line.x - layout.boxX) * scale + 1.0f;
    const float middle = (line.y - layout.boxY + pad + layout.lineHeight * 0.5f) * scale;
    const int baseline = static_cast<int>(std::lround(middle + kBaselineBelowMiddleEm * static_cast<float>(pixelSize)));
    for (const auto& run : line.runs) {
      x += static_cast<float>(font.DrawRun(canvas, run, pixelSize, static_cast<int>(std::lround(x)), baseline));
    }
  }
}

}  // namespace Engine::UI
