/*
 * Decodes the word list on Load and answers lookups and reordering from the decoded copy. Before
 * Load the count is 0, so lookups give the empty text and Shuffle does nothing.
 */
#include "game/words/WordSet.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "io/SaveUtil.h"

void WordSet::Load() {
  if (_Words) return;
  // Set before decoding, so a failed or empty block still counts as loaded and a second Load does
  // not try again.
  _Words.emplace();
  if (_Data.empty()) {
    _Words->reserve(5000);
    return;
  }
  WordSetData data;
  try {
    Tarvo::Framework::IO::SaveUtil::LoadFromBinaryContent(_Data, data);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Exception: ") + e.what());
    // Drops whatever was read before the error.
    data = WordSetData();
  }
  *_Words = data.Words();
}

const std::vector<WordSetData::WordPtr>& WordSet::GetWords() const {
  static const std::vector<WordSetData::WordPtr> kNone;
  return _Words ? *_Words : kNone;
}

std::string WordSet::operator[](int index) const {
  if (index < 0 || index >= Count()) return {};
  const auto& word = (*_Words)[static_cast<std::size_t>(index)];
  return word ? word->Text().value_or(std::string()) : std::string();
}

std::string WordSet::GetRandom() const { return (*this)[Engine::Random::Range(0, Count())]; }

void WordSet::Shuffle() {
  if (!_Words) return;
  std::vector<std::vector<WordSetData::WordPtr>> buckets;
  for (const auto& word : *_Words) {
    const std::size_t difficulty = word ? word->Difficulty() : 0;
    // Grows on demand: a first word of difficulty 2 makes three buckets, and those left empty are
    // passed over below.
    if (buckets.size() <= difficulty) buckets.resize(difficulty + 1);
    buckets[difficulty].push_back(word);
  }
  _Words->clear();
  for (auto& bucket : buckets) {
    while (!bucket.empty()) {
      const int index = Engine::Random::Range(0, static_cast<int>(bucket.size()));
      _Words->push_back(bucket[static_cast<std::size_t>(index)]);
      bucket.erase(bucket.begin() + index);
    }
  }
}
