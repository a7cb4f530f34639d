/*
 * Reads and writes the word records in XML and tagged binary form and tracks whether they changed.
 * The dictionary handles its single field by hand, while Word and WordSetData each describe their
 * members once in Fields(), and their four stream methods work from that table, so both forms
 * cover the same members. Setters raise the dirty flag; loading fills the members directly and
 * then clears it.
 */
#include "game/words/WordRecords.h"

#include <tuple>
#include <utility>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
#include "io/IXmlElement.h"
#include "io/TaggedBody.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace IO = Tarvo::Framework::IO;
using namespace IO::FieldList;

namespace {

// Field tags of the binary form.
constexpr std::uint8_t kDictionaryWords = 1;

// Missing entries are dropped and the others keep their order, so the result can be shorter than
// the stored array.
std::vector<std::string> PresentStrings(std::vector<std::optional<std::string>> read) {
  std::vector<std::string> words;
  words.reserve(read.size());
  for (auto& word : read) {
    if (word) words.push_back(std::move(*word));
  }
  return words;
}

}  // namespace

// ---- WordDictionaryData ----

void WordDictionaryData::SetWords(std::vector<std::string> words) {
  if (words == _Words) return;
  _Words = std::move(words);
  _IsDirty = true;
}

void WordDictionaryData::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Words", _Words));
}

void WordDictionaryData::Save(IO::BinarySaveStream& stream) const {
  // Load has to name the same TagLength, or it would take bytes of a field for part of its length.
  IO::TaggedBodyWriter writer(stream, IO::TagLength::UInt);
  writer.Field(kDictionaryWords, [&](IO::BinarySaveStream& s) { s.Write(_Words); });
  writer.End();
}

void WordDictionaryData::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Words") _Words = PresentStrings(stream.ReadStringArray(child));
  }
  ClearDirty();
}

void WordDictionaryData::Load(IO::BinaryLoadStream& stream) {
  IO::TaggedBodyReader::Read(
      stream,
      [&](std::uint8_t tag, IO::BinaryLoadStream& s) {
        // Other tags are ignored, and a body without this tag leaves the words held before the
        // call.
        if (tag == kDictionaryWords) _Words = PresentStrings(s.ReadStringArray());
      },
      IO::TagLength::UInt);
  ClearDirty();
}

// ---- WordSetData::Word ----

std::shared_ptr<WordSetData::Word> WordSetData::Word::CreateWord(std::optional<std::string> text,
                                                                 std::optional<std::string> source,
                                                                 std::uint8_t difficulty) {
  // Members are set directly and not through the setters, so a new word starts out not dirty.
  auto word = CreateWord();
  word->_Text = std::move(text);
  word->_Source = std::move(source);
  word->_Difficulty = difficulty;
  return word;
}

void WordSetData::Word::SetText(std::optional<std::string> text) {
  if (text == _Text) return;
  _Text = std::move(text);
  _IsDirty = true;
}

void WordSetData::Word::SetSource(std::optional<std::string> source) {
  if (source == _Source) return;
  _Source = std::move(source);
  _IsDirty = true;
}

void WordSetData::Word::SetDifficulty(std::uint8_t difficulty) {
  if (difficulty == _Difficulty) return;
  _Difficulty = difficulty;
  _IsDirty = true;
}

// The return type is deduced, so this definition has to stand above the stream methods that use
// it. The tags are part of stored data: a field saved under one number is no longer matched once
// the number here changes.
const auto& WordSetData::Word::Fields() {
  static constexpr auto fields = std::tuple{Tagged(1, Field("Text", &Word::_Text)),
                                            Tagged(2, Field("Source", &Word::_Source)),
                                            Tagged(3, Field("Difficulty", &Word::_Difficulty))};
  return fields;
}

void WordSetData::Word::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  SaveFields(*this, e, stream, Fields());
}

void WordSetData::Word::Save(IO::BinarySaveStream& stream) const {
  SaveTagged(*this, stream, Fields(), IO::TagLength::Byte);
}

void WordSetData::Word::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  LoadFields(*this, e, stream, Fields());
  ClearDirty();
}

void WordSetData::Word::Load(IO::BinaryLoadStream& stream) {
  LoadTagged(*this, stream, Fields(), IO::TagLength::Byte);
  ClearDirty();
}

// ---- WordSetData ----

void WordSetData::SetId(std::int32_t id) {
  if (id == _Id) return;
  _Id = id;
  _IsDirty = true;
}

void WordSetData::SetWords(std::vector<WordPtr> words) {
  // Compares pointers, not contents: new objects with equal fields count as a change, while an
  // edit inside a held word does not pass through here and is found by IsDirty asking the words.
  if (words == _Words) return;
  _Words = std::move(words);
  _IsDirty = true;
}

bool WordSetData::IsDirty() const {
  if (_IsDirty) return true;
  for (const auto& word : _Words) {
    if (word && word->IsDirty()) return true;
  }
  return false;
}

void WordSetData::ClearDirtyAll() {
  _IsDirty = false;
  for (const auto& word : _Words) {
    if (word) word->ClearDirtyAll();
  }
}

const auto& WordSetData::Fields() {
  // CreateWord is overloaded; the typed pointer selects the version without arguments.
  static constexpr std::shared_ptr<Word> (*create)() = &Word::CreateWord;
  // Id stands before Words although its tag is higher. Fields are written in the order of this
  // tuple, so swapping the two would change the saved bytes.
  static constexpr auto fields =
      std::tuple{Tagged(2, Field("Id", &WordSetData::_Id)), Tagged(1, Records("Words", &WordSetData::_Words, create))};
  return fields;
}

void WordSetData::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const { SaveFields(*this, e, stream, Fields()); }

void WordSetData::Save(IO::BinarySaveStream& stream) const { SaveTagged(*this, stream, Fields(), IO::TagLength::UInt); }

void WordSetData::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  LoadFields(*this, e, stream, Fields());
  ClearDirty();
}

void WordSetData::Load(IO::BinaryLoadStream& stream) {
  LoadTagged(*this, stream, Fields(), IO::TagLength::UInt);
  // Resets only this record's own flag; ClearDirtyAll is the one that reaches the words.
  ClearDirty();
}
