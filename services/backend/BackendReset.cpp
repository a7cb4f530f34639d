#include "services/backend/BackendReset.h"

#include "services/backend/BaseServiceInstruction.h"
#include "services/backend/Encoder.h"
#include "services/backend/GameSettings.h"

namespace Quorv::Service {

void ResetBackendForTests() {
  GameSettings::ResetForTests();
  BaseServiceInstruction::SetRequestTimeout(BaseServiceInstruction::DefaultRequestTimeout);
  Quorv::Encoding::Encoder::SetLimits({});
}

}  // namespace Quorv::Service
