#include "input/InputReset.h"

#include "input/CameraShake.h"
#include "input/CameraTriggers.h"
#include "input/EditorModules.h"
#include "input/SlowMotion.h"

namespace Tarvo::Framework {

void ResetInputForTests() {
  CameraShake::ShakeAll.Clear();
  Triggers::ResetCameraTriggersForTests();
  SlowMotionController::ResetForTests();
  Modules::MaterialGeneratorTemplate::ResetForTests();
}

}  // namespace Tarvo::Framework
