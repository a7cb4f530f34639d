// Batch modifiers: copy one setting onto many elements when the editor's tooling
// calls Validate(). Empty entries are skipped.
//   BatchColorModifier      Color onto every graphic
//   BatchSpriteModifier     Sprite onto every image
//   BatchTransformModifier  the own rectangle's pivot, anchors and offsets (and,
//                           when asked, local position, rotation and scale) onto
//                           every rectangle; nothing without an own rectangle
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine::UI {
class Graphic;
class Image;
class RectTransform;
class Sprite;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class IBatchModifier {
 public:
  virtual ~IBatchModifier() = default;
  virtual void Validate() = 0;
};

class BatchColorModifier : public Engine::Component, public IBatchModifier {
 public:
  Engine::Color Color{1, 1, 1, 1};
  std::vector<Engine::Ref<Engine::UI::Graphic>> Graphics;
  void Validate() override;
};

class BatchSpriteModifier : public Engine::Component, public IBatchModifier {
 public:
  std::shared_ptr<Engine::UI::Sprite> Sprite;
  std::vector<Engine::Ref<Engine::UI::Image>> Images;
  void Validate() override;
};

class BatchTransformModifier : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::UI::RectTransform>> Transforms;
  bool Position = true;
  bool Rotation = true;
  bool Scale = true;
  void Validate();
};

}  // namespace Tarvo::Framework::UI
