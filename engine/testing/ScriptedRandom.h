// ScriptedRandom: a random source that answers from scripts. Ints(...) feeds
// NextUInt (Random::Range(min, max) then gives min + value % (max - min), so a
// value below the range's size is the offset itself); Values(...) feeds value()
// and float ranges. An exhausted script answers 0 and counts the underflow.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>

#include "engine/core/Random.h"

namespace Engine::Testing {

class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom& Ints(std::initializer_list<std::uint32_t> values);
  ScriptedRandom& Values(std::initializer_list<float> values);
  std::uint32_t NextUInt() override;
  float NextValue() override;
  int underflows() const { return underflows_; }
  bool Exhausted() const { return ints_.empty() && values_.empty(); }

  // Installs a new scripted source as the engine's and returns it.
  static std::shared_ptr<ScriptedRandom> Install();

 private:
  std::deque<std::uint32_t> ints_;
  std::deque<float> values_;
  int underflows_ = 0;
};

}  // namespace Engine::Testing
