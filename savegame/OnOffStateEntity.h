// OnOffStateEntity: flags 0 to MaxId kept as bits of 64-bit words, word i in the
// shared attribute "ST{i}" (flag id is bit id % 64 of word id / 64). Read after
// each load, written before each save; a word that went back to zero is written
// too, so cleared flags stay cleared. Ids out of range log an error and read
// false / change nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "savegame/Entity.h"

namespace Tarvo::Framework {

class OnOffStateEntity : public Entity {
 public:
  int MaxId = 123;

  bool GetState(int id);
  void SetState(int id, bool state);
  // The editor's check: MaxId is rounded up to fill its last word (123 -> 127).
  void OnValidate();

  void OnLoaded() override;
  void CommitChanges() override;

 protected:
  void Awake() override;

 private:
  int WordCount() const { return MaxId / 64 + 1; }
  bool InRange(int id) const;
  std::vector<std::uint64_t> _ViewStates;
};

}  // namespace Tarvo::Framework
