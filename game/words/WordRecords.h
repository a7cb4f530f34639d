// The decoded content of the word assets, and one chunk of the word queue.
//
//   WordDictionaryData   every word of a dictionary (isolated letter forms)
//   WordSetData          an answer list or a queue chunk: Id and Words
//   WordSetData::Word    one answer: Text (hidden letters), Source (shown), Difficulty
//
// Saved records: setters mark a record dirty only on change; IsDirty of a
// WordSetData also looks at its words. Binary form: tagged bodies, 4-byte field
// lengths in the two outer records, 1-byte lengths in a word, so a word's field
// (presence byte, length and UTF-8 bytes) is at most 255 bytes: a longer one
// fails the write (InvalidOperationException). Readers skip unknown tags, end
// quietly at the end of the data and pass other errors on. A null string reads
// as empty and a null dictionary word is dropped; a null word entry reads as
// an empty word in the binary form and as an empty slot (nullptr) in the XML form.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/IStreamable.h"

// The dirty flag of the three records, and their four stream operations.
class WordRecord : public Tarvo::Framework::IO::ISavable {
 public:
  bool IsDirty() const override { return _IsDirty; }
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override { _IsDirty = false; }

 protected:
  bool _IsDirty = false;
};

#define WORD_RECORD_STREAMS                                                                                       \
  void Save(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlSaveStream& stream) const override;   \
  void Save(Tarvo::Framework::IO::BinarySaveStream& stream) const override;                                       \
  void Load(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlLoadStream& stream) override;          \
  void Load(Tarvo::Framework::IO::BinaryLoadStream& stream) override;

class WordDictionaryData final : public WordRecord {
 public:
  static std::shared_ptr<WordDictionaryData> CreateWordDictionaryData() {
    return std::make_shared<WordDictionaryData>();
  }

  const std::vector<std::string>& Words() const { return _Words; }
  void SetWords(std::vector<std::string> words);

  WORD_RECORD_STREAMS

 private:
  std::vector<std::string> _Words;
};

class WordSetData final : public WordRecord {
 public:
  class Word final : public WordRecord {
   public:
    static std::shared_ptr<Word> CreateWord() { return std::make_shared<Word>(); }
    static std::shared_ptr<Word> CreateWord(std::optional<std::string> text, std::optional<std::string> source,
                                            std::uint8_t difficulty);

    // Null and empty are kept apart: a record read and written again keeps its bytes.
    const std::optional<std::string>& Text() const { return _Text; }
    void SetText(std::optional<std::string> text);
    const std::optional<std::string>& Source() const { return _Source; }
    void SetSource(std::optional<std::string> source);
    std::uint8_t Difficulty() const { return _Difficulty; }
    void SetDifficulty(std::uint8_t difficulty);

    WORD_RECORD_STREAMS

   private:
    static const auto& Fields();

    std::optional<std::string> _Text;
    std::optional<std::string> _Source;
    std::uint8_t _Difficulty = 0;
  };

  using WordPtr = std::shared_ptr<Word>;

  static std::shared_ptr<WordSetData> CreateWordSetData() { return std::make_shared<WordSetData>(); }

  std::int32_t Id() const { return _Id; }
  void SetId(std::int32_t id);
  const std::vector<WordPtr>& Words() const { return _Words; }
  void SetWords(std::vector<WordPtr> words);

  // Also true when a word is dirty; ClearDirtyAll clears the words too.
  bool IsDirty() const override;
  void ClearDirtyAll() override;

  WORD_RECORD_STREAMS

 private:
  static const auto& Fields();

  std::int32_t _Id = 0;
  std::vector<WordPtr> _Words;
};

#undef WORD_RECORD_STREAMS
