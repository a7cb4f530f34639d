#include "engine/testing/ScriptedRandom.h"

namespace Engine::Testing {

ScriptedRandom& ScriptedRandom::Ints(std::initializer_list<std::uint32_t> values) {
  ints_.insert(ints_.end(), values);
  return *this;
}

ScriptedRandom& ScriptedRandom::Values(std::initializer_list<float> values) {
  values_.insert(values_.end(), values);
  return *this;
}

std::uint32_t ScriptedRandom::NextUInt() {
  if (ints_.empty()) {
    ++underflows_;
    return 0;
  }
  const std::uint32_t v = ints_.front();
  ints_.pop_front();
  return v;
}

float ScriptedRandom::NextValue() {
  if (values_.empty()) {
    ++underflows_;
    return 0.0f;
  }
  const float v = values_.front();
  values_.pop_front();
  return v;
}

std::shared_ptr<ScriptedRandom> ScriptedRandom::Install() {
  auto source = std::make_shared<ScriptedRandom>();
  Random::SetSource(source);
  return source;
}

}  // namespace Engine::Testing
