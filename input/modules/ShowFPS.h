// ShowFPS: writes its object's FramePerSecond into its object's UI text each frame,
// through Format ({0} is the rate, {0:F2} with two decimals), and colours it red
// below 10, yellow below 30 and green from 30. A format that names another
// argument or leaves a brace open is shown as written, with one warning.
#pragma once

#include <string>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Tarvo::Framework::Modules {

class FramePerSecond;

class ShowFPS : public DynamicBehaviour {
 public:
  std::string Format = "FPS {0:F2}";
  bool MaterialColor = true;

 protected:
  void GetReferences() override;
  void Update() override;

 private:
  Engine::Ref<Engine::UI::Text> _UIText;
  Engine::Ref<FramePerSecond> _FPS;
  std::string _Warned;  // the broken format already reported
};

}  // namespace Tarvo::Framework::Modules
