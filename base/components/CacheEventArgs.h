// CacheEventArgs: what the pool's Cached event carries - the id of the pool the
// object went back to. CacheEventHandler is the handler shape of that event.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Tarvo::Framework {

class CacheEventArgs : public Engine::EventArgs {
 public:
  explicit CacheEventArgs(int cacheId) : _CacheId(cacheId) {}
  int CacheId() const { return _CacheId; }

 private:
  int _CacheId;
};

using CacheEventHandler = void(Engine::Object* sender, const CacheEventArgs& args);

}  // namespace Tarvo::Framework
