#include "game/words/WordRecords.h"

#include <utility>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/TaggedBody.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace IO = Tarvo::Framework::IO;

namespace {

// Field tags of the binary form.
constexpr std::uint8_t kDictionaryWords = 1;
constexpr std::uint8_t kSetWords = 1;
constexpr std::uint8_t kSetId = 2;
constexpr std::uint8_t kWordText = 1;
constexpr std::uint8_t kWordSource = 2;
constexpr std::uint8_t kWordDifficulty = 3;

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
        if (tag == kDictionaryWords) _Words = PresentStrings(s.ReadStringArray());
      },
      IO::TagLength::UInt);
  ClearDirty();
}

// ---- WordSetData::Word ----

std::shared_ptr<WordSetData::Word> WordSetData::Word::CreateWord(std::optional<std::string> text,
                                                                 std::optional<std::string> source,
                                                                 std::uint8_t difficulty) {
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

void WordSetData::Word::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Text", _Text));
  e.AppendChild(stream.Create("Source", _Source));
  e.AppendChild(stream.Create("Difficulty", _Difficulty));
}

void WordSetData::Word::Save(IO::BinarySaveStream& stream) const {
  IO::TaggedBodyWriter writer(stream, IO::TagLength::Byte);
  writer.Field(kWordText, [&](IO::BinarySaveStream& s) { s.Write(_Text); });
  writer.Field(kWordSource, [&](IO::BinarySaveStream& s) { s.Write(_Source); });
  writer.Field(kWordDifficulty, [&](IO::BinarySaveStream& s) { s.Write(_Difficulty); });
  writer.End();
}

void WordSetData::Word::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Text") _Text = stream.ReadString(child);
    if (child.Name() == "Source") _Source = stream.ReadString(child);
    if (child.Name() == "Difficulty") _Difficulty = stream.ReadByte(child);
  }
  ClearDirty();
}

void WordSetData::Word::Load(IO::BinaryLoadStream& stream) {
  IO::TaggedBodyReader::Read(
      stream,
      [&](std::uint8_t tag, IO::BinaryLoadStream& s) {
        if (tag == kWordText) _Text = s.ReadString();
        if (tag == kWordSource) _Source = s.ReadString();
        if (tag == kWordDifficulty) _Difficulty = s.ReadByte();
      },
      IO::TagLength::Byte);
  ClearDirty();
}

// ---- WordSetData ----

void WordSetData::SetId(std::int32_t id) {
  if (id == _Id) return;
  _Id = id;
  _IsDirty = true;
}

void WordSetData::SetWords(std::vector<WordPtr> words) {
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

void WordSetData::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Id", _Id));
  e.AppendChild(stream.Create("Words", _Words));
}

void WordSetData::Save(IO::BinarySaveStream& stream) const {
  IO::TaggedBodyWriter writer(stream, IO::TagLength::UInt);
  writer.Field(kSetId, [&](IO::BinarySaveStream& s) { s.Write(_Id); });
  writer.Field(kSetWords, [&](IO::BinarySaveStream& s) { s.Write(_Words); });
  writer.End();
}

void WordSetData::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Id") _Id = stream.ReadInt(child);
    if (child.Name() == "Words") _Words = stream.ReadSavableArray<Word>(child, [] { return Word::CreateWord(); });
  }
  ClearDirty();
}

void WordSetData::Load(IO::BinaryLoadStream& stream) {
  IO::TaggedBodyReader::Read(
      stream,
      [&](std::uint8_t tag, IO::BinaryLoadStream& s) {
        if (tag == kSetId) _Id = s.ReadInt();
        if (tag == kSetWords) _Words = s.ReadSavableArray<Word>([] { return Word::CreateWord(); });
      },
      IO::TagLength::UInt);
  ClearDirty();
}
