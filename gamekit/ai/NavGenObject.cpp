#include "gamekit/ai/NavGenObject.h"

#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Framework::AI {

void NavGenObject::EnableForBake(bool enable) {
  for (NavGenObject* marker : Engine::FindObjectsOfType<NavGenObject>(Engine::FindMode::All)) {
    if (auto* renderer = marker->gameObject().GetComponent<Engine::Renderer>()) renderer->SetEnabled(enable);
  }
}

}  // namespace Tarvo::Framework::AI
