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
  Managers::CacheLifeTime::SetVisibilityTest(nullptr);
  Layers::ResetForTests();
  UI::LocalizationRefreshers::Reset();
  StaticBehaviour::SetRigidbodyLookup(nullptr);
  Utility::SetUrlOpener(nullptr);
  GamePause::Paused = false;
  Health::SetColliderBoundsQuery(nullptr);
}

}  // namespace Tarvo::Framework
