// EntityUpgrade: the levels of an upgrade, each with a duration and two prices;
// all values are editor data. Indexing outside the levels is a caller's error
// (ArgumentOutOfRangeException).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "savegame/Price.h"

namespace Tarvo::Framework {

class EntityUpgrade : public Engine::Component {
 public:
  struct UpgradeLevel {
    float Duration = 0.0f;
    Tarvo::Framework::Price Price;
    Tarvo::Framework::Price OptionalPrice;
  };

  std::vector<UpgradeLevel> Levels;

  int LevelCount() const { return static_cast<int>(Levels.size()); }
  const UpgradeLevel& operator[](int index) const {
    if (index < 0 || index >= LevelCount()) throw Engine::ArgumentOutOfRangeException("index");
    return Levels[static_cast<std::size_t>(index)];
  }
};

// Names of upgrade levels for editor tools; no run-time use.
struct EntityUpgradeNamesAttribute {
  std::vector<std::string> Names;
};

}  // namespace Tarvo::Framework
