// Shapes a single-line text input while the user types. The input shows the
// shaped text in visual order and hands back its whole content after every
// edit: the last result with the typed characters inserted (or one deleted)
// at the caret. The characters that differ from the last result are the new
// ones; they are placed as right-to-left typing places them, left-to-right
// runs stay in reading order, and everything is reshaped. Text already in the
// last result is not shaped twice: it keeps its visual order.
// Only a null map fails (Engine::ArgumentNullException); one converter per input.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/CharInfo.h"
#include "text/IPersianCharacterMap.h"
#include "text/ITextConverter.h"

namespace Tarvo::Framework::Text {

class PersianTextFieldConverter : public ITextConverter {
 public:
  PersianTextFieldConverter(std::shared_ptr<const IPersianCharacterMap> characterMap, int maxLength);

  // The new visual text, also kept as LastConvertedText.
  std::string Convert(std::string_view text) override;
  std::u16string Convert(std::u16string_view text);

  // LastConvertedText in logical order (code units reversed); empty when there is none.
  std::string TextToSave() const;

  const std::shared_ptr<const IPersianCharacterMap>& CharacterMap() const { return _CharacterMap; }
  void SetCharacterMap(std::shared_ptr<const IPersianCharacterMap> characterMap);
  int MaxLength() const { return _MaxLength; }
  // Grows the work arrays like EnsureCharSize: the arrays always hold MaxLength slots.
  void SetMaxLength(int value) { EnsureCharSize(value); }
  // The text of the last call (visual order); setting it changes what the next call compares with.
  std::string LastConvertedText() const;
  void SetLastConvertedText(std::string_view text);
  bool ConvertLigature() const { return _ConvertLigature; }
  void SetConvertLigature(bool value) { _ConvertLigature = value; }

  void EnsureCharSize(int textLength);

 private:
  void Reposition(int length);

  std::shared_ptr<const IPersianCharacterMap> _CharacterMap;
  int _MaxLength = 0;
  bool _ConvertLigature = false;
  std::u16string _LastConvertedText;
  std::vector<CharInfo> _SourceChars;
  std::vector<int> _RepositionedChars;  // record index per output slot; -1: empty
  std::u16string _Scratch;
};

}  // namespace Tarvo::Framework::Text
