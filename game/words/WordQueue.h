// The word queue: the order in which the answer words are met, built once on
// the device and kept in the preference store in chunks of MAXWORDINGROUP
// words, entry "WORDS<n>" holding chunk n as upper-case hex of its binary
// form. Position i is word i mod 500 of chunk i / 500 (both truncated toward
// zero, so -1 is no word). One chunk is held decoded (the chunk cache); asking
// for a position of another chunk decodes that one. A chunk that does not
// decode is logged and read as absent.
//
// Build() is the builder routine: it keeps the words at least as hard as the
// word at the given position, minus the words played before it, draws them at
// random within each difficulty into chunks, stores them and removes the
// chunks of a longer earlier queue. It pauses (PauseSeconds) so that no frame
// carries much of the work, never changes the position and drops the cache
// when it has stored the new order. The owner runs one build at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/words/WordRecords.h"

class WordSet;

class WordQueue {
 public:
  static constexpr int MAXWORDINGROUP = 500;
  static constexpr float PauseSeconds = 0.02f;
  // Work units between two pauses of the draw.
  static constexpr int PauseEvery = 40;

  static std::string GetWordsKey(int id);
  static bool ChunkExists(int id);

  // The word at the position, or null.
  WordSetData::WordPtr GetWord(int index);
  void DropCache() { _ActiveWords.reset(); }
  const std::shared_ptr<WordSetData>& ActiveWords() const { return _ActiveWords; }

  // True, after removing it, when preWords holds a word of equal Text (the first one).
  static bool ExistAndRemove(std::vector<WordSetData::WordPtr>& preWords, const WordSetData::Word& word);

  // The lists are read in the order given; a missing list adds nothing.
  Engine::Routine Build(int wordIndex, std::vector<const WordSet*> lists);

 private:
  std::shared_ptr<WordSetData> _ActiveWords;
};
