#include "input/InputReset.h"

#include "input/modules/EditorModules.h"
#include "input/shake/CameraShake.h"
#include "input/slowmotion/SlowMotion.h"
#include "input/triggers/CameraTriggers.h"

namespace Tarvo::Framework {

void ResetInputForTests() {
  CameraShake::ShakeAll.Clear();
  Triggers::ResetCameraTriggersForTests();
  SlowMotionController::ResetForTests();
  Modules::MaterialGeneratorTemplate::ResetForTests();
}

}  // namespace Tarvo::Framework
