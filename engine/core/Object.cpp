#include "engine/core/Object.h"

#include <limits>

namespace Engine {
namespace {
std::int64_t nextId = 0;
}

Object::Object() : id_(++nextId) {
  auto& table = detail::lifeTable.table;
  if (!table.free.empty()) {
    life_.slot = table.free.back();
    table.free.pop_back();
  } else {
    life_.slot = static_cast<std::uint32_t>(table.generations.size());
    table.generations.push_back(1);
  }
  life_.generation = table.generations[life_.slot];
}

void Object::MarkDead() {
  auto& generations = detail::lifeTable.table.generations;
  if (generations[life_.slot] == life_.generation) generations[life_.slot] = life_.generation + 1;
}

Object::~Object() {
  MarkDead();
  // A slot whose generation would wrap back to one a Ref may still hold is retired.
  if (life_.generation + 1 < std::numeric_limits<std::uint32_t>::max())
    detail::lifeTable.table.free.push_back(life_.slot);
}

}  // namespace Engine
