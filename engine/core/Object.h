// Base of everything the engine owns and hands out through Ref<T> (scene objects
// and components). Each object holds a life slot: alive from construction until
// the engine carries out the object's destruction, after which every Ref to it
// reads empty. Never copied; the engine alone destroys it.
//
// The slots are one dense table of generation counters, handed out in creation
// order, rather than one heap allocation per object: checking a Ref reads memory
// that the checks of its neighbours (an object's components, the next actor of a
// list) keep warm. A slot is reused by a later object only after its generation
// has moved on, so a Ref to the earlier one never sees the later one. Main thread
// only, as are object creation and destruction.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

namespace detail {
struct Lifecycle;

struct LifeTable {
  std::vector<std::uint32_t> generations;  // per slot: the generation it holds now
  std::vector<std::uint32_t> free;         // slots no object holds
};
// Never destroyed, so that objects held by other statics may still die at exit.
union LifeTableHolder {
  constexpr LifeTableHolder() : table() {}
  ~LifeTableHolder() {}
  LifeTable table;
};
inline constinit LifeTableHolder lifeTable;
}  // namespace detail

// What a Ref keeps of its target's life: the slot and the generation it took.
// Slots start at generation 1, so a default handle (generation 0) is never alive
// and never reads the table; any other handle came from an object, whose slot the
// table keeps for good.
struct LifeHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool Alive() const { return generation != 0 && detail::lifeTable.table.generations.data()[slot] == generation; }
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
