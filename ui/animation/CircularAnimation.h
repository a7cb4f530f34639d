// Circular animations: CircularAnimation turns a phase in [0, 1) at Speed cycles a
// second (backwards for a negative speed) and raises UpdateChild(i, position) each
// frame for every child of Root, the children evenly spaced around the cycle.
// Listeners: Horizontal/VerticalCircularAnimation slide the children across the
// root like a carousel entering and leaving past the edges; ColorCircularAnimation
// colours each child from a gradient. Listeners take the children at their start
// hook: children added later are reported but not placed (an index past what the
// listener took is ignored), and a child destroyed since is skipped.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"

namespace Engine::UI {
class Graphic;
class RectTransform;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class CircularAnimation : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::RectTransform> Root;
  float Speed = 1;
  bool Realtime = false;
  Engine::Event<int, float> UpdateChild;

  float Phase() const { return _Time; }
  void SetPhase(float phase) { _Time = phase; }
  // Root defaults to the own rectangle.
  void ValidateRoot();

 protected:
  void Update() override;

 private:
  float _Time = 0;
};

class HorizontalOrVerticalCircularAnimation : public Engine::Component {
 public:
  float EdgeOffset = 0.2f;
  float ChildScale = 1;

  void Ca_UpdateChild(int childIndex, float position);

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual void UpdateChild(Engine::UI::RectTransform& child, float position, float size) = 0;

 private:
  Engine::Ref<CircularAnimation> _Animation;
  std::vector<Engine::Ref<Engine::UI::RectTransform>> _Childs;
  bool _HasChilds = false;
  Engine::Event<int, float>::Token _Token = 0;
};

class HorizontalCircularAnimation : public HorizontalOrVerticalCircularAnimation {
 protected:
  void UpdateChild(Engine::UI::RectTransform& child, float position, float size) override;
};

class VerticalCircularAnimation : public HorizontalOrVerticalCircularAnimation {
 protected:
  void UpdateChild(Engine::UI::RectTransform& child, float position, float size) override;
};

class ColorCircularAnimation : public Engine::Component {
 public:
  Engine::Gradient Color;

  void Ca_UpdateChild(int childIndex, float position);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<Engine::Ref<Engine::UI::Graphic>> _Childs;
  bool _HasChilds = false;
  Engine::Ref<CircularAnimation> _Animation;
  Engine::Event<int, float>::Token _Token = 0;
};

}  // namespace Tarvo::Framework::UI
