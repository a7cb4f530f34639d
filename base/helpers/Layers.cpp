/*
 * Holds one shared Layers instance, loaded on first use or made empty when the load yields
 * nothing, until its own OnDestroy or ResetForTests drops it.
 */
#include "base/helpers/Layers.h"

#include "engine/core/Assets.h"

namespace Tarvo::Framework {

namespace {
std::shared_ptr<Layers>& Held() {
  static std::shared_ptr<Layers> instance;
  return instance;
}
}  // namespace

const std::shared_ptr<Layers>& Layers::Instance() {
  if (!Held()) {
    Held() = Engine::Assets::Load<Layers>(AssetName);
    if (!Held()) Held() = std::make_shared<Layers>();
  }
  return Held();
}

void Layers::OnDestroy() {
  if (Held().get() == this) Held().reset();
}

void Layers::ResetForTests() { Held().reset(); }

}  // namespace Tarvo::Framework
