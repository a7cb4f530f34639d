// Dictionaries: the sets of words a guess of a given length may be, each word
// spelled with the isolated forms of its letters. The asset's words are
// decoded once, on Load, from its _Data block (a WordDictionaryData in binary
// form); an asset whose _Data or _Source is empty, or whose _Data does not
// decode, is an empty dictionary (a decoding error is dropped silently).
// Exist is an exact string test. Instance(): see WordAssetLookup.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/words/WordAssetLookup.h"

class WordDictionary {
 public:
  virtual ~WordDictionary() = default;

  // Set in the editor: the record in binary form, and the list's authoring source.
  std::vector<std::uint8_t> _Data;
  std::vector<std::uint8_t> _Source;

  virtual std::vector<int> WordLengths() const = 0;

  bool IsLoaded() const { return _Dictionary.has_value(); }
  int Count() const { return _Dictionary ? static_cast<int>(_Dictionary->size()) : 0; }
  // Builds the set; does nothing once it exists.
  void Load();
  bool Exist(std::string_view word) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::optional<std::unordered_set<std::string, Hash, std::equal_to<>>> _Dictionary;
};

#define WORD_DICTIONARY_CLASS(Class, Name, Path, ...)                                   \
  class Class final : public WordDictionary {                                           \
   public:                                                                              \
    static constexpr const char* AssetName = Name;                                      \
    static constexpr const char* AssetPath = Path;                                      \
    static constexpr const char* AssetExtension = ".asset";                             \
    static WordDictionary& Instance() { return detail::FindWordAsset<WordDictionary, Class>(); } \
    std::vector<int> WordLengths() const override { return {__VA_ARGS__}; }             \
  };

WORD_DICTIONARY_CLASS(WordDictionary4, "WordDictionary4", "Resources", 4)
WORD_DICTIONARY_CLASS(WordDictionary5, "WordDictionary5", "Resources", 5)
WORD_DICTIONARY_CLASS(WordDictionary6, "WordDictionary6", "Editor", 6)
WORD_DICTIONARY_CLASS(WordDictionaryAll, "AllWords", "Editor", 4, 5, 6)

#undef WORD_DICTIONARY_CLASS
