// Answer lists: the words that may be hidden in a round of one length, each
// with a difficulty. Decoded once, on Load, from the _Data block (a WordSetData
// in binary form); an asset without _Data is an empty list, one whose _Data does
// not decode is empty and the error is logged. Lookups by index outside the
// list give the empty text. Instance(): see WordAssetLookup.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/words/WordAssetLookup.h"
#include "game/words/WordRecords.h"

class WordSet {
 public:
  virtual ~WordSet() = default;

  // Set in the editor: the record in binary form; the source is for authoring only.
  std::vector<std::uint8_t> _Data;
  std::vector<std::uint8_t> _Source;

  virtual int WordLength() const = 0;

  bool IsLoaded() const { return _Words.has_value(); }
  int Count() const { return _Words ? static_cast<int>(_Words->size()) : 0; }
  void Load();
  // The words in stored order; empty before loading.
  const std::vector<WordSetData::WordPtr>& GetWords() const;
  // Text of the word at the index.
  std::string operator[](int index) const;
  // Text of a word drawn with the engine's random range.
  std::string GetRandom() const;
  // Reorders by ascending difficulty, randomly within one difficulty.
  void Shuffle();

 private:
  std::optional<std::vector<WordSetData::WordPtr>> _Words;
};

#define WORD_SET_CLASS(Class, Name, Path, Length)                                    \
  class Class final : public WordSet {                                               \
   public:                                                                           \
    static constexpr const char* AssetName = Name;                                   \
    static constexpr const char* AssetPath = Path;                                   \
    static constexpr const char* AssetExtension = ".asset";                          \
    static WordSet& Instance() { return detail::FindWordAsset<WordSet, Class>(); }  \
    int WordLength() const override { return Length; }                              \
  };

WORD_SET_CLASS(WordSet4, "WordSet4", "Resources", 4)
WORD_SET_CLASS(WordSet5, "WordSet5", "Resources", 5)
WORD_SET_CLASS(WordSet6, "WordSet6", "Editor", 6)

#undef WORD_SET_CLASS
