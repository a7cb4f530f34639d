#include "input/InputReset.h"

#include "input/CameraShake.h"
#include "input/EditorModules.h"
#include "input/SlowMotion.h"

namespace Tarvo::Framework {

void ResetInputForTests() {
  CameraShake::ShakeAll.Clear();
  SlowMotionController::ResetForTests();
  Modules::MaterialGeneratorTemplate::ResetForTests();
}

}  // namespace Tarvo::Framework
