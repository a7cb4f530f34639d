/*
 * Reads the word queue from the preference store one chunk at a time and rebuilds it in a routine
 * spread over frames. Build first uses GetWord to collect the reference word and the words already
 * played, then groups the lists' remaining words by difficulty, draws them into chunks in memory,
 * and only then overwrites the stored entries. Both methods work on the same cached chunk, so a
 * build also moves the cache.
 */
#include "game/words/WordQueue.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "game/words/WordSet.h"
#include "io/SaveUtil.h"

namespace {

using Tarvo::Framework::IO::SaveUtil;
using WordPtr = WordSetData::WordPtr;

void LogException(const std::exception& e) { Engine::Log::Error(std::string("Exception: ") + e.what()); }

}  // namespace

std::string WordQueue::GetWordsKey(int id) { return "WORDS" + std::to_string(id); }

bool WordQueue::ChunkExists(int id) { return Engine::Prefs::HasKey(GetWordsKey(id)); }

// Position 734 is word 234 of chunk 1. The old chunk is let go before the new one is decoded, so a
// missing or damaged entry leaves no cache and the next call tries the store again.
WordPtr WordQueue::GetWord(int index) {
  const int chunk = index / MAXWORDINGROUP;
  if (!_ActiveWords || _ActiveWords->Id() != chunk) {
    _ActiveWords.reset();
    const std::string key = GetWordsKey(chunk);
    if (Engine::Prefs::HasKey(key)) {
      auto words = WordSetData::CreateWordSetData();
      try {
        SaveUtil::LoadFromBinaryString(Engine::Prefs::GetString(key), *words);
        _ActiveWords = std::move(words);
      } catch (const std::exception& e) {
        LogException(e);
      }
    }
  }
  if (!_ActiveWords) return nullptr;
  const int r = index % MAXWORDINGROUP;
  const auto& words = _ActiveWords->Words();
  if (r < 0 || r >= static_cast<int>(words.size())) return nullptr;
  return words[static_cast<std::size_t>(r)];
}

bool WordQueue::ExistAndRemove(std::vector<WordPtr>& preWords, const WordSetData::Word& word) {
  for (auto it = preWords.begin(); it != preWords.end(); ++it) {
    if (*it && (*it)->Text() == word.Text()) {
      preWords.erase(it);
      return true;
    }
  }
  return false;
}

// The vector is taken by value because the routine goes on after its caller returns; the lists it
// points to and this queue must stay alive until the routine ends.
Engine::Routine WordQueue::Build(int wordIndex, std::vector<const WordSet*> lists) {
  // Set-up: the reference word and the words played before it.
  WordPtr reference;
  std::vector<WordPtr> played;
  if (wordIndex >= 1) {
    try {
      // Held by shared pointer, the reference word outlives its chunk when the loop below moves
      // the cache to an earlier one.
      reference = GetWord(wordIndex);
      if (reference) {
        for (int i = 0; i < wordIndex; ++i) {
          WordPtr word = GetWord(i);
          if (!word) throw std::runtime_error("No word at queue position " + std::to_string(i));
          // Easier words are left out here because pass 1 drops them from the lists anyway.
          if (word->Difficulty() >= reference->Difficulty()) played.push_back(std::move(word));
        }
      }
    } catch (const std::exception& e) {
      LogException(e);
      reference.reset();
    }
  }

  // Pass 1: the words to keep, grouped by difficulty.
  std::vector<std::vector<WordPtr>> levels;
  int counter = 0;
  for (const WordSet* list : lists) {
    if (list == nullptr) continue;
    for (const WordPtr& word : list->GetWords()) {
      if (!word) continue;
      // Difficulty serves as the index, so a first word of difficulty 2 creates levels 0, 1 and 2;
      // levels left empty add nothing to the draw.
      while (static_cast<int>(levels.size()) <= word->Difficulty()) {
        levels.emplace_back();
        ++counter;
      }
      if (!reference || word->Difficulty() >= reference->Difficulty()) {
        if (!ExistAndRemove(played, *word)) levels[word->Difficulty()].push_back(word);
      }
      if (counter % PauseEvery == 0) co_await Engine::WaitForSeconds(PauseSeconds);
    }
  }

  // Pass 2: a random draw within each difficulty, into chunks.
  counter = 0;
  std::vector<std::shared_ptr<WordSetData>> chunks;
  std::vector<WordPtr> buffer;
  buffer.reserve(MAXWORDINGROUP);
  auto closeChunk = [&] {
    auto chunk = WordSetData::CreateWordSetData();
    // SetWords receives a copy, so clearing the buffer leaves the chunk's words alone.
    chunk->SetWords(buffer);
    chunk->SetId(static_cast<int>(chunks.size()));
    chunks.push_back(std::move(chunk));
    buffer.clear();
  };
  // The buffer is carried over from one level to the next, so a chunk can span difficulties and
  // only the last chunk can be short.
  for (std::vector<WordPtr>& level : levels) {
    while (!level.empty()) {
      const int index = Engine::Random::Range(0, static_cast<int>(level.size()));
      buffer.push_back(level[static_cast<std::size_t>(index)]);
      level.erase(level.begin() + index);
      if (static_cast<int>(buffer.size()) == MAXWORDINGROUP) closeChunk();
      if (++counter % PauseEvery == 0) co_await Engine::WaitForSeconds(PauseSeconds);
    }
  }
  if (!buffer.empty()) closeChunk();

  // Storing, then removing the chunks of a longer earlier queue.
  const int count = static_cast<int>(chunks.size());
  for (int n = 0; n < count; ++n) {
    Engine::Prefs::SetString(GetWordsKey(n), SaveUtil::SaveToBinaryString(*chunks[static_cast<std::size_t>(n)]));
    co_await Engine::WaitForSeconds(PauseSeconds);
  }
  for (int n = count; n < 2 * count; ++n) {
    if (!ChunkExists(n)) break;
    Engine::Prefs::DeleteKey(GetWordsKey(n));
  }
  Engine::Prefs::Save();
  // The cached chunk holds the old order.
  DropCache();
}
