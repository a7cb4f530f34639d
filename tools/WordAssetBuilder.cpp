#include "tools/WordAssetBuilder.h"

#include "game/words/WordDictionary.h"
#include "game/words/WordRecords.h"
#include "game/words/WordSet.h"
#include "io/SaveUtil.h"

namespace WordAssetBuilder {

namespace {

using Tarvo::Framework::IO::SaveUtil;

std::vector<std::uint8_t> SourceBlock(const std::string& source) { return {source.begin(), source.end()}; }

WordAssetFile Dictionary(const std::vector<WordFilter::Entry>& entries, int minLength, int maxLength,
                         const std::string& source) {
  std::vector<std::string> words;
  for (const WordFilter::Entry& entry : entries) {
    if (entry.Length < minLength || entry.Length > maxLength) continue;
    words.push_back(WordFilter::DictionarySpelling(*WordFilter::Letters(entry.Word)));
  }
  WordDictionaryData data;
  data.SetWords(std::move(words));
  return {SaveUtil::SaveToBinaryContent(data), SourceBlock(source)};
}

WordAssetFile Set(const std::vector<WordFilter::Entry>& entries, int length, const std::string& source) {
  std::vector<WordSetData::WordPtr> words;
  for (const WordFilter::Entry& entry : entries) {
    if (!entry.Hidden || entry.Length != length) continue;
    words.push_back(WordSetData::Word::CreateWord(entry.Word, entry.Source, entry.Difficulty));
  }
  WordSetData data;
  data.SetWords(std::move(words));
  return {SaveUtil::SaveToBinaryContent(data), SourceBlock(source)};
}

// Resources are found by name, editor assets only by their path.
template <class T>
Asset Make(WordAssetFile file) {
  const std::string path = std::string(T::AssetPath) == "Resources"
                               ? std::string(T::AssetName) + ".bytes"
                               : std::string("Assets/") + T::AssetPath + "/" + T::AssetName + T::AssetExtension;
  return {T::AssetName, path, std::move(file)};
}

}  // namespace

std::vector<Asset> Build(const std::vector<WordFilter::Entry>& entries, const std::string& source) {
  std::vector<Asset> assets;
  assets.push_back(Make<WordDictionary4>(Dictionary(entries, 4, 4, source)));
  assets.push_back(Make<WordDictionary5>(Dictionary(entries, 5, 5, source)));
  assets.push_back(Make<WordDictionary6>(Dictionary(entries, 6, 6, source)));
  assets.push_back(Make<WordDictionaryAll>(Dictionary(entries, 4, 6, source)));
  assets.push_back(Make<WordSet4>(Set(entries, 4, source)));
  assets.push_back(Make<WordSet5>(Set(entries, 5, source)));
  assets.push_back(Make<WordSet6>(Set(entries, 6, source)));
  return assets;
}

}  // namespace WordAssetBuilder
