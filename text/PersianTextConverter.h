// Shapes Persian text in logical order into what a renderer without Arabic
// shaping or bidirectional layout draws left to right: contextual presentation
// forms from the letter table, the whole text reversed into visual order with
// left-to-right runs (digits, Latin, unmapped characters) put back in reading
// order, then the ligature list applied. Code units without a table entry pass
// through. Not reentrant: the work pool is reused by every call (allocated
// once, grown only for longer texts), so a call allocates only its result.
// A null map (constructor or setter) throws Engine::ArgumentNullException.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/CharInfo.h"
#include "text/IPersianCharacterMap.h"
#include "text/ITextConverter.h"
#include "text/PersianShapingTable.h"

namespace Tarvo::Framework::Text {

class PersianCharacterMap;

class PersianTextConverter : public ITextConverter {
 public:
  // A replacement applied to the output; Source is in visual order.
  struct Ligature {
    std::u16string Source;
    std::u16string Replace;
  };

  PersianTextConverter(std::shared_ptr<const IPersianCharacterMap> characterMap, int maxLength);

  std::string Convert(std::string_view text) override;
  std::u16string Convert(std::u16string_view text);
  // Shapes into `out` (UTF-16), reusing its capacity: no allocation once it is large enough.
  void ConvertInto(std::u16string_view text, std::u16string& out);

  const std::shared_ptr<const IPersianCharacterMap>& CharacterMap() const { return _CharacterMap; }
  void SetCharacterMap(std::shared_ptr<const IPersianCharacterMap> characterMap);
  // When set, the output stays in logical order (no reversal).
  bool RightToLeft() const { return _RightToLeft; }
  void SetRightToLeft(bool value) { _RightToLeft = value; }
  bool ConvertLigature() const { return _ConvertLigature; }
  void SetConvertLigature(bool value) { _ConvertLigature = value; }
  int MaxLength() const { return _MaxLength; }

  // Grows the pool to textLength positions when it is smaller; never shrinks it.
  void EnsureCharSize(int textLength);

  // Appends to the ligature list (UTF-8). An empty source throws Engine::ArgumentException.
  void AddLigature(std::string_view source, std::string_view replace);
  void AddLigature(std::u16string source, std::u16string replace);
  // Lam-alef (isolated, then final) and the word for God, in that order.
  void AddDefaultLigatures();
  const std::vector<Ligature>& Ligatures() const { return _Ligatures; }
  static const std::vector<Ligature>& DefaultLigatures();

  // Reverses chars[startIndex..endIndex], both inclusive; nothing when startIndex >= endIndex.
  static void Reverse(std::span<CharInfo> chars, int startIndex, int endIndex);
  // Replaces every occurrence of ligature.Source in text, left to right, non-overlapping.
  // `scratch` is used only when the replacement is longer than its source.
  static void ApplyLigature(std::u16string& text, const Ligature& ligature, std::u16string& scratch);

 private:
  std::shared_ptr<const IPersianCharacterMap> _CharacterMap;
  const PersianCharacterMap* _Table = nullptr;  // not a Ref: _CharacterMap itself, which owns it beside
  bool _RightToLeft = false;
  bool _ConvertLigature = true;
  int _MaxLength = 0;
  std::vector<std::uint8_t> _Classes;  // how the reordering treats each output position
  PersianShapingTable _Shaping;        // the letter table laid flat, when it is one
  int _CallsSinceLayout = 0;
  std::vector<Ligature> _Ligatures;
  bool _DefaultLigaturesOnly = false;  // the list is the default one: applied in one pass
  // Reused buffers of the UTF-8 entry point and of the ligature step.
  std::u16string _Input;
  std::u16string _Output;
  std::u16string _Scratch;
  std::string _Utf8;
};

}  // namespace Tarvo::Framework::Text
