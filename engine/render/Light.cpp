#include "engine/render/Light.h"

#include "engine/core/PropertyRegistry.h"

namespace Engine {

Light::Light() {
  static const bool registered = [] {
    using R = PropertyRegistry;
    R::RegisterClass<Light>();
    R::AddField("color", &Light::color);
    R::AddField("intensity", &Light::intensity);
    R::AddField("range", &Light::range);
    R::AddField("spotAngle", &Light::spotAngle);
    R::AddField("shadowStrength", &Light::shadowStrength);
    R::AddField("cullingMask", &Light::cullingMask);
    return true;
  }();
  (void)registered;
}

}  // namespace Engine
