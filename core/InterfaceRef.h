// InterfaceRef<I>: a handle to an object known by an interface it implements (a
// handler, a registered manager). When the object is an engine object (a
// component), the handle reads as empty once the engine has destroyed it, as a
// Ref does; any other object is the caller's to unregister before it goes.
// Same() compares by address, so a registration can still be found and dropped
// after its object is gone.
#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace Tarvo::Framework {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  InterfaceRef(I* target) : target_(target) {
    if (const auto* object = dynamic_cast<const Engine::Object*>(target)) anchor_ = object->Anchor();
  }

  I* Get() const { return anchor_ && !anchor_->alive ? nullptr : target_; }
  explicit operator bool() const { return Get() != nullptr; }
  bool Same(const I* other) const { return target_ == other; }

 private:
  I* target_ = nullptr;  // not a Ref: read only through Get, which refuses it once anchor_ is dead
  std::shared_ptr<Engine::LifeAnchor> anchor_;  // set when the target is an engine object
};

}  // namespace Tarvo::Framework
