#include "engine/core/Object.h"

#include <limits>

namespace Engine {
namespace {
std::int64_t nextId = 0;

std::uint32_t* TakeCell() {
  auto& cells = detail::lifeCells.cells;
  if (!cells.free.empty()) {
    std::uint32_t* cell = cells.free.back();
    cells.free.pop_back();
    return cell;
  }
  if (cells.usedInLast == detail::LifeCells::kBlock) {
    cells.blocks.push_back(std::make_unique<std::array<std::uint32_t, detail::LifeCells::kBlock>>());
    cells.blocks.back()->fill(1);
    cells.usedInLast = 0;
  }
  return &(*cells.blocks.back())[cells.usedInLast++];
}

std::uint32_t* Writable(const std::uint32_t* cell) {
  // Every handle's cell but the empty one lies in the blocks, which are the table's own.
  return const_cast<std::uint32_t*>(cell);
}
}  // namespace

Object::Object() : id_(++nextId) {
  std::uint32_t* cell = TakeCell();
  life_.cell = cell;
  life_.generation = *cell;
}

void Object::MarkDead() {
  std::uint32_t* cell = Writable(life_.cell);
  if (*cell == life_.generation) *cell = life_.generation + 1;
}

Object::~Object() {
  MarkDead();
  // A cell whose generation would wrap back to one a Ref may still hold is retired.
  if (life_.generation + 1 < std::numeric_limits<std::uint32_t>::max())
    detail::lifeCells.cells.free.push_back(Writable(life_.cell));
}

}  // namespace Engine
