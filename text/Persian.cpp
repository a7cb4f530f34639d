#include "text/Persian.h"

#include <algorithm>
#include <vector>

#include "text/PersianCharacterMap.h"
#include "text/PersianTextConverter.h"
#include "text/Utf.h"

namespace Tarvo::Framework::Text {
namespace {

// Section index:
//   shared data          the one map and converter
//   string helpers       splitting, trimming, white space
//   line breakers        before and after shaping
//   facade operations    conversion, wrapping, measures, tags, tests, numbers

// --- shared data -----------------------------------------------------------

struct SharedData {
  std::shared_ptr<PersianCharacterMap> map;
  std::unique_ptr<PersianTextConverter> converter;
};

SharedData& Shared() {
  static SharedData data;
  return data;
}

// --- string helpers --------------------------------------------------------

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(u'\n', start);
    if (at == std::u16string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool IsSpaceOrLineEnd(char16_t c) { return c == u' ' || c == u'\r' || c == u'\n'; }

// Trims spaces, "\r" and "\n" from both ends.
std::u16string_view TrimLineEnds(std::u16string_view text) {
  while (!text.empty() && IsSpaceOrLineEnd(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpaceOrLineEnd(text.back())) text.remove_suffix(1);
  return text;
}

// White space as the platform's string functions count it.
bool IsWhiteSpace(char16_t c) {
  return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsEmptyOrWhiteSpace(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), IsWhiteSpace);
}

std::u16string_view TrimEndWhiteSpace(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  return TrimEndWhiteSpace(text);
}

bool WrapAsked(float size, const Persian::CalcSizeMethod& calcSize) {
  return size > 0 && static_cast<bool>(calcSize);
}

// --- line breakers -----------------------------------------------------------
//
// Each breaker cuts its line in one pass, judging every space once. That pass
// can keep a piece wider than the width although it holds a space: the space
// that caused a cut is not judged again on the new line, and the rest at the
// end is not measured (five four-letter words at 10 left three on the last
// line). Only such a piece is re-fitted, by a breaker that judges that space
// again and measures the rest; every other piece is kept as the pass cut it.

using Pieces = std::vector<std::u16string_view>;

bool IsBreak(char16_t c) { return c == u' ' || c == u'\n'; }

// Width of text without the spaces and line ends at either end.
float MeasureTrimmed(std::u16string_view text, const Persian::CalcSizeMethod& calcSize,
                     const std::any& userData) {
  text = TrimLineEnds(text);
  return calcSize(text, 0, static_cast<int>(text.size()), userData);
}

bool HasBreakInside(std::u16string_view text) {
  text = TrimWhiteSpace(text);
  return std::any_of(text.begin(), text.end(), IsBreak);
}

// Re-fits a trimmed logical line that is too wide: pieces in logical order.
void RefitBeforeConvert(std::u16string_view text, float size,
                        const Persian::CalcSizeMethod& calcSize, const std::any& userData,
                        Pieces& pieces) {
  const int length = static_cast<int>(text.size());
  int start = 0;
  int best = 0;
  // i == length stands for the end of the text.
  for (int i = 1; i <= length;) {
    const bool atEnd = i == length;
    if (!atEnd && text[static_cast<std::size_t>(i)] != u' ') {
      ++i;
      continue;
    }
    const float width = atEnd ? MeasureTrimmed(text.substr(static_cast<std::size_t>(start)),
                                               calcSize, userData)
                              : calcSize(text, start, i, userData);
    if (!atEnd && width <= size) best = i;
    if (width > size || (!atEnd && width >= size)) {
      if (best <= start) {
        if (atEnd) break;
        best = i;
      }
      pieces.push_back(TrimLineEnds(text.substr(static_cast<std::size_t>(start),
                                                static_cast<std::size_t>(best - start))));
      start = best + 1;
      if (best < i) continue;  // judge this space again on the new line
    }
    ++i;
  }
  if (start < length) pieces.push_back(TrimLineEnds(text.substr(static_cast<std::size_t>(start))));
}

void KeepBeforeConvert(std::u16string_view piece, float size,
                       const Persian::CalcSizeMethod& calcSize, const std::any& userData,
                       Pieces& pieces) {
  piece = TrimLineEnds(piece);
  if (HasBreakInside(piece) && MeasureTrimmed(piece, calcSize, userData) > size) {
    RefitBeforeConvert(piece, size, calcSize, userData, pieces);
    return;
  }
  pieces.push_back(piece);
}

// Logical text: breaks at the last space whose line still fits; a word wider
// than the line stays whole. Pieces come out last first, each followed by "\n",
// because the converter's reversal brings the first one back to the top.
std::u16string WordWrapBeforeConvert16(std::u16string_view text, float size,
                                       const Persian::CalcSizeMethod& calcSize,
                                       const std::any& userData) {
  if (!WrapAsked(size, calcSize)) return std::u16string(text);
  Pieces pieces;
  const int length = static_cast<int>(text.size());
  int start = 0;
  int best = 0;
  for (int i = 1; i < length; ++i) {
    if (text[static_cast<std::size_t>(i)] != u' ') continue;
    const float width = calcSize(text, start, i, userData);
    if (width <= size) best = i;
    if (width < size) continue;
    if (best <= start) best = i;
    KeepBeforeConvert(text.substr(static_cast<std::size_t>(start),
                                  static_cast<std::size_t>(best - start)),
                      size, calcSize, userData, pieces);
    start = best + 1;
  }
  if (start < length) {
    KeepBeforeConvert(text.substr(static_cast<std::size_t>(start)), size, calcSize, userData,
                      pieces);
  }

  std::u16string result;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    if (piece->empty()) continue;
    result += *piece;
    result += u'\n';
  }
  return result;
}

// Re-fits a piece of shaped text that is too wide: pieces in the order found.
void RefitLine(std::u16string_view text, float size, const Persian::CalcSizeMethod& calcSize,
               const std::any& userData, Pieces& pieces) {
  const int length = static_cast<int>(text.size());
  int end = length;
  int best = length;
  // i == -1 stands for the start of the text.
  for (int i = length - 1; i >= -1;) {
    const bool atStart = i < 0;
    if (!atStart && !IsBreak(text[static_cast<std::size_t>(i)])) {
      --i;
      continue;
    }
    // The rest ends its line at the result's end or before a space: its
    // trailing white space takes no room.
    const float width =
        atStart ? calcSize(text, 0, static_cast<int>(TrimEndWhiteSpace(text.substr(0, end)).size()),
                           userData)
                : calcSize(text, i, end, userData);
    if (!atStart && width <= size) best = i;
    if (width > size || (!atStart && width >= size)) {
      if (best >= end) {
        if (atStart) break;
        best = i;
      }
      pieces.push_back(text.substr(static_cast<std::size_t>(best + 1),
                                   static_cast<std::size_t>(end - best - 1)));
      end = best;
      if (best > i) continue;  // judge this space again on the new line
    }
    --i;
  }
  if (end > 0) pieces.push_back(text.substr(0, static_cast<std::size_t>(end)));
}

void KeepLine(std::u16string_view piece, float size, const Persian::CalcSizeMethod& calcSize,
              const std::any& userData, Pieces& pieces) {
  const std::u16string_view shown = TrimWhiteSpace(piece);
  if (HasBreakInside(shown) && calcSize(shown, 0, static_cast<int>(shown.size()), userData) > size) {
    RefitLine(piece, size, calcSize, userData, pieces);
    return;
  }
  pieces.push_back(piece);
}

// Shaped text, read from its end towards its start: pieces are cut at spaces
// and line breaks from the end, in the order found, and kept untrimmed.
std::u16string WordWrapLine16(std::u16string_view text, float size,
                              const Persian::CalcSizeMethod& calcSize, const std::any& userData) {
  if (!WrapAsked(size, calcSize)) return std::u16string(text);
  Pieces pieces;
  const int length = static_cast<int>(text.size());
  int end = length;
  int best = length;
  for (int i = length - 1; i >= 0; --i) {
    if (!IsBreak(text[static_cast<std::size_t>(i)])) continue;
    const float width = calcSize(text, i, end, userData);
    if (width <= size) best = i;
    if (width < size) continue;
    if (best >= end) best = i;
    KeepLine(text.substr(static_cast<std::size_t>(best + 1), static_cast<std::size_t>(end - best - 1)),
             size, calcSize, userData, pieces);
    end = best;
  }
  if (end > 0) KeepLine(text.substr(0, static_cast<std::size_t>(end)), size, calcSize, userData, pieces);

  std::u16string result;
  for (std::u16string_view piece : pieces) {
    if (IsEmptyOrWhiteSpace(piece)) continue;
    result += piece;
    result += u'\n';
  }
  result.resize(TrimEndWhiteSpace(result).size());
  return result;
}

std::u16string WordWrap16(std::u16string_view text, float size,
                          const Persian::CalcSizeMethod& calcSize, const std::any& userData) {
  if (!WrapAsked(size, calcSize)) return std::u16string(text);
  if (text.find(u'\n') == std::u16string_view::npos) {
    return WordWrapLine16(text, size, calcSize, userData);
  }
  std::u16string result;
  for (std::u16string_view part : SplitLines(text)) {
    result += WordWrapLine16(part, size, calcSize, userData);
    result += u'\n';
  }
  return std::u16string(TrimLineEnds(result));
}

}  // namespace

// --- facade operations -------------------------------------------------------

void Persian::CheckData() {
  SharedData& data = Shared();
  if (data.converter) return;
  data.map = std::make_shared<PersianCharacterMap>(false);
  data.converter = std::make_unique<PersianTextConverter>(data.map, 100);
}

PersianTextConverter& Persian::GeConverterInstance() {
  CheckData();
  return *Shared().converter;
}

PersianCharacterMap& Persian::GeCharacterMapInstance() {
  CheckData();
  return *Shared().map;
}

void Persian::Reset() {
  Shared().converter.reset();
  Shared().map.reset();
}

std::string Persian::Convert(std::string_view text, float wordWrapSize,
                             const CalcSizeMethod& calcSize, const std::any& userData) {
  CheckData();
  PersianTextConverter& converter = *Shared().converter;
  const bool wrap = WrapAsked(wordWrapSize, calcSize);
  // One line and no wrap: straight through, allocating only the result.
  if (!wrap && text.find('\n') == std::string_view::npos) return converter.Convert(text);

  const std::u16string source = Utf::ToUtf16(text);
  std::u16string laidOut;
  const std::vector<std::u16string_view> parts = SplitLines(source);
  // Bottom-up: the converter reverses the whole text, which brings the first
  // line back to the top with every line in visual order.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (*part == u"\r") continue;
    // The "\r" of a "\r\n" line end would otherwise land at the start of the
    // next line once the text is reversed.
    std::u16string_view line = *part;
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    const std::u16string pieces = WordWrapBeforeConvert16(line, wordWrapSize, calcSize, userData);
    laidOut += pieces;
    // Wrapped pieces already end with "\n"; a second one would add an empty line.
    if (pieces.empty() || pieces.back() != u'\n') laidOut += u'\n';
  }
  return Utf::ToUtf8(converter.Convert(TrimLineEnds(laidOut)));
}

std::string Persian::Convert(std::string_view text, int maxCharPerLine) {
  // No width and one line: straight to the converter, without setting up a measure.
  if (maxCharPerLine <= 0 && text.find('\n') == std::string_view::npos) {
    CheckData();
    return Shared().converter->Convert(text);
  }
  return Convert(text, static_cast<float>(maxCharPerLine), GetSizeByChar, std::any());
}

std::string Persian::Convert(std::string_view text, float size, const IFont* font, int fontSize,
                             Tarvo::Framework::Text::FontStyle fontStyle) {
  if (font == nullptr) return Convert(text, 0.0f, CalcSizeMethod(), std::any());
  return Convert(text, size, GetSizeByFont, std::any(FontData{font, fontSize, fontStyle}));
}

std::string Persian::Convert(std::string_view text, const ITextComponent* uiText) {
  if (uiText == nullptr) return Convert(text, -1);
  return Convert(text, uiText->RectWidth() - 2, uiText->Font(), uiText->FontSize(),
                 uiText->FontStyle());
}

std::string Persian::Convert(std::string_view text,
                             std::shared_ptr<const IPersianCharacterMap> characterMap) {
  CheckData();
  PersianTextConverter& converter = *Shared().converter;
  std::shared_ptr<const IPersianCharacterMap> shared = converter.CharacterMap();
  converter.SetCharacterMap(std::move(characterMap));  // a null map throws; the shared one stays
  struct PutBack {
    PersianTextConverter& converter;
    std::shared_ptr<const IPersianCharacterMap>& map;
    ~PutBack() { converter.SetCharacterMap(std::move(map)); }
  } putBack{converter, shared};
  // The full conversion without wrap, so that lines keep their order.
  return Convert(text, 0.0f, CalcSizeMethod(), std::any());
}

std::string Persian::Convert(std::int32_t i) {
  // Widened first: the magnitude of the most negative value does not fit.
  return Convert(static_cast<std::int64_t>(i));
}

std::string Persian::Convert(std::uint32_t i) { return Convert(std::to_string(i), -1); }

std::string Persian::Convert(std::int64_t l) {
  if (l >= 0) return Convert(std::to_string(l), -1);
  const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(l);
  std::string text = "-";
  text += Convert(std::to_string(magnitude), -1);
  return text;
}

std::string Persian::WordWrap(std::string_view text, float wordWrapSize,
                              const CalcSizeMethod& calcSize, const std::any& userData) {
  if (!WrapAsked(wordWrapSize, calcSize)) return std::string(text);
  return Utf::ToUtf8(WordWrap16(Utf::ToUtf16(text), wordWrapSize, calcSize, userData));
}

std::string Persian::WordWrap(std::string_view text, int maxCharPerLine) {
  return WordWrap(text, static_cast<float>(maxCharPerLine), GetSizeByChar, std::any());
}

std::string Persian::WordWrap(std::string_view text, float size, const IFont* font, int fontSize,
                              Tarvo::Framework::Text::FontStyle fontStyle) {
  if (font == nullptr) return std::string(text);
  return WordWrap(text, size, GetSizeByFont, std::any(FontData{font, fontSize, fontStyle}));
}

std::string Persian::WordWrap(std::string_view text, const ITextComponent* uiText) {
  if (uiText == nullptr) return std::string(text);
  const float width = uiText->RectWidth();
  return WordWrap(text, std::min(width - 2, width * 0.9f), uiText->Font(), uiText->FontSize(),
                  uiText->FontStyle());
}

std::string Persian::WordWrapLine(std::string_view text, float wordWrapSize,
                                  const CalcSizeMethod& calcSize, const std::any& userData) {
  if (!WrapAsked(wordWrapSize, calcSize)) return std::string(text);
  return Utf::ToUtf8(WordWrapLine16(Utf::ToUtf16(text), wordWrapSize, calcSize, userData));
}

std::string Persian::WordWrapBeforeConvert(std::string_view text, float wordWrapSize,
                                           const CalcSizeMethod& calcSize,
                                           const std::any& userData) {
  if (!WrapAsked(wordWrapSize, calcSize)) return std::string(text);
  return Utf::ToUtf8(WordWrapBeforeConvert16(Utf::ToUtf16(text), wordWrapSize, calcSize, userData));
}

float Persian::GetSizeByChar(std::u16string_view, int startIndex, int endIndex, const std::any&) {
  return static_cast<float>(endIndex - startIndex);
}

float Persian::GetSizeByFont(std::u16string_view text, int startIndex, int endIndex,
                             const std::any& userData) {
  const auto& fontData = std::any_cast<const FontData&>(userData);
  if (fontData.Font == nullptr) return 0;
  const std::u16string_view piece = text.substr(static_cast<std::size_t>(startIndex),
                                                static_cast<std::size_t>(endIndex - startIndex));
  const std::string shaped = Convert(RemoveTags(Utf::ToUtf8(piece)), -1);
  return fontData.Font->LineWidth(shaped, fontData.FontSize, fontData.FontStyle);
}

std::string Persian::RemoveTags(std::string_view str) {
  if (str.find_first_of("<>") == std::string_view::npos) return std::string(str);
  // "<" and ">" are ASCII, so walking bytes never splits a UTF-8 sequence.
  std::string kept;
  int depth = 0;
  for (char c : str) {
    if (c == '<') {
      ++depth;
      continue;
    }
    if (c == '>') {
      // A stray ">" ends a tag that began before the text: drop what came before it.
      if (--depth < 0) {
        kept.clear();
        depth = 0;
      }
      continue;
    }
    if (depth == 0) kept += c;
  }
  return kept;
}

bool Persian::IsPersian(char16_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool Persian::IsPersian(std::string_view text) {
  if (text.empty()) return false;
  const std::u16string units = Utf::ToUtf16(text);
  return std::any_of(units.begin(), units.end(), [](char16_t c) { return IsPersian(c); });
}

}  // namespace Tarvo::Framework::Text
