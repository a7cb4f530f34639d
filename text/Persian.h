// The text facade every shown Persian text goes through. It owns the one
// shared letter table (Latin keyboard keys off) and the one shared converter
// (a pool of 100, ligatures on), created together on first use and kept for
// the run; it wraps text into lines before or after shaping, measures text by
// character count or with a font, strips markup tags, tests for Persian and
// writes numbers with Persian-script digits. Strings are UTF-8; widths and
// indices given to a CalcSizeMethod count UTF-16 code units. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "text/TextLayout.h"

namespace Tarvo::Framework::Text {

class IPersianCharacterMap;
class PersianCharacterMap;
class PersianTextConverter;

class Persian {
 public:
  // Size of text[startIndex, endIndex) (UTF-16 indices); userData as given to the caller.
  using CalcSizeMethod = std::function<float(std::u16string_view text, int startIndex,
                                             int endIndex, const std::any& userData)>;

  // The userData of the font measure; the font is borrowed for the call.
  struct FontData {
    const IFont* Font = nullptr;  // not a Ref: borrowed for the one measuring call
    int FontSize = 0;
    Tarvo::Framework::Text::FontStyle FontStyle = Tarvo::Framework::Text::FontStyle::Normal;
  };

  // Shared data.
  static void CheckData();
  static PersianTextConverter& GeConverterInstance();
  static PersianCharacterMap& GeCharacterMapInstance();
  // Tests only: drops the shared map and converter (references taken before
  // become invalid); the next call creates them afresh.
  static void Reset();

  // Full conversion: lines (and, with a positive size and a measure, wrapped
  // pieces) laid out bottom-up, then shaped as one text.
  static std::string Convert(std::string_view text, float wordWrapSize,
                             const CalcSizeMethod& calcSize, const std::any& userData);
  // Measured by character count; a width of 0 or less means no wrap.
  static std::string Convert(std::string_view text, int maxCharPerLine);
  // Measured with the font; without a font, no wrap.
  static std::string Convert(std::string_view text, float size, const IFont* font, int fontSize,
                             Tarvo::Framework::Text::FontStyle fontStyle);
  // Wrapped to the component's width minus 2; without a component, no wrap.
  static std::string Convert(std::string_view text, const ITextComponent* uiText);
  // The conversion without wrap, through the shared converter with
  // `characterMap` in place of the shared map, which is put back afterwards
  // (also when this throws).
  // A null map throws Engine::ArgumentNullException.
  static std::string Convert(std::string_view text,
                             std::shared_ptr<const IPersianCharacterMap> characterMap);
  // Decimal digits as U+0660..U+0669 in reading order; a negative value is
  // "-" followed by its converted magnitude (the most negative value included).
  static std::string Convert(std::int32_t i);
  static std::string Convert(std::uint32_t i);
  static std::string Convert(std::int64_t l);

  // Wrapping of already shaped text, whose reading runs from the end of the
  // string towards its start. Without a positive size or a measure (or a font),
  // the text comes back unchanged.
  static std::string WordWrap(std::string_view text, float wordWrapSize,
                              const CalcSizeMethod& calcSize, const std::any& userData);
  static std::string WordWrap(std::string_view text, int maxCharPerLine);
  static std::string WordWrap(std::string_view text, float size, const IFont* font, int fontSize,
                              Tarvo::Framework::Text::FontStyle fontStyle);
  // Width min(rect width - 2, rect width * 0.9); without a component, unchanged.
  static std::string WordWrap(std::string_view text, const ITextComponent* uiText);

  // One line of shaped text broken into lines, reading from the end.
  static std::string WordWrapLine(std::string_view text, float wordWrapSize,
                                  const CalcSizeMethod& calcSize, const std::any& userData);
  // One line of logical text broken at spaces into lines, laid out bottom-up.
  static std::string WordWrapBeforeConvert(std::string_view text, float wordWrapSize,
                                           const CalcSizeMethod& calcSize,
                                           const std::any& userData);

  // endIndex - startIndex.
  static float GetSizeByChar(std::u16string_view text, int startIndex, int endIndex,
                             const std::any& userData);
  // Width of the shaped piece without tags, set on one line in the font of a
  // FontData userData; any other userData throws std::bad_any_cast.
  static float GetSizeByFont(std::u16string_view text, int startIndex, int endIndex,
                             const std::any& userData);

  // The text without markup tags (see the .cpp for the treatment of stray brackets).
  static std::string RemoveTags(std::string_view str);

  // True when any code unit lies in U+0600..U+06FF or U+FE70..U+FEFF.
  static bool IsPersian(std::string_view text);
  static bool IsPersian(char16_t c);
};

}  // namespace Tarvo::Framework::Text
