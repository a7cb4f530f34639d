#include "savegame/OnOffStateEntity.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Tarvo::Framework {

namespace {
std::string WordKey(int index) { return "ST" + std::to_string(index); }
}  // namespace

void OnOffStateEntity::Awake() {
  Entity::Awake();
  _ViewStates.assign(static_cast<std::size_t>(std::max(WordCount(), 0)), 0);
}

void OnOffStateEntity::OnLoaded() {
  Entity::OnLoaded();
  _ViewStates.assign(static_cast<std::size_t>(std::max(WordCount(), 0)), 0);
  for (std::size_t i = 0; i < _ViewStates.size(); ++i) {
    _ViewStates[i] = static_cast<std::uint64_t>(GetSharedAttributeAsLong(WordKey(static_cast<int>(i)), 0));
  }
}

void OnOffStateEntity::CommitChanges() {
  Entity::CommitChanges();
  for (std::size_t i = 0; i < _ViewStates.size(); ++i) {
    const std::string key = WordKey(static_cast<int>(i));
    const auto word = static_cast<std::int64_t>(_ViewStates[i]);
    // A word back at zero is written as well: left out, its old bits would load again.
    if (word != 0 || GetSharedAttributeAsLong(key, 0) != 0) SetSharedAttribute(key, word);
  }
}

bool OnOffStateEntity::InRange(int id) const {
  if (id >= 0 && id <= MaxId) return true;
  Engine::Log::Error("id is out of range. id must be >= 0 & <= OnOffStateEntity.MaxId");
  return false;
}

bool OnOffStateEntity::GetState(int id) {
  if (!InRange(id)) return false;
  const auto word = static_cast<std::size_t>(id / 64);
  if (word >= _ViewStates.size()) return false;  // MaxId raised since the words were made
  return (_ViewStates[word] >> (id % 64)) & 1u;
}

void OnOffStateEntity::SetState(int id, bool state) {
  if (!InRange(id)) return;
  const auto word = static_cast<std::size_t>(id / 64);
  if (word >= _ViewStates.size()) _ViewStates.resize(word + 1, 0);
  const std::uint64_t bit = std::uint64_t{1} << (id % 64);
  _ViewStates[word] = state ? (_ViewStates[word] | bit) : (_ViewStates[word] & ~bit);
}

void OnOffStateEntity::OnValidate() { MaxId = (MaxId / 64 + 1) * 64 - 1; }

}  // namespace Tarvo::Framework
