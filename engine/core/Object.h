// Base of everything the engine owns and hands out through Ref<T> (scene objects
// and components). Each object holds a life cell: alive from construction until
// the engine carries out the object's destruction, after which every Ref to it
// reads empty. Never copied; the engine alone destroys it.
//
// The cells are generation counters in blocks that never move, handed out in
// creation order, rather than one heap allocation per object: an object's cell
// sits beside those of its components and of the objects made with it, and a Ref
// checks its target with one load through the cell pointer it carries beside the
// target's address. A cell is reused by a later object only after its generation
// has moved on, so a Ref to the earlier one never sees the later one. Main thread
// only, as are object creation and destruction.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

namespace detail {
struct Lifecycle;

struct LifeCells {
  static constexpr std::size_t kBlock = 4096;
  std::vector<std::unique_ptr<std::array<std::uint32_t, kBlock>>> blocks;
  std::size_t usedInLast = kBlock;  // cells of the last block handed out
  std::vector<std::uint32_t*> free;  // not a Ref: cells of the blocks above, which are never freed
};
// Never destroyed, so that objects held by other statics may still die at exit.
union LifeCellsHolder {
  constexpr LifeCellsHolder() : cells() {}
  ~LifeCellsHolder() {}
  LifeCells cells;
};
inline constinit LifeCellsHolder lifeCells;
// What an empty handle reads: a generation no object has.
inline const std::uint32_t noLife = 0;
}  // namespace detail

// What a Ref keeps of its target's life: its cell and the generation it took.
// Cells start at generation 1, so a default handle (the shared cell of
// generation 0 against generation 1) is never alive.
struct LifeHandle {
  const std::uint32_t* cell = &detail::noLife;  // not a Ref: a life cell, never freed
  std::uint32_t generation = 1;
  bool Alive() const { return *cell == generation; }
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool IsAlive() const { return life_.Alive(); }
  // Unique for the life of the process, never 0.
  std::int64_t InstanceId() const { return id_; }
  LifeHandle Life() const { return life_; }

 private:
  friend struct detail::Lifecycle;
  // Every Ref to it reads empty from here on; a second call does nothing.
  void MarkDead();
  LifeHandle life_;
  std::int64_t id_;
};

}  // namespace Engine
