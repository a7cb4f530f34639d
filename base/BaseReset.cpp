#include "base/BaseReset.h"

#include "base/CacheLifeTime.h"
#include "base/CacheManager.h"
#include "base/GamePause.h"
#include "base/Health.h"
#include "base/Layers.h"
#include "base/LocalizationRefreshers.h"
#include "base/StaticBehaviour.h"
#include "base/Utility.h"

namespace Tarvo::Framework {

void ResetBaseForTests() {
  Managers::CacheObject::ResetIdGenerator();
  Layers::ResetForTests();
  UI::LocalizationRefreshers::Reset();
  Utility::SetUrlOpener(nullptr);
  GamePause::Paused = false;
}

}  // namespace Tarvo::Framework
