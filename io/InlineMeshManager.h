// InlineMeshManager: rebuilds every InlineMesh of its object tree at start,
// forced, so meshes already in the filters are replaced. Objects are visited
// depth first, each before its children, children in order; inactive ones too.
// An InlineMesh whose data fails to load is logged as an error and skipped, and
// the rest of the tree still loads.
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class Transform;
}

namespace Tarvo::Framework::Modules {

class InlineMeshManager : public Engine::Component {
 public:
  // Load of the own transform.
  void Load();
  void Load(Engine::Transform& t);

 protected:
  void Start() override;
};

}  // namespace Tarvo::Framework::Modules
