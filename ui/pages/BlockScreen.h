// BlockScreen: an input-blocking overlay. Block switches its object on (its
// raycast targets then swallow the pointer), Unblock switches it off. Subclasses
// fade or blur on the way; IsBlocked tells which of the two was asked last.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo::Framework::UI {

class BlockScreen : public Engine::Component {
 public:
  virtual void Block();
  virtual void Unblock();
  bool IsBlocked() const { return _IsBlocked; }

 protected:
  void SetIsBlocked(bool blocked) { _IsBlocked = blocked; }

 private:
  bool _IsBlocked = false;
};

}  // namespace Tarvo::Framework::UI
