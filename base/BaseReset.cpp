#include "base/BaseReset.h"

#include "base/components/GamePause.h"
#include "base/components/Health.h"
#include "base/components/StaticBehaviour.h"
#include "base/helpers/Layers.h"
#include "base/helpers/Utility.h"
#include "base/managers/CacheLifeTime.h"
#include "base/managers/CacheManager.h"
#include "base/ui/LocalizationRefreshers.h"

namespace Tarvo::Framework {

void ResetBaseForTests() {
  Managers::CacheObject::ResetIdGenerator();
  Layers::ResetForTests();
  UI::LocalizationRefreshers::Reset();
  Utility::SetUrlOpener(nullptr);
  GamePause::Paused = false;
}

}  // namespace Tarvo::Framework
