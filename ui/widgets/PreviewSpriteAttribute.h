// PreviewSpriteAttribute: asks the editor's inspector to preview a sprite field,
// Height pixels high, the whole texture or only the sprite's part. A plain record:
// nothing in a built game reads it.
#pragma once

#include "engine/core/Attribute.h"

namespace Tarvo::Framework::UI {

class PreviewSpriteAttribute : public Engine::PropertyAttribute {
 public:
  PreviewSpriteAttribute(int height, bool entireTexture) : _Height(height), _EntireTexture(entireTexture) {}
  int Height() const { return _Height; }
  bool EntireTexture() const { return _EntireTexture; }

 private:
  int _Height;
  bool _EntireTexture;
};

}  // namespace Tarvo::Framework::UI
