/*
 * Decodes a dictionary's words on the first load into a hash set and answers exact membership
 * tests from it, a dictionary not yet loaded holding no word.
 */
#include "game/words/WordDictionary.h"

#include <exception>

#include "game/words/WordRecords.h"
#include "io/SaveUtil.h"

void WordDictionary::Load() {
  if (_Dictionary) return;
  if (_Data.empty() || _Source.empty()) {
    // An empty set still counts as loaded, so later calls return at once.
    _Dictionary.emplace();
    _Dictionary->reserve(5000);
    return;
  }
  WordDictionaryData data;
  try {
    Tarvo::Framework::IO::SaveUtil::LoadFromBinaryContent(_Data, data);
  } catch (const std::exception&) {
    data = WordDictionaryData();  // a damaged block is an empty dictionary, without a word in the log
  }
  _Dictionary.emplace();
  _Dictionary->reserve(data.Words().size());
  for (const std::string& word : data.Words()) _Dictionary->insert(word);
}

bool WordDictionary::Exist(std::string_view word) const {
  return _Dictionary && _Dictionary->find(word) != _Dictionary->end();
}
