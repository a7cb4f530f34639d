// InterfaceRef<I>: a handle to an object known by an interface it implements (a
// handler, a registered manager). When the object is an engine object (a
// component), the handle reads as empty once the engine has destroyed it, as a
// Ref does; any other object is the caller's to unregister before it goes.
// Same() compares by address, so a registration can still be found and dropped
// after its object is gone.
#pragma once

#include "engine/core/Object.h"

namespace Tarvo::Framework {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  InterfaceRef(I* target) : target_(target) {
    if (const auto* object = dynamic_cast<const Engine::Object*>(target)) {
      life_ = object->Life();
      engineObject_ = true;
    }
  }

  I* Get() const { return engineObject_ && !life_.Alive() ? nullptr : target_; }
  explicit operator bool() const { return Get() != nullptr; }
  bool Same(const I* other) const { return target_ == other; }

 private:
  I* target_ = nullptr;  // not a Ref: read only through Get, which refuses it once its life has ended
  Engine::LifeHandle life_;  // set when the target is an engine object
  bool engineObject_ = false;
};

}  // namespace Tarvo::Framework
