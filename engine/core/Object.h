// Base of everything the engine owns and hands out through Ref<T> (scene objects
// and components). It carries the life anchor that Refs watch: alive from
// construction until the engine carries out the object's destruction, after which
// every Ref to it reads empty. Never copied; the engine alone destroys it.
#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

namespace detail {
struct Lifecycle;
}

// Shared between an object and the Refs to it; outlives the object.
struct LifeAnchor {
  bool alive = true;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool IsAlive() const { return anchor_->alive; }
  // Unique for the life of the process, never 0.
  std::int64_t InstanceId() const { return id_; }
  const std::shared_ptr<LifeAnchor>& Anchor() const { return anchor_; }

 private:
  friend struct detail::Lifecycle;
  std::shared_ptr<LifeAnchor> anchor_;
  std::int64_t id_;
};

}  // namespace Engine
