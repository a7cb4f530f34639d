#include "ads/AppSetting.h"

#include "engine/core/SceneObject.h"

namespace Tarvo::Advertisement {

void AppSetting::Awake() {
  if (_Instance) {
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
  _MarketAppId = CreateMarketId(AppId);
}

void AppSetting::OnDestroy() {
  if (_Instance.Get() == this) _Instance = nullptr;
}

}  // namespace Tarvo::Advertisement
